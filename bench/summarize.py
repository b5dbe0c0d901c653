#!/usr/bin/env python3
"""The benchmark's one summariser: medians, extremes and the ratios against the targets, as
tables; optionally its section of docs/benchmark.md and its chart.

    bench/summarize.py desktop RESULTS.tsv [--interaction TSV] [--click-cost TSV] [--markdown FILE] [--chart PNG] [--interaction-chart PNG]
    bench/summarize.py web RESULTS.json [--markdown FILE] [--chart PNG]

`desktop` reads bench/desktop/startup.sh's measurements (start-up, clicks, instruction counts),
`web` those of bench/web/startup.mjs (first visits of the program's page and the static page).
Each writes its own section of the page, between its markers, and leaves the rest as it is."""
import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys
import tempfile
from collections import defaultdict
from statistics import median

# ---- shared by both rooms ----


def write_section(path, start, end, text):
    """Replaces the page's text between the markers `start` and `end` with `text` (markers
    included), or adds it at the end of the page."""
    section = f"{start}\n{text.strip()}\n{end}"
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else "# Start-up benchmark\n"
    if start in old and end in old[old.index(start):]:
        head, rest = old.split(start, 1)
        updated = head + section + rest.split(end, 1)[1]
    else:
        updated = old.rstrip("\n") + "\n\n" + section + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(updated)


def gnuplot(script):
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


# ---- the desktops: bench/desktop/startup.sh ----

DESKTOP_START = "<!-- desktop start-up: written by bench/summarize.py desktop -->"
DESKTOP_END = "<!-- end of desktop start-up -->"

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


def spread(values, unit):
    if len(values) == 1:
        return f"{values[0]:.1f} {unit}"
    return f"{median(values):.1f} {unit} ({min(values):.1f}–{max(values):.1f})"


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
(`bench/desktop/baseline_qt.cpp`, `bench/desktop/baseline_win32.cpp`: the same ten controls, fonts, colours,
icon and picture, but no window description and no layer). Target: project / baseline ≤ {TARGET:.2f}
for both figures on both platforms.

Produced by `bench/desktop/startup.sh --docs` on {datetime.date.today().isoformat()} ({machine()}), Release builds.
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
`bench/desktop/click_cost.sh`: the handler, the layout, the painting, and the box's creation and
painting) do not:

{cost_table(costs)}

## How it is measured

