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
    return f"≤ {bar}× ({'met' if ratio <= bar else 'missed'})"


def fmt_time(us):
    if us >= 1e6:
        return f"{us / 1e6:.2f} s"
    return f"{us / 1e3:.2f} ms" if us >= 1000 else f"{us:.1f} µs"


def ratio_text(measured, base):
    ratios = [measured[i] / base[i] for i in measured if i in base and base[i] > 0]
    median, q1, q3, low, high = spread(ratios)
    return median, (f"**{median:.2f}×** (IQR {q1:.2f}–{q3:.2f}, range {low:.2f}–{high:.2f})")
