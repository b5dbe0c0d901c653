"""The browser benchmark's summary: bench/web/startup.mjs's first visits of the program's page and the static
page, and Lighthouse's audit, as tables, a chart and their section of docs/benchmark.md (prose:
web.md.j2)."""
import json
import os
import sys
import tempfile
from statistics import median

from summary.shared import gnuplot, render, write_section

WEB_START = "<!-- browser start-up: written by bench/summarize.py web -->"
WEB_END = "<!-- end of browser start-up -->"
# The time targets, program over static page, per case: on the machine as it is, and on the slow
# phone network, where the program's bytes and start weigh most.
WEB_TARGETS = {"local": {"paint": 1.5, "ready": 1.2}, "phone-network": {"ready": 1.1, "running": 2.0}}
# Everything a first visit downloads, over the wire with gzip -9 and with brotli; and the program's
# WebAssembly alone, with gzip.
GZIP_TARGET = 100_000
BROTLI_TARGET = 80_000
WASM_GZIP_TARGET = 60_000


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
        "target": WEB_TARGETS.get(case, {}).get(key),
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
                "brotli": sum(f["brotli"] for f in listed),
                "wasm_gzip": sum(f["gzip"] for f in listed if f["file"].endswith(".wasm")),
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
    lines = ["| Page | File | Raw | gzip -9 | brotli | Share of the page's brotli |",
             "| --- | --- | ---: | ---: | ---: | ---: |"]
    for name, page in (("program", program), ("static", static)):
        for f in page["files"]:
            seen = f" (in {f['visits']} of {page['visits']} visits)" if f["visits"] < page["visits"] else ""
            lines.append(f"| {name} | `{f['file']}`{seen} | {kb(f['bytes'])} | {kb(f['gzip'])} | {kb(f['brotli'])} "
                         f"| {100 * f['brotli'] / page['brotli']:.0f} % |")
        lines.append(f"| | **{name}, all {len(page['files'])} files** | **{kb(page['bytes'])}** "
                     f"| **{kb(page['gzip'])}** | **{kb(page['brotli'])}** | |")
    gzip_verdict = "ok" if program["gzip"] <= GZIP_TARGET else "OVER"
    brotli_verdict = "ok" if program["brotli"] <= BROTLI_TARGET else "OVER"
    lines.append(f"| | **program, target** | | **≤ {kb(GZIP_TARGET)}** ({gzip_verdict}; "
                 f"{program['gzip'] / static['gzip']:.1f} × the static page) | **≤ {kb(BROTLI_TARGET)}** "
                 f"({brotli_verdict}; {program['brotli'] / static['brotli']:.1f} ×) | |")
    wasm = program["wasm_gzip"]
    lines.append(f"| | **the WebAssembly, target** | | **≤ {kb(WASM_GZIP_TARGET)}** "
                 f"({'ok' if wasm <= WASM_GZIP_TARGET else 'OVER'}; {kb(wasm)}) | | |")
    for name, page in (("program", program), ("static", static)):
        if not page["logged"]:
            continue
        twice = ", ".join(f"`{path}`" for path in page["twice"]) or "none"
        over = "" if name != "program" or max(page["logged"]) <= BROTLI_TARGET else " (OVER)"
        lines.append(f"| | **{name}, as the browser logged it** (brotli) | | | **{kb(median(page['logged']))}** a "
                     f"first visit, at most {kb(max(page['logged']))}{over}; fetched twice: {twice} | |")
    return "\n".join(lines)


def web_section(results, summary, chart, audit):
    phone = results["cases"]["phone-network"]
    return render(
        "web.md.j2",
        results=results,
        date=results["date"][:10],
        gzip_target=kb(GZIP_TARGET),
        brotli_target=kb(BROTLI_TARGET),
        wasm_gzip_target=kb(WASM_GZIP_TARGET),
        paint_target=f"{WEB_TARGETS['local']['paint']:.1f}",
        ready_target=f"{WEB_TARGETS['local']['ready']:.1f}",
        phone_ready_target=f"{WEB_TARGETS['phone-network']['ready']:.1f}",
        phone_running_target=f"{WEB_TARGETS['phone-network']['running']:.1f}",
        web_table=web_table(summary),
        chart=os.path.basename(chart) if chart else None,
        size_table=size_table(summary),
        audit=audit,
        performance_target=LIGHTHOUSE_TARGETS["performance"],
        lcp_target=f"{LIGHTHOUSE_LCP_MS / 1000:.1f}",
        lighthouse_table=lighthouse_table(audit) if audit else "",
        phone=phone,
        phone_down=f"{phone['downloadThroughput'] * 8 / 1e6:.2f}",
        phone_up=f"{phone['uploadThroughput'] * 8 / 1e6:.3f}",
    )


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
        target = GZIP_TARGET / 1000
        top = max(GZIP_TARGET, summary["program"]["gzip"]) / 1000 * 1.15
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


def summarize(args):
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
    over = [f"{what} ({case['name']})" for case in summary["cases"] for what in ("paint", "ready", "running")
            if case[what]["target"] is not None and case[what]["ratio"] > case[what]["target"]]
    over += [what for what, is_over in (("size", summary["program"]["gzip"] > GZIP_TARGET or
                                         summary["program"]["brotli"] > BROTLI_TARGET or
                                         max(summary["program"]["logged"] or [0]) > BROTLI_TARGET),
                                        ("WebAssembly size", summary["program"]["wasm_gzip"] > WASM_GZIP_TARGET),
                                        ("no file twice", bool(summary["program"]["twice"]))) if is_over]
    if over:
        print(f"browser: over the target for {', '.join(over)}", file=sys.stderr)