- `bench/desktop/frame_probe` starts the program and watches the X server from outside (DAMAGE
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
- `bench/desktop/click_probe` plays the user through the X server's XTEST extension: it starts the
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
                label = {"linux": "Linux Qt", "wine-warm": "Wine warm", "wine-cold": "Wine cold"}[case]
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


def desktop(args):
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


# ---- the browser: bench/web/startup.mjs ----

WEB_START = "<!-- browser start-up: written by bench/summarize.py web -->"
WEB_END = "<!-- end of browser start-up -->"
# The time targets hold for the machine as it is; the slow network is shown for what it costs.
WEB_TARGETS = {"paint": 1.5, "ready": 1.2, "gzip": 160_000}
WEB_TARGET_CASE = "local"


def ms(value):
    return f"{value:.0f} ms"


def kb(size):
    return f"{size / 1000:.1f} KB"


def web_spread(values):
    return f"{ms(median(values))} ({ms(min(values))}–{ms(max(values))})"


def network_title(conditions):
    """A case's name for people: the throttling it applies, if any."""
    if not conditions:
        return "this machine, local server"
    mbit = conditions["downloadThroughput"] * 8 / 1e6
    return (f"slow mobile network: +{conditions['latency']} ms, {mbit:.2f} Mbit/s, "
            f"CPU {conditions['cpuSlowdown']} × slower")


def page_times(results, case, page):
    visits = [v for v in results["visits"] if v["case"] == case and v["page"] == page]
    return {"visits": visits, "paint": [v["paint"] for v in visits], "ready": [v["ready"] for v in visits],
            "running": [v["running"] for v in visits]}


def web_ratio(case, program, baseline, key):
    # Each round's program figure over the static page's figure of the same round.
    by_round = {v["round"]: v[key] for v in baseline["visits"]}
    return {
        "ratio": median(program[key]) / median(baseline[key]),
        "per_round": median(v[key] / by_round[v["round"]] for v in program["visits"]),
        "target": WEB_TARGETS.get(key) if case == WEB_TARGET_CASE else None,
    }


def web_summary(results):
    cases = []
    for name, conditions in results["cases"].items():
        program, baseline = page_times(results, name, "program"), page_times(results, name, "baseline")
        cases.append({"name": name, "title": network_title(conditions), "program": program, "baseline": baseline,
                      "paint": web_ratio(name, program, baseline, "paint"),
                      "ready": web_ratio(name, program, baseline, "ready"),
                      "running": web_ratio(name, program, baseline, "running")})

    def files(page):
        listed = results["files"][page]
        visits = [v for v in results["visits"] if v["page"] == page]
        # As the browser logged it: the bodies each first visit got from the network, page and worker.
        logged = [v["transferred"] for v in visits if "transferred" in v]
        return {"files": listed, "bytes": sum(f["bytes"] for f in listed), "gzip": sum(f["gzip"] for f in listed),
                "visits": len(visits), "logged": logged,
                "twice": sorted({path for v in visits for path in v.get("twice", [])})}
    return {"cases": cases, "program": files("program"), "baseline": files("baseline")}


def judged(r):
    if r["target"] is None:
        return "no target"
    return f"{'ok' if r['ratio'] <= r['target'] else 'OVER'}, target ≤ {r['target']:.1f}"


def web_table(summary):
    lines = ["| Case | Page | Rounds | First contentful paint, median (min–max) | Ready for input, median (min–max) "
             "| Program running (static: load), median (min–max) |",
             "| --- | --- | ---: | ---: | ---: | ---: |"]

    def ratio(r):
        return f"**{r['ratio']:.2f}** ({judged(r)}; per round {r['per_round']:.2f})"
    for c in summary["cases"]:
        p, b = c["program"], c["baseline"]
        lines.append(f"| {c['title']} | the program's page | {len(p['visits'])} | {web_spread(p['paint'])} "
                     f"| {web_spread(p['ready'])} | {web_spread(p['running'])} |")
        lines.append(f"| | static page | {len(b['visits'])} | {web_spread(b['paint'])} | {web_spread(b['ready'])} "
                     f"| {web_spread(b['running'])} |")
        lines.append(f"| | **program / static** | | {ratio(c['paint'])} | {ratio(c['ready'])} | {ratio(c['running'])} |")
    return "\n".join(lines)


def size_table(summary):
    program, static = summary["program"], summary["baseline"]
    lines = ["| Page | File | Raw | gzip -9 | Share of the page's gzip |", "| --- | --- | ---: | ---: | ---: |"]
    for name, page in (("program", program), ("static", static)):
        for f in page["files"]:
            seen = f" (in {f['visits']} of {page['visits']} visits)" if f["visits"] < page["visits"] else ""
            lines.append(f"| {name} | `{f['file']}`{seen} | {kb(f['bytes'])} | {kb(f['gzip'])} "
                         f"| {100 * f['gzip'] / page['gzip']:.0f} % |")
        lines.append(f"| | **{name}, all {len(page['files'])} files** | **{kb(page['bytes'])}** "
                     f"| **{kb(page['gzip'])}** | |")
    verdict_ = "ok" if program["gzip"] <= WEB_TARGETS["gzip"] else "OVER"
    lines.append(f"| | **program, target** | | **≤ {kb(WEB_TARGETS['gzip'])}** ({verdict_}; "
                 f"{program['gzip'] / static['gzip']:.1f} × the static page) | |")
    for name, page in (("program", program), ("static", static)):
        if not page["logged"]:
            continue
        twice = ", ".join(f"`{path}`" for path in page["twice"]) or "none"
        over = "" if name != "program" or max(page["logged"]) <= WEB_TARGETS["gzip"] else " (OVER)"
        lines.append(f"| | **{name}, as the browser logged it** | | **{kb(median(page['logged']))}** a first visit, "
                     f"at most {kb(max(page['logged']))}{over}; fetched twice: {twice} | |")
    return "\n".join(lines)


def lighthouse_paragraph(audit):
    if not audit:
        return ""
    return f"""Lighthouse {audit['lighthouse']} on the same page, served with gzip from 127.0.0.1
(`bench/web/lighthouse.mjs`; targets: Performance at least {LIGHTHOUSE_TARGETS['performance']} on the mobile preset, every other
category 100, the largest contentful paint on the mobile preset at most {LIGHTHOUSE_LCP_MS / 1000:.1f} s). Its performance
score moves from run to run on a busy machine: each figure is the median of {audit.get('runs', 1)} runs, every run's
performance score and largest contentful paint in brackets:

{lighthouse_table(audit)}

"""


def web_section(results, summary, chart, audit):
    phone = results["cases"]["phone-network"]
    picture = (f"\n![Browser start-up: first paint, ready for input, bytes downloaded]({os.path.basename(chart)})\n"
               if chart else "")
    return f"""## In the browser

The program's page (`build-web/site/`, WebAssembly) against a hand-written static page with the
same ten controls, texts, places, face and colours and no program (`bench/web/baseline/index.html`,
served with the program's own font file and the same picture, `resources/meat.svg`, which the program's
page serves in place of its rendering `resources/meat.jpg`). Targets: everything the first
visit downloads at most {kb(WEB_TARGETS['gzip'])} after gzip -9 (1 KB = 1000 bytes); on this machine, first
contentful paint at most {WEB_TARGETS['paint']:.1f} × and ready for input at most {WEB_TARGETS['ready']:.1f} × the static page.

Produced by `bench/web/startup.sh --docs` on {results['date'][:10]} ({results['machine']}; {results['browser']},
viewport {results['viewport']['width']} × {results['viewport']['height']}, language {results['locale']}), Release build.
Load average (1, 5, 15 min) right after the run: {results['load']}.

{web_table(summary)}
{picture}
What the first visit downloads, file by file:

{size_table(summary)}

{lighthouse_paragraph(audit)}### How it is measured

- `bench/web/startup.mjs` drives Debian's Chromium headless through `playwright-core` and serves
  each page from its own local server (127.0.0.1; text, code and the WebAssembly sent with gzip -9 as a
  web server in front of the page would, fonts and pictures as they are), which notes every file it
  sends, whatever asked for it: the page, its service worker or the browser.
- Each visit is a first visit: a fresh browser context (empty cache, no service worker, no storage).
  After {results['warmup']} warm-up rounds that are not kept, the two pages alternate, each round
  swapping who goes first (program, static; static, program; …), so that neither drift of the
  machine nor the order favours one page.
- Before the rounds both pages are photographed once started (caret hidden) and compared pixel by
  pixel (ImageMagick `compare`, fuzz 10 %); the run stops when the static page no longer looks like
  the program's page. This run: {results['differingPixels']} pixels differ.
- The times are on the page's own clock, from the start of the navigation:
  **first contentful paint** is the paint timing entry `first-contentful-paint`; **ready for input**
  is the moment a digit lands in the input box (the first `input` event, seen by a listener
  installed before the page's own scripts) when, as soon as the browser reports the first contentful
  paint, the driver taps the box and types the digit through the browser's own input (DevTools
  `Input.dispatchMouseEvent` and `Input.dispatchKeyEvent`), as a user in a hurry does, at the box's
  centre measured on a visit before the rounds; **program running**, beside it, is for the program the moment
  `<html data-state>` becomes `running`, once the program has taken its window over, and for the
  static page the start of its `load` event. Each page reports the moments on its console.
- The slow mobile network is Chromium's own throttling with the figures Lighthouse uses for its mobile
  measurements: {phone['latency']} ms added to each round trip, {phone['downloadThroughput'] * 8 / 1e6:.2f} Mbit/s down,
  {phone['uploadThroughput'] * 8 / 1e6:.3f} Mbit/s up, the CPU slowed {phone['cpuSlowdown']} times. It shows what the bytes cost a phone
  on a poor connection; the targets are for the machine as it is.
- The size is each file downloaded during the visit, once, compressed with gzip -9; a visit counts as
  complete once nothing has been asked for during {results['quiet']} ms after both moments. A file that
  only some visits downloaded (the browser asks for the page's icon now and then) counts in full.
  Beside it, the browser's own log of the visit (the page's requests and its service worker's): the
  bodies it got from the network as sent, and any file it got more than once.
- The ratios that count for the targets are those of the medians; "per round" is the median of each
  round's ratio, the steadier figure when other work on the machine drifts during the run.
- Where the time goes is not part of the run: `bench/web/diagnose/timeline.mjs` marks the phases of
  the program's start in the page, and `bench/web/diagnose/wasm_sizes.mjs` lists what the WebAssembly
  holds, function by function.
"""


def file_kind(name):
    """What kind of file a path is, for the chart's stacked bars."""
    extension = name.rsplit(".", 1)[-1]
    if extension in ("woff2", "woff", "ttf", "otf"):
        return "font"
    if extension in ("jpg", "png", "svg", "ico"):
        return "pictures"
    if extension in ("wasm", "js", "mjs"):
        return "wasm" if extension == "wasm" else "script"
    return "html" if extension == "html" else "other"


def draw_web(summary, path):
    kinds = ["wasm", "script", "font", "pictures", "html", "other"]
    with tempfile.TemporaryDirectory() as tmp:
        def bar(values):
            return f"{median(values)} {min(values)} {max(values)}"
        plots = []
        for index, c in enumerate(summary["cases"]):
            data = os.path.join(tmp, f"times-{index}")
            with open(data, "w", encoding="utf-8") as f:
                f.write(f'0 "first paint" {bar(c["program"]["paint"])} {bar(c["baseline"]["paint"])}\n'
                        f'1 "ready for input" {bar(c["program"]["ready"])} {bar(c["baseline"]["ready"])}\n')
            plots.append(f"""set title "{c['title']}\\n(median, min-max)"
plot "{data}" using ($1-0.18):3:4:5:(0.34):xtic(2) with boxerrorbars lc rgb "#c0392b" title "program", \\
     "" using ($1+0.18):6:7:8:(0.34) with boxerrorbars lc rgb "#7f8c8d" title "static page\"""")
        sizes = os.path.join(tmp, "sizes")
        with open(sizes, "w", encoding="utf-8") as f:
            f.write("page " + " ".join(kinds) + "\n")
            for name, page in (("program", summary["program"]), ("static", summary["baseline"])):
                by_kind = [sum(x["gzip"] for x in page["files"] if file_kind(x["file"]) == k) / 1000 for k in kinds]
                f.write(name + " " + " ".join(str(v) for v in by_kind) + "\n")
        target = WEB_TARGETS["gzip"] / 1000
        top = max(WEB_TARGETS["gzip"], summary["program"]["gzip"]) / 1000 * 1.15
        columns = len(summary["cases"]) + 1
        nl = "\n"
        gnuplot(f"""
set terminal png size {420 * columns},400 font ",10"
set output "{path}"
set multiplot layout 1,{columns}
set style fill solid 0.8 border -1
set grid ytics
set key top left
set yrange [0:*]
set boxwidth 0.35
set xrange [-0.6:1.6]
set ylabel "ms from navigation start"
{nl.join(plots)}
set title "First visit downloads, gzip -9"
set ylabel "KB"
set key outside right top
set style data histograms
set style histogram rowstacked
set boxwidth 0.5
set yrange [0:{top}]
set arrow from -0.6,{target} to 1.6,{target} nohead dt 2 lc rgb "#000000"
set label "target" at -0.5,{target * 1.04}
plot for [i=2:{len(kinds) + 1}] "{sizes}" using i:xtic(1) title columnheader
unset multiplot
""")


# Lighthouse's targets: every category at 100 but Performance on the mobile preset, and the
# largest contentful paint on the mobile preset.
LIGHTHOUSE_TARGETS = {"performance": 95, "accessibility": 100, "best-practices": 100, "seo": 100}
LIGHTHOUSE_LCP_MS = 2000


def lighthouse_table(audit):
    lines = ["| Preset | Performance | Accessibility | Best practices | SEO | Largest contentful paint | Audits below 90 % |",
             "| --- | ---: | ---: | ---: | ---: | ---: | --- |"]
    for preset, result in audit["presets"].items():
        scores = result["scores"]
        cells = []
        for category, target in LIGHTHOUSE_TARGETS.items():
            wanted = target if preset == "mobile" or category != "performance" else 100
            runs = result.get("performanceRuns", []) if category == "performance" else []
            each = f" ({', '.join(str(score) for score in runs)})" if len(runs) > 1 else ""
            cells.append(f"{scores[category]}{each}{'' if scores[category] >= wanted else ' (OVER: target ' + str(wanted) + ')'}")
        lcp = result["largestContentfulPaint"]
        lcp_runs = result.get("largestContentfulPaintRuns", [])
        lcp_each = f" ({', '.join(f'{run / 1000:.2f}' for run in lcp_runs)})" if len(lcp_runs) > 1 else ""
        lcp_note = "" if preset != "mobile" or lcp <= LIGHTHOUSE_LCP_MS else f" (OVER: target {LIGHTHOUSE_LCP_MS / 1000:.1f} s)"
        failed = ", ".join(f"`{name}`" for name in result["failed"]) or "none"
        lines.append(f"| {preset} | {' | '.join(cells)} | {lcp / 1000:.2f} s{lcp_each}{lcp_note} | {failed} |")
    return "\n".join(lines)


def web(args):
    with open(args.results, encoding="utf-8") as f:
        results = json.load(f)
    audit = None
    if args.lighthouse and os.path.exists(args.lighthouse):
        with open(args.lighthouse, encoding="utf-8") as f:
            audit = json.load(f)
    summary = web_summary(results)
    print(web_table(summary))
    print()
    print(size_table(summary))
    if audit:
        print()
        print(lighthouse_table(audit))
    if args.chart:
        draw_web(summary, args.chart)
    if args.markdown:
        write_section(args.markdown, WEB_START, WEB_END, web_section(results, summary, args.chart, audit))
    target = next(c for c in summary["cases"] if c["name"] == WEB_TARGET_CASE)
    over = [what for what, is_over in (("first paint", target["paint"]["ratio"] > WEB_TARGETS["paint"]),
                                       ("ready for input", target["ready"]["ratio"] > WEB_TARGETS["ready"]),
                                       ("size", summary["program"]["gzip"] > WEB_TARGETS["gzip"] or
                                        max(summary["program"]["logged"] or [0]) > WEB_TARGETS["gzip"]),
                                       ("no file twice", bool(summary["program"]["twice"]))) if is_over]
    if over:
        print(f"browser: over the target for {', '.join(over)}", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    rooms = parser.add_subparsers(dest="room", required=True)
    desktop_parser = rooms.add_parser("desktop", help="bench/desktop/startup.sh's measurements")
    desktop_parser.add_argument("results")
    desktop_parser.add_argument("--markdown")
    desktop_parser.add_argument("--chart")
    desktop_parser.add_argument("--interaction", help="the click measurements")
    desktop_parser.add_argument("--interaction-chart")
    desktop_parser.add_argument("--click-cost", help="the instruction counts of bench/desktop/click_cost.sh")
    web_parser = rooms.add_parser("web", help="bench/web/startup.mjs's measurements")
    web_parser.add_argument("results")
    web_parser.add_argument("--markdown")
    web_parser.add_argument("--chart")
    web_parser.add_argument("--lighthouse", help="bench/web/lighthouse.mjs's audit")
    args = parser.parse_args()
    (desktop if args.room == "desktop" else web)(args)


if __name__ == "__main__":
    main()
