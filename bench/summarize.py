#!/usr/bin/env python3
"""Summarises bench/startup.sh's measurements: tables with medians, extremes and the
project/baseline ratios, for start-up and for the answer to a click; optionally the Markdown
page and the PNG charts for docs/."""
import argparse
import datetime
import os
import platform
import statistics
import subprocess
import sys
import tempfile
from collections import defaultdict

CASES = {
    "linux": ("Linux, Qt 6 on Xvfb", "project1", "baseline_qt"),
    "wine-warm": ("Windows build under Wine, warm wineserver", "project1.exe", "baseline_win32.exe"),
    "wine-cold": ("Windows build under Wine, cold wineserver", "project1.exe", "baseline_win32.exe"),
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
        ratio = statistics.median(p_time) / statistics.median(b_time)
        paired = statistics.median(p / b for p, b in zip(p_time, b_time))
        out.append((case, title, project, baseline, p_time, b_time, ratio, paired))
    return out


def interaction_table(summary):
    lines = [
        "| Case | Program | Rounds | Click to painted outcome, median (min–max) | Difference of the medians |",
        "| --- | --- | ---: | ---: | ---: |",
    ]
    for _case, title, project, baseline, p_time, b_time, ratio, paired in summary:
        difference = statistics.median(p_time) - statistics.median(b_time)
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


def spread(values, unit):
    if len(values) == 1:
        return f"{values[0]:.1f} {unit}"
    return f"{statistics.median(values):.1f} {unit} ({min(values):.1f}–{max(values):.1f})"


def rows(data):
    out = []
    for case, (title, project, baseline) in CASES.items():
        if (case, project) not in data or (case, baseline) not in data:
            continue
        p_time, p_rss = data[(case, project)]
        b_time, b_rss = data[(case, baseline)]
        time_ratio = statistics.median(p_time) / statistics.median(b_time)
        # Each round's project run against the baseline run right after it: drift of the
        # machine that outlasts a round cancels out.
        paired = statistics.median(p / b for p, b in zip(p_time, b_time))
        rss_ratio = statistics.median(p_rss) / statistics.median(b_rss)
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


def command_output(*command):
    try:
        return subprocess.run(command, capture_output=True, text=True, check=False).stdout.strip()
    except OSError:
        return ""


def machine():
    cpu = ""
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            cpu = next((l.split(":", 1)[1].strip() for l in f if l.startswith("model name")), "")
    except OSError:
        pass
    qt = command_output("dpkg-query", "-W", "-f=${Version}", "libqt6widgets6")
    wine = command_output("dpkg-query", "-W", "-f=${Version}", "wine64")
    return f"{cpu}, {os.cpu_count()} cores; Linux {platform.release()}; Qt {qt or '?'}; Wine {wine or '?'}"


def load_average():
    """The machine's load over the last 1, 5 and 15 minutes: other work running beside the
    benchmark widens the spread."""
    try:
        with open("/proc/loadavg", encoding="utf-8") as f:
            return ", ".join(f.read().split()[:3])
    except OSError:
        return "?"


def markdown(summary, clicks, costs, path, chart, interaction_chart):
    text = f"""# Start-up and interaction benchmark

What a user waits for and what the window costs in memory: the time from starting the process
to its first fully painted frame, and the peak resident memory up to that frame, of `project1`
against a baseline that shows the same window written straight against the toolkit
(`bench/baseline_qt.cpp`, `bench/baseline_win32.cpp`: the same ten controls, fonts, colours,
icon and picture, but no window description and no layer). Target: project / baseline ≤ {TARGET:.2f}
for both figures on both platforms.

Produced by `bench/startup.sh --docs` on {datetime.date.today().isoformat()} ({machine()}), Release builds.
Load average (1, 5, 15 min) when this page was written, right after the run: {load_average()}.

{table(summary)}

![Start-up: time to first frame and peak RSS](startup-benchmark.png)

## Interaction

What a user waits for after pressing the button: the time from the click to the painted
result (8 typed into the input box; the window shows 6) and to the painted error box (x typed:
the box with the report and OK and Cancel). The baselines answer the click as the program
does: a label set to the result, or a plain message box with the same text and buttons.
Target: project / baseline ≤ {TARGET:.2f}.

{interaction_table(clicks)}

![Interaction: click to painted outcome](interaction-benchmark.png)

Where the time goes: a click is answered within milliseconds, so on a shared machine the
times above swing with the other work running beside the benchmark. The instructions each
program runs from the click until its outcome has settled (counted by callgrind with
`bench/click_cost.sh`: the handler, the layout, the painting, and the box's creation and
painting) do not:

{cost_table(costs)}

## How it is measured

- `bench/frame_probe` starts the program and watches the X server from outside (DAMAGE
  extension), so the measured executables are exactly the ones built for shipping. The first
  frame is the first moment the window's pixels equal its settled look, which the probe learns
  beforehand from each program (a blinking caret gives two looks). Project and baseline settle
  to the identical picture, which also shows that the baseline is a fair copy.
- The probe kills the program at that frame; the peak resident memory is the kernel's
  `ru_maxrss` of the process. Under Wine that is the Windows process itself, not the wineserver.
- After warm-up rounds, project and baseline alternate (A B A B …) so that drift of the machine
  hits both alike. "Warm" keeps one persistent wineserver (and Wine's own services) running;
  "cold" stops the prefix's wineserver (`wineserver -k`) and waits until it is gone before every
  single run, so each run also starts the wineserver and Wine's services (`wineboot --init`,
  services.exe, rpcss, plugplay, explorer). The files stay in the page cache: cold is the
  wineserver, not the disk. That start-up takes most of a cold run's time, varies much from run
  to run and is the same for both programs (it is over before the program's own executable is
  loaded), so the cold case runs more rounds than the others.
- The ratio that counts for the target is the one of the medians. "Per round" is the median of
  each round's project time over the baseline time of the same round; it is the steadier figure
  when the machine's load drifts during the run (other work beside the benchmark).
- `bench/click_probe` plays the user through the X server's XTEST extension: it starts the
  program, waits for its settled first frame, points at the button, types into the focused
  input box and clicks. It times from sending the click to the first frame, seen through
  DAMAGE as above, in which the window (or the box it opened) equals the outcome's settled
  look, learnt beforehand from each program. Project and baseline settle to the identical
  result and the identical error box, which shows that the baselines answer alike. Under Wine
  the interaction runs with the warm wineserver.
- Everything runs on a private Xvfb without a window manager.
"""
    if not clicks:
        start = text.index("## Interaction")
        text = text[:start] + text[text.index("## How it is measured"):]
    if not cost_table(costs):
        start = text.index("Where the time goes")
        text = text[:start] + text[text.index("## How it is measured"):]
    if not chart:
        text = text.replace("![Start-up: time to first frame and peak RSS](startup-benchmark.png)\n\n", "")
    if not interaction_chart:
        text = text.replace("![Interaction: click to painted outcome](interaction-benchmark.png)\n\n", "")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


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
                label = {"linux": "Linux Qt", "wine-warm": "Wine warm", "wine-cold": "Wine cold"}[case]
                f.write(f'{index} "{label}" '
                        f"{statistics.median(p_time)} {min(p_time)} {max(p_time)} "
                        f"{statistics.median(b_time)} {min(b_time)} {max(b_time)} "
                        f"{statistics.median(p_rss)} {min(p_rss)} {max(p_rss)} "
                        f"{statistics.median(b_rss)} {min(b_rss)} {max(b_rss)}\n")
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
        subprocess.run(["gnuplot"], input=script, text=True, check=True)


def draw_interaction(summary, path):
    labels = {"linux-result": "Linux result", "linux-error": "Linux error box",
              "wine-result": "Wine result", "wine-error": "Wine error box"}
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        with open(data, "w", encoding="utf-8") as f:
            for index, (case, _title, _p, _b, p_time, b_time, _ratio, _paired) in enumerate(summary):
                f.write(f'{index} "{labels[case]}" '
                        f"{statistics.median(p_time)} {min(p_time)} {max(p_time)} "
                        f"{statistics.median(b_time)} {min(b_time)} {max(b_time)}\n")
        script = f"""{chart_settings(path, len(summary))}
set title "Click to painted outcome (median, min-max; log scale)"
set ylabel "ms"
set logscale y
set yrange [1:*]
{pair_plot(data, 3)}
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("results")
    parser.add_argument("--markdown")
    parser.add_argument("--chart")
    parser.add_argument("--interaction", help="the click measurements")
    parser.add_argument("--interaction-chart")
    parser.add_argument("--click-cost", help="the instruction counts of bench/click_cost.sh")
    args = parser.parse_args()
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


if __name__ == "__main__":
    main()
