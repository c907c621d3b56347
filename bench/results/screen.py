"""What a user sees, timed on an X server by screen_probe: the tool beside the bare window."""
import json
import os
import re
import statistics
import subprocess

from results.ratios import judge, spread
from results.running import BENCH, BUILD, QUICK, SCREEN_TIMEOUT_S, fail, need


def screen_probe(*arguments, env=None):
    try:
        out = subprocess.run([os.path.join(BENCH, "screen_probe"), *arguments],
                             capture_output=True, text=True, cwd=BUILD, timeout=SCREEN_TIMEOUT_S,
                             env=env)
    except subprocess.TimeoutExpired:
        fail(f"screen_probe {arguments[0]} took more than {SCREEN_TIMEOUT_S} s")
    if out.returncode != 0:
        fail(f"screen_probe {arguments[0]} failed:\n{out.stderr[-4000:]}")
    return [json.loads(line) for line in out.stdout.splitlines() if line.strip()]


TOOL = os.path.join(BUILD, "map-utility")
BARE = os.path.join(BENCH, "bare_window")
SAME = os.path.join(BENCH, "same_pixels_window")


def on_screen():
    need("Xvfb", "the figures on an X server")
    rounds = 6 if QUICK else 60
    starts = screen_probe("startup", str(rounds + 2), TOOL, BARE)
    starts = [s for s in starts if s["round"] >= 2]  # the first two rounds warm the caches
    key_rounds, presses = (2, 10) if QUICK else (12, 20)
    # The window's pixels around one press of the tool, for the window that only shows them.
    screen_probe("keys", "1", "4", TOOL, env=dict(os.environ, SCREEN_PROBE_SAVE_PRESS=BENCH))
    keys = screen_probe("keys", str(key_rounds), str(presses), TOOL, BARE, SAME)
    return starts, keys, rounds, key_rounds, presses


def one_start_traced():
    """One start of each program, frame by frame: (program, [(ms, what)]), the rectangles of
    each frame given in the window's own coordinates."""
    try:
        out = subprocess.run([os.path.join(BENCH, "screen_probe"), "startup", "1", TOOL, BARE],
                             capture_output=True, text=True, cwd=BUILD, timeout=120,
                             env=dict(os.environ, SCREEN_PROBE_TRACE="1"))
    except subprocess.TimeoutExpired:
        fail("screen_probe took more than 120 s for one traced start")
    if out.returncode != 0:
        fail(f"screen_probe failed on a traced start:\n{out.stderr[-4000:]}")
    programs = [json.loads(line) for line in out.stdout.splitlines() if line.strip()]
    traces, events, origin = [], [], None
    for line in out.stderr.splitlines():
        m = re.match(r"(mapped|frame|icon) at ([\d.]+) ms:?(.*)", line)
        if not m:
            continue
        kind, ms, rest = m.group(1), float(m.group(2)), m.group(3).split()
        if kind == "mapped":
            if events:
                traces.append(events)
            width, height, x, y = map(int, re.split(r"[x+]", rest[0]))
            origin = (x, y)
            events = [(ms, f"window mapped, {width} × {height} px")]
        elif kind == "icon" and origin:
            events.append((ms, "icon set"))
        elif kind == "frame" and origin:
            boxes = []
            for box in rest:
                w, h, x, y = map(int, re.split(r"[x+]", box))
                boxes.append(f"{w} × {h} at ({x - origin[0]}, {y - origin[1]})")
            unique = sorted(set(boxes), key=boxes.index)
            events.append((ms, "pixels changed: " + ", ".join(unique)))
    if events:
        traces.append(events)
    # What follows the settled window (the window taken down) is not the start's.
    return [(program["program"], [e for e in events if e[0] <= program["settled_ms"] + 0.01])
            for program, events in zip(programs, traces)]


def per_program(records, key):
    tool = {r["round"]: r for r in records if r["program"] == TOOL}
    bare = {r["round"]: r for r in records if r["program"] == BARE}
    return tool, bare


def quartiles(values):
    median, q1, q3, low, high = spread(values)
    return f"{median:.1f} ms (IQR {q1:.1f}–{q3:.1f}, range {low:.1f}–{high:.1f})"


