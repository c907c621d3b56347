"""Instruction counts of one repaint after a nudge, taken under callgrind."""
import os
import re
import shutil
import subprocess

from results.running import BENCH, BUILD, fail, offscreen


def callgrind(command, out_file, patterns, extra=(), events=("Ir",)):
    """Total instructions of one run under callgrind; for each label of `patterns`, the
    inclusive counts of its function, one for each of `events` (callgrind_annotate's names:
    "Ir" instructions, "I1mr" misses of the first-level instruction cache), with its calls; and
    the instruction cache simulated, where an event other than "Ir" asked for the caches."""
    simulate = ["--cache-sim=yes"] if any(event != "Ir" for event in events) else []
    out = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}",
                          *simulate, *extra, *command], capture_output=True, text=True,
                         env=offscreen(), cwd=BENCH)
    total = None
    for line in out.stderr.splitlines():
        if "I   refs:" in line:
            total = int(line.split("refs:")[1].replace(",", ""))
    if total is None:
        fail(f"callgrind on {command[0]} gave no count:\n{out.stderr[-2000:]}")
    functions, calls = {}, {}
    cache = None
    if shutil.which("callgrind_annotate"):
        shown = [f"--show={','.join(events)}"]
        annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--tree=caller",
                                    "--threshold=100", *shown, out_file],
                                   capture_output=True, text=True).stdout
        cache = next((line.split(":", 1)[1].strip() for line in annotated.splitlines()
                      if line.startswith("I1 cache:")), None)
        count = r"([\d,]+|\.) (?:\(\s*[\d.]+%\)\s+)?"
        columns = len(events)
        entries = []
        called = 0
        for line in annotated.splitlines():
            m = re.match(r"\s*" + count * columns + r"\s*([<*])\s+(\S.*?)(?: \[[^\]]*\])?$",
                         line)
            if not m:
                called = 0
                continue
            name = re.sub(r" \((\d+)x\)$", "", m.group(columns + 2))
            if m.group(columns + 1) == "<":
                times = re.search(r" \((\d+)x\)$", m.group(columns + 2))
                called += int(times.group(1)) if times else 0
                continue
            numbers = tuple(0 if m.group(i) == "." else int(m.group(i).replace(",", ""))
                            for i in range(1, columns + 1))
            entries.append((numbers, name, called))
            called = 0
        for label, pattern in patterns:
            found = [(number, n) for number, name, n in entries
                     if re.search(pattern, name) and "'" not in name.split("(")[0]]
            if found:
                functions[label], calls[label] = max(found)
    return total, functions, calls, cache


def repaint_counts(functions):
    if shutil.which("valgrind") is None:
        return ["valgrind is not installed on this machine, so no instruction counts were "
                "taken (tools/install-deps bench installs it).", ""]
    folder = os.path.join(BUILD, "callgrind")
    os.makedirs(folder, exist_ok=True)
    _, repaint, calls, cache = callgrind(
        [os.path.join(BENCH, "map_utility_bench"), "--benchmark_filter=^BM_Repaint/routes:1$",
         "--benchmark_min_time=0.5"], os.path.join(folder, "repaint.out"), functions,
        ["--toggle-collect=*RepaintAfterNudge*"], events=("Ir", "I1mr"))
    whole = functions[0][0]
    lines = ["## Where a repaint after a nudge goes (callgrind, this run)", ""]
    if whole not in repaint or not calls.get(whole):
        return lines + ["(callgrind_annotate is missing, or found no call of RepaintAfterNudge.)",
                        ""]
    n = calls[whole]
    instructions, missed = repaint[whole]
    lines += [f"Inclusive counts inside `RepaintAfterNudge` of `BM_Repaint/routes:1`, over its "
              f"{n} calls, with the misses of the first-level instruction cache that callgrind "
              f"simulates ({cache or 'the cache of this machine'}):", "",
              "| Function | Instructions a repaint (k) | Share | Instruction-cache misses a "
              "repaint | Share |", "|---|---|---|---|---|"]
    for label, _ in functions:
        if label in repaint:
            ir, i1 = repaint[label]
            lines.append(f"| {label} | {ir / n / 1e3:.1f} | {100 * ir / instructions:.0f} % | "
                         f"{i1 / n:,.0f} | {100 * i1 / max(missed, 1):.0f} % |")
    return lines + [""]
