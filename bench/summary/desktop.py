"""The desktop benchmark's summary: bench/desktop/startup.sh's start-up, click and instruction-count
measurements as tables, charts and their section of docs/benchmark.md (prose: desktop.md.j2)."""
import datetime
import os
import sys
import tempfile
from collections import defaultdict
from statistics import median

from summary.shared import gnuplot, load_average, machine, render, spread, write_section

DESKTOP_START = "<!-- desktop start-up: written by bench/summarize.py desktop -->"
DESKTOP_END = "<!-- end of desktop start-up -->"

CASES = {
    "linux": ("Linux, Qt 6 on Xvfb", "project1", "baseline_qt"),
    "wine-warm": ("Windows build under Wine, warm wineserver", "project1.exe", "baseline_win32.exe"),
    "wine-cold": ("Windows build under Wine, cold wineserver", "project1.exe", "baseline_win32.exe"),
    "wine-warm-144": ("Windows build under Wine at 144 DPI (150 %), warm wineserver", "project1.exe@144",
                      "baseline_win32.exe@144"),
}
INTERACTION_CASES = {
    "linux-result": ("Linux, click to the painted result", "project1", "baseline_qt"),
    "linux-error": ("Linux, click to the painted error box", "project1", "baseline_qt"),
    "wine-result": ("Wine (warm), click to the painted result", "project1.exe", "baseline_win32.exe"),
    "wine-error": ("Wine (warm), click to the painted error box", "project1.exe", "baseline_win32.exe"),
}
TARGET = 1.10


def load(path):
    data = defaultdict(lambda: ([], []))
    with open(path, encoding="utf-8") as f:
        for line in f:
            case, name, _round, ms, kb = line.split("\t")
            times, rss = data[(case, name)]
            times.append(float(ms))
            rss.append(int(kb) / 1024)
    return data


def load_interaction(path):
    data = defaultdict(list)
    with open(path, encoding="utf-8") as f:
        for line in f:
            case, name, _round, ms = line.rstrip("\n").split("\t")
            data[(case, name)].append(float(ms))
    return data


def interaction_rows(data):
    out = []
    for case, (title, project, baseline) in INTERACTION_CASES.items():
        if (case, project) not in data or (case, baseline) not in data:
            continue
        p_time, b_time = data[(case, project)], data[(case, baseline)]
        ratio = median(p_time) / median(b_time)
        paired = median(p / b for p, b in zip(p_time, b_time))
        out.append((case, title, project, baseline, p_time, b_time, ratio, paired))
    return out


def interaction_table(summary):
    lines = [
        "| Case | Program | Rounds | Click to painted outcome, median (min–max) | Difference of the medians |",
        "| --- | --- | ---: | ---: | ---: |",
    ]
    for _case, title, project, baseline, p_time, b_time, ratio, paired in summary:
        difference = median(p_time) - median(b_time)
        lines.append(f"| {title} | `{project}` | {len(p_time)} | {spread(p_time, 'ms')} | |")
        lines.append(f"| | `{baseline}` | {len(b_time)} | {spread(b_time, 'ms')} | |")
        lines.append(f"| | **project / baseline** | | **{ratio:.3f}** ({verdict(ratio)}; per round {paired:.3f}) "
                     f"| {difference:+.1f} ms |")
    return "\n".join(lines)


def load_costs(path):
    """Instructions from the click to the settled outcome, by outcome and program."""
    costs = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            outcome, name, instructions = line.rstrip("\n").split("\t")
            costs[(outcome, name)] = int(instructions)
    return costs


def cost_table(costs):
    lines = [
        "| Outcome of the click (Linux) | `project1` | `baseline_qt` | project / baseline |",
        "| --- | ---: | ---: | ---: |",
    ]
    for outcome, title in (("result", "painted result"), ("error", "painted error box")):
        if (outcome, "project1") in costs and (outcome, "baseline_qt") in costs:
            p, b = costs[(outcome, "project1")], costs[(outcome, "baseline_qt")]
            lines.append(f"| {title} | {p:,} | {b:,} | **{p / b:.3f}** |")
    return "\n".join(lines) if len(lines) > 2 else ""


def rows(data):
    out = []
    for case, (title, project, baseline) in CASES.items():
        if (case, project) not in data or (case, baseline) not in data:
            continue
        p_time, p_rss = data[(case, project)]
        b_time, b_rss = data[(case, baseline)]
        time_ratio = median(p_time) / median(b_time)
        # Each round's project run against the baseline run right after it: drift of the
        # machine that outlasts a round cancels out.
        paired = median(p / b for p, b in zip(p_time, b_time))
        rss_ratio = median(p_rss) / median(b_rss)
        out.append((case, title, project, baseline, p_time, b_time, p_rss, b_rss, time_ratio, rss_ratio, paired))
    return out


def verdict(ratio):
    return "ok" if ratio <= TARGET else "OVER"