def screen_rows(starts, keys, key_bar, start_bar, memory_bar_mib):
    rows, verdicts = [], []
    # Key press: the ratio of each round's medians, the tool's and the bare window's.
    tool_keys = [k for k in keys if k["program"] == TOOL]
    bare_keys = [k for k in keys if k["program"] == BARE]
    same_keys = [k for k in keys if k["program"] == SAME]

    def by_rounds(measured, floor):
        ratios = []
        for r in sorted({k["round"] for k in keys}):
            t = [k["last_ms"] for k in measured if k["round"] == r]
            b = [k["last_ms"] for k in floor if k["round"] == r]
            if t and b:
                ratios.append(statistics.median(t) / statistics.median(b))
        return spread(ratios)

    ratio, q1, q3, low, high = by_rounds(tool_keys, bare_keys)
    rows.append(
        "| Key press to changed pixels: Up and Down by turns on the focused map, from the XTest "
        "event sent (the clock read just before) to the window's pixels changed in the X "
        "server and still for 50 ms (`map-utility`) "
        f"| {quartiles([k['last_ms'] for k in tool_keys])} | the bare window: a label whose "
        f"text changes on each key press (`bare_window`) | "
        f"{quartiles([k['last_ms'] for k in bare_keys])} | **{ratio:.2f}×** (median of the "
        f"rounds' ratios of medians: IQR {q1:.2f}–{q3:.2f}, range {low:.2f}–{high:.2f}) | "
        f"{judge(ratio, key_bar)} |")
    verdicts.append(ratio <= key_bar)
    first_ratio = (statistics.median([k["first_ms"] for k in tool_keys]) /
                   statistics.median([k["first_ms"] for k in bare_keys]))
    rows.append(
        "| of which to the first changed pixel | "
        f"{quartiles([k['first_ms'] for k in tool_keys])} | the same | "
        f"{quartiles([k['first_ms'] for k in bare_keys])} | {first_ratio:.2f}× | (reference) |")

    def usual_box(records):
        boxes = [tuple(k["changed"]) for k in records if "changed" in k]
        if not boxes:
            return "(not reported)"
        box = max(set(boxes), key=boxes.count)
        return (f"{box[2] - box[0] + 1} × {box[3] - box[1] + 1} px at ({box[0]}, {box[1]}) of "
                f"the window, in {boxes.count(box)} of {len(boxes)} presses")
    rows.append(f"| The rectangle of the pixels a press changed, the most frequent | "
                f"{usual_box(tool_keys)} | the same | {usual_box(bare_keys)} | | (reference) |")
    least, q1, q3, low, high = by_rounds(same_keys, bare_keys)
    rows.append(
        "| The least a Qt Widgets window does for the tool's press: the tool's own window as "
        "the probe saw it before and after a press, shown by turns, with one line of text laid "
        "out and drawn on it, only the rectangle that changes painted again "
        f"(`same_pixels_window`; in {usual_box(same_keys)}) | "
        f"{quartiles([k['last_ms'] for k in same_keys])} | the bare window | "
        f"{quartiles([k['last_ms'] for k in bare_keys])} | {least:.2f}× (IQR {q1:.2f}–{q3:.2f}, "
        f"range {low:.2f}–{high:.2f}) | (reference) |")
    own, q1, q3, low, high = by_rounds(tool_keys, same_keys)
    rows.append(
        "| The tool beside that least window: what its own work adds to a press (state, scene, "
        "frame, texts, title) | "
        f"{quartiles([k['last_ms'] for k in tool_keys])} | the least window | "
        f"{quartiles([k['last_ms'] for k in same_keys])} | {own:.2f}× (IQR {q1:.2f}–{q3:.2f}, "
        f"range {low:.2f}–{high:.2f}) | (reference) |")

    tool, bare = per_program(starts, "settled_ms")
    both = sorted(set(tool) & set(bare))
    ratios = [tool[r]["settled_ms"] / bare[r]["settled_ms"] for r in both]
    median, q1, q3, low, high = spread(ratios)
    rows.append(
        "| Start-up to the settled window: from the fork to the last frame or icon of the start "
        "in the X server, after which nothing follows for 100 ms (`map-utility`, run beside "
        f"its sample maps) | {quartiles([tool[r]['settled_ms'] for r in both])} | the bare "
        "window: the same image and one label, to its own settled window (`bare_window`) | "
        f"{quartiles([bare[r]['settled_ms'] for r in both])} | **{median:.2f}×** (IQR "
        f"{q1:.2f}–{q3:.2f}, range {low:.2f}–{high:.2f}) | {judge(median, start_bar)} |")
    verdicts.append(median <= start_bar)
    for key, what in (("mapped_ms", "of which to the window mapped"),
                      ("first_frame_ms", "of which to its first frame"),
                      ("last_frame_ms", "of which to its last frame"),
                      ("icon_ms", "of which to its icon set")):
        t = [tool[r][key] for r in both if tool[r][key] >= 0]
        b = [bare[r][key] for r in both if bare[r][key] >= 0]
        rows.append(f"| {what} | {quartiles(t) if t else '(none)'} | the same | "
                    f"{quartiles(b) if b else '(none)'} | | (reference) |")
    t = [tool[r]["frames"] for r in both]
    b = [bare[r]["frames"] for r in both]
    rows.append(f"| Frames of the start (pixels changed, in separate batches) | "
                f"{statistics.median(t):.0f} (range {min(t)}–{max(t)}) | the same | "
                f"{statistics.median(b):.0f} (range {min(b)}–{max(b)}) | | (reference) |")
    t = [tool[r]["max_rss_kib"] / 1024 for r in both]
    b = [bare[r]["max_rss_kib"] / 1024 for r in both]
    extra = statistics.median(t) - statistics.median(b)
    rows.append(
        f"| Peak memory of that start (max RSS) | {statistics.median(t):.1f} MiB (range "
        f"{min(t):.1f}–{max(t):.1f}) | the same bare window | {statistics.median(b):.1f} MiB "
        f"(range {min(b):.1f}–{max(b):.1f}) | **{extra:+.1f} MiB** | ≤ +{memory_bar_mib:.0f} MiB "
        f"({'met' if extra <= memory_bar_mib else 'missed'}) |")
    verdicts.append(extra <= memory_bar_mib)
    return rows, verdicts


def trace_lines(traces):
    lines = ["One start of each program, as the probe saw it (times from the fork; rectangles "
             "in the window's coordinates):", ""]
    for program, events in traces:
        lines.append(f"- `{os.path.basename(program)}`: " +
                     "; ".join(f"{ms:.1f} ms {what}" for ms, what in events))
    return lines + [""]
