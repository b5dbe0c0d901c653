#!/usr/bin/env python3
"""The benchmark's one summariser: medians, extremes and the ratios against the targets, as
tables; optionally its section of docs/benchmark.md and its chart.

    bench/summarize.py desktop RESULTS.tsv [--interaction TSV] [--click-cost TSV] [--markdown FILE] [--chart PNG] [--interaction-chart PNG]
    bench/summarize.py web RESULTS.json [--markdown FILE] [--chart PNG]

`desktop` reads bench/desktop/startup.sh's measurements (start-up, clicks, instruction counts),
`web` those of bench/web/startup.mjs (first visits of the program's page and the static page).
Each writes its own section of the page, between its markers, and leaves the rest as it is. Each
benchmark, desktop or web, is a module of summary/, its prose a template beside it;
summary/shared.py holds the rest."""
import argparse

from summary import desktop, web


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    benchmarks = parser.add_subparsers(dest="benchmark", required=True)
    desktop_parser = benchmarks.add_parser("desktop", help="bench/desktop/startup.sh's measurements")
    desktop_parser.add_argument("results")
    desktop_parser.add_argument("--markdown")
    desktop_parser.add_argument("--chart")
    desktop_parser.add_argument("--interaction", help="the click measurements")
    desktop_parser.add_argument("--interaction-chart")
    desktop_parser.add_argument("--click-cost", help="the instruction counts of bench/desktop/click_cost.sh")
    web_parser = benchmarks.add_parser("web", help="bench/web/startup.mjs's measurements")
    web_parser.add_argument("results")
    web_parser.add_argument("--markdown")
    web_parser.add_argument("--chart")
    web_parser.add_argument("--lighthouse", help="bench/web/lighthouse.mjs's audit")
    args = parser.parse_args()
    (desktop if args.benchmark == "desktop" else web).summarize(args)


if __name__ == "__main__":
    main()
