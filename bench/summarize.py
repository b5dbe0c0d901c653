#!/usr/bin/env python3
"""Summarises bench/startup.sh's measurements: a table with medians, extremes and the
project/baseline ratios; optionally the Markdown page and the PNG chart for docs/."""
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


def markdown(summary, path, chart):
    text = f"""# Start-up benchmark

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
- Everything runs on a private Xvfb without a window manager.
"""
    if not chart:
        text = text.replace("![Start-up: time to first frame and peak RSS](startup-benchmark.png)\n\n", "")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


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
        script = f"""
set terminal png size 900,380 font ",10"
set output "{path}"
set multiplot layout 1,2
set style fill solid 0.8 border -1
set boxwidth 0.35
set grid ytics
set xrange [-0.6:{len(summary) - 0.4}]
set key top left
set yrange [0:*]
set title "Time to first painted frame (median, min-max; log scale)"
set ylabel "ms"
set logscale y
set yrange [50:*]
plot "{data}" using ($1-0.18):3:4:5:(0.34):xtic(2) with boxerrorbars lc rgb "#c0392b" title "project1", \\
     "" using ($1+0.18):6:7:8:(0.34) with boxerrorbars lc rgb "#7f8c8d" title "baseline"
unset logscale y
set yrange [0:*]
set title "Peak resident memory (median, min-max)"
set ylabel "MiB"
plot "{data}" using ($1-0.18):9:10:11:(0.34):xtic(2) with boxerrorbars lc rgb "#c0392b" title "project1", \\
     "" using ($1+0.18):12:13:14:(0.34) with boxerrorbars lc rgb "#7f8c8d" title "baseline"
unset multiplot
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("results")
    parser.add_argument("--markdown")
    parser.add_argument("--chart")
    args = parser.parse_args()
    summary = rows(load(args.results))
    if not summary:
        sys.exit("no complete pair of measurements")
    print(table(summary))
    if args.chart:
        draw(summary, args.chart)
    if args.markdown:
        markdown(summary, args.markdown, args.chart)
    over = [r for r in summary if r[8] > TARGET or r[9] > TARGET]
    for r in over:
        print(f"{r[1]}: over the {TARGET:.2f} target", file=sys.stderr)


if __name__ == "__main__":
    main()
