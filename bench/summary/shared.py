"""What the desktop and the browser benchmarks' summaries share: the page's sections, the figures' wording, the machine, the
templates of the prose and gnuplot."""
import os
import platform
import subprocess
from statistics import median

import jinja2

TEMPLATES = jinja2.Environment(
    loader=jinja2.FileSystemLoader(os.path.dirname(os.path.abspath(__file__))),
    undefined=jinja2.StrictUndefined,
    keep_trailing_newline=True,
    trim_blocks=True,
    lstrip_blocks=True,
)


def render(template, **values):
    """The prose of `template` (a file beside this one) with `values` filled in."""
    return TEMPLATES.get_template(template).render(**values)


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


def spread(values, unit):
    if len(values) == 1:
        return f"{values[0]:.1f} {unit}"
    return f"{median(values):.1f} {unit} ({min(values):.1f}–{max(values):.1f})"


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
