"""The micro-benchmarks (map_utility_bench): every repetition of each, set beside its floor
and judged against its row of the bars."""
import json
import os
import statistics
import subprocess

from results.ratios import fmt_time, judge, ratio_text
from results.running import BENCH, MICRO_TIMEOUT_S, QUICK, fail, offscreen


def micro():
    """Times and CPU times (µs) of every repetition of every benchmark, by name; their labels;
    the items each processed per second, where it says."""
    repetitions = 5 if QUICK else 20
    try:
        out = subprocess.run(
            [os.path.join(BENCH, "map_utility_bench"), "--benchmark_format=json",
             f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
             "--benchmark_min_time=" + ("0.05" if QUICK else "0.2")],
            capture_output=True, text=True, env=offscreen(), cwd=BENCH, timeout=MICRO_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        fail(f"map_utility_bench took more than {MICRO_TIMEOUT_S} s")
    if out.returncode != 0:
        fail(f"map_utility_bench failed:\n{out.stderr[-4000:]}")
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    times, cpu, labels, items = {}, {}, {}, {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        if b.get("error_occurred"):
            fail(f"{b['run_name']}: {b.get('error_message')}")
        index = b.get("repetition_index", 0)
        times.setdefault(b["run_name"], {})[index] = b["real_time"] * scale[b["time_unit"]]
        cpu.setdefault(b["run_name"], {})[index] = b["cpu_time"] * scale[b["time_unit"]]
        if b.get("label"):
            labels[b["run_name"]] = b["label"]
        if b.get("items_per_second"):
            items.setdefault(b["run_name"], []).append(b["items_per_second"])
    return times, cpu, labels, items, repetitions


def split(name):
    family, _, args = name.partition("/")
    return family, args


def size_of(name):
    """The count of items a benchmark's name gives, as in `BM_Scan/10000/process_time` or
    `BM_Paint/routes:1`; None where its first argument is not a count."""
    first = split(name)[1].split("/")[0].split(":")[-1]
    return int(first) if first.isdigit() else None


def is_floor(name):
    return "Floor" in split(name)[0]


def row_of(name, bars):
    """The row of `bars` that takes a benchmark: the longest `measured` its name starts with."""
    family = split(name)[0]
    matching = [row for row in bars if family.startswith(row["measured"])]
    return max(matching, key=lambda row: len(row["measured"])) if matching else None


def floors_by_name(name, floors):
    family = split(name)[0]
    prefixes = {split(f)[0].split("Floor")[0] for f in floors}
    matching = [p for p in prefixes if family.startswith(p)]
    if not matching:
        return []
    best = max(matching, key=len)
    return sorted({split(f)[0] for f in floors if split(f)[0].split("Floor")[0] == best})


def pairs(names, bars):
    """(benchmark, floor or None, its row of `bars` or None) for every benchmark not a floor."""
    floors = [n for n in names if is_floor(n)]
    for name in names:
        if is_floor(name):
            continue
        row = row_of(name, bars)
        if row is not None and row["floor"] is not None:
            families = sorted({split(f)[0] for f in floors
                               if split(f)[0].startswith(row["floor"])})
        else:
            families = floors_by_name(name, floors)
        if not families:
            yield name, None, row
        args = split(name)[1]
        for family in families:
            same = f"{family}/{args}" if args else family
            if same in floors:
                yield name, same, row
            elif family in floors:
                yield name, family, row
            else:
                yield name, None, row


def micro_rows(times, cpu, labels, items, bars):
    rows, verdicts = [], []
    for name, floor, row in pairs(sorted(times), bars):
        bar = row["bar"] if row else None
        title = row["what"] if row else name
        label = f"{title} [`{name}`]"
        per_item = ""
        size = size_of(name)
        if name in items and size:
            per_item = f"; {fmt_time(statistics.median(times[name].values()) / size)} a file"
        measured = f"{fmt_time(statistics.median(times[name].values()))}{per_item}"
        if row and row.get("cpu"):
            measured += f"; CPU {fmt_time(statistics.median(cpu[name].values()))}"
        if floor is None:
            verdict = "(reference)" if bar is None else f"≤ {bar}× (missed: no floor ran)"
            rows.append(f"| {label} | {measured} | (no floor) | | | {verdict} |")
            if bar is not None:
                verdicts.append(False)
            continue
        floor_title = labels.get(floor, "")
        base = f"{fmt_time(statistics.median(times[floor].values()))}"
        median, text = ratio_text(times[name], times[floor])
        worst = median
        if row and row.get("cpu"):
            base += f"; CPU {fmt_time(statistics.median(cpu[floor].values()))}"
            cpu_median, cpu_text = ratio_text(cpu[name], cpu[floor])
            text += f"; CPU {cpu_text}"
            worst = max(median, cpu_median)
        rows.append(f"| {label} | {measured} | {floor_title + ' ' if floor_title else ''}"
                    f"[`{floor}`] | {base} | {text} | {judge(worst, bar)} |")
        if bar is not None:
            verdicts.append(worst <= bar)
    return rows + growth(times, items), verdicts


def growth(times, items):
    """For each benchmark that counts items over sizes, what one more item costs between each
    size and the next: how the cost grows."""
    sizes = {}
    for name in times:
        size = size_of(name)
        if name in items and size is not None and not is_floor(name):
            sizes.setdefault(split(name)[0], []).append((size, name))
    rows = []
    for family, found in sorted(sizes.items()):
        found.sort()
        steps = []
        for (n1, a), (n2, b) in zip(found, found[1:]):
            extra = (statistics.median(times[b].values()) -
                     statistics.median(times[a].values())) / (n2 - n1)
            steps.append(f"{n1:,} → {n2:,}: {fmt_time(extra)} a file")
        if steps:
            rows.append(f"| How `{family}` grows: the time one more file adds, between sizes | "
                        f"{'; '.join(steps)} | | | | (reference) |")
    return rows
