"""How a row tells its figures: a spread of values, a time, a ratio to its floor, a verdict."""
import statistics


def spread(values):
    ordered = sorted(values)
    if len(ordered) >= 4:
        q = statistics.quantiles(ordered, n=4)
        return statistics.median(ordered), q[0], q[2], ordered[0], ordered[-1]
    return statistics.median(ordered), ordered[0], ordered[-1], ordered[0], ordered[-1]


def judge(ratio, bar):
    if bar is None:
        return "(reference)"
    verdict = "met" if ratio <= bar else "missed"
    if f"{ratio:.2f}" == f"{bar:.2f}" and ratio != bar:
        # Shown to two places the ratio is the bar itself: more places say which side it is.
        places = next((p for p in range(3, 7) if f"{ratio:.{p}f}" != f"{bar:.{p}f}"), 6)
        verdict += f", at {ratio:.{places}f}×"
    return f"≤ {bar}× ({verdict})"


def fmt_time(us):
    if us >= 1e6:
        return f"{us / 1e6:.2f} s"
    return f"{us / 1e3:.2f} ms" if us >= 1000 else f"{us:.1f} µs"


def ratio_text(measured, base):
    ratios = [measured[i] / base[i] for i in measured if i in base and base[i] > 0]
    median, q1, q3, low, high = spread(ratios)
    return median, (f"**{median:.2f}×** (IQR {q1:.2f}–{q3:.2f}, range {low:.2f}–{high:.2f})")