def table(summary):
    lines = [
        "| Case | Program | Rounds | First frame, median (min–max) | Peak RSS, median (min–max) |",
        "| --- | --- | ---: | ---: | ---: |",
    ]
    for case, title, project, baseline, p_time, b_time, p_rss, b_rss, time_ratio, rss_ratio, paired in summary:
        lines.append(f"| {title} | `{project}` | {len(p_time)} | {spread(p_time, 'ms')} | {spread(p_rss, 'MiB')} |")
        lines.append(f"| | `{baseline}` | {len(b_time)} | {spread(b_time, 'ms')} | {spread(b_rss, 'MiB')} |")
        lines.append(f"| | **project / baseline** | | **{time_ratio:.3f}** ({verdict(time_ratio)}; "
                     f"per round {paired:.3f}) "
                     f"| **{rss_ratio:.3f}** ({verdict(rss_ratio)}) |")
    return "\n".join(lines)


def markdown(summary, clicks, costs, path, chart, interaction_chart):
    text = render(
        "desktop.md.j2",
        target=f"{TARGET:.2f}",
        date=datetime.date.today().isoformat(),
        machine=machine(),
        load=load_average(),
        table=table(summary),
        chart=chart,
        clicks=interaction_table(clicks) if clicks else "",
        interaction_chart=interaction_chart,
        costs=cost_table(costs),
    )
    write_section(path, DESKTOP_START, DESKTOP_END, text)


def chart_settings(path, groups):
    """Gnuplot settings for a PNG of paired bars, one group per case."""
    return f"""
set terminal png size 900,380 font ",10"
set output "{path}"
set style fill solid 0.8 border -1
set boxwidth 0.35
set grid ytics
set xrange [-0.6:{groups - 0.4}]
set key top left"""


def pair_plot(data, column):
    """Project and baseline bars side by side: median, min and max from `column` on, the
    project's first, the baseline's next."""
    b = column + 3
    return (f'plot "{data}" using ($1-0.18):{column}:{column + 1}:{column + 2}:(0.34):xtic(2) '
            f'with boxerrorbars lc rgb "#c0392b" title "project1", \\\n'
            f'     "" using ($1+0.18):{b}:{b + 1}:{b + 2}:(0.34) with boxerrorbars lc rgb "#7f8c8d" title "baseline"')


def draw(summary, path):
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        with open(data, "w", encoding="utf-8") as f:
            for index, (case, title, _p, _b, p_time, b_time, p_rss, b_rss, _tr, _rr, _pr) in enumerate(summary):
                label = {"linux": "Linux Qt", "wine-warm": "Wine warm", "wine-cold": "Wine cold",
                         "wine-warm-144": "Wine warm 150 %"}[case]
                f.write(f'{index} "{label}" '
                        f"{median(p_time)} {min(p_time)} {max(p_time)} "
                        f"{median(b_time)} {min(b_time)} {max(b_time)} "
                        f"{median(p_rss)} {min(p_rss)} {max(p_rss)} "
                        f"{median(b_rss)} {min(b_rss)} {max(b_rss)}\n")
        script = f"""{chart_settings(path, len(summary))}
set multiplot layout 1,2
set title "Time to first painted frame (median, min-max; log scale)"
set ylabel "ms"
set logscale y
set yrange [50:*]
{pair_plot(data, 3)}
unset logscale y
set yrange [0:*]
set title "Peak resident memory (median, min-max)"
set ylabel "MiB"
{pair_plot(data, 9)}
unset multiplot
"""
        gnuplot(script)


def draw_interaction(summary, path):
    labels = {"linux-result": "Linux result", "linux-error": "Linux error box",
              "wine-result": "Wine result", "wine-error": "Wine error box"}
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        with open(data, "w", encoding="utf-8") as f:
            for index, (case, _title, _p, _b, p_time, b_time, _ratio, _paired) in enumerate(summary):
                f.write(f'{index} "{labels[case]}" '
                        f"{median(p_time)} {min(p_time)} {max(p_time)} "
                        f"{median(b_time)} {min(b_time)} {max(b_time)}\n")
        script = f"""{chart_settings(path, len(summary))}
set title "Click to painted outcome (median, min-max; log scale)"
set ylabel "ms"
set logscale y
set yrange [1:*]
{pair_plot(data, 3)}
"""
        gnuplot(script)


def summarize(args):
    summary = rows(load(args.results))
    if not summary:
        sys.exit("no complete pair of measurements")
    clicks = interaction_rows(load_interaction(args.interaction)) if args.interaction else []
    costs = load_costs(args.click_cost) if args.click_cost and os.path.exists(args.click_cost) else {}
    print(table(summary))
    for extra in (interaction_table(clicks) if clicks else "", cost_table(costs)):
        if extra:
            print()
            print(extra)
    if args.chart:
        draw(summary, args.chart)
    if args.interaction_chart and clicks:
        draw_interaction(clicks, args.interaction_chart)
    if args.markdown:
        markdown(summary, clicks, costs, args.markdown, args.chart, args.interaction_chart if clicks else None)
    over = [r[1] for r in summary if r[8] > TARGET or r[9] > TARGET] + [r[1] for r in clicks if r[6] > TARGET]
    for title in over:
        print(f"{title}: over the {TARGET:.2f} target", file=sys.stderr)
