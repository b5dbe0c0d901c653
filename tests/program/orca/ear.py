"""What Orca has said, read from its debug log, and the keys a blind user presses: shared by the
desktop's and the page's screen-reader checks. Needs checks.py on the import path."""

import os
import re
import subprocess
import time

from checks import TIMEOUT, check, wait_for, wait_or_tell

LOG = os.environ["KUCHTIKLO_ORCA_LOG"]


class Ear:
    """What Orca has said, as the texts of its SPEECH OUTPUT lines, in order."""

    # Orca 43: SPEECH OUTPUT: 'Výsledok push button.'{'established': False}, or for an echoed key
    # '1 ' {…}; Orca 48: SPEECH OUTPUT: 'Výsledok button.' {'established': False, 'family': …}
    SAID = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established'", re.S)

    def everything(self):
        try:
            with open(LOG, encoding="utf-8", errors="replace") as log:
                return self.SAID.findall(log.read())
        except FileNotFoundError:
            return []

    def mark(self):
        return len(self.everything())

    def since(self, mark):
        return self.everything()[mark:]

    def hears(self, mark, *wanted, timeout=TIMEOUT):
        """Waits until every text of `wanted` was part of something said after `mark`; returns what was said."""
        wait_or_tell(" and ".join(wanted), lambda: all(any(w in s for s in self.since(mark)) for w in wanted), timeout)
        return self.since(mark)

    def settles(self, mark, quiet=1.5, timeout=TIMEOUT):
        """Waits until Orca has said nothing new for `quiet` seconds; returns what was said after `mark`."""
        deadline = time.monotonic() + timeout
        said = self.since(mark)
        calm_since = time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - calm_since < quiet:
            time.sleep(0.1)
            now = self.since(mark)
            if now != said:
                said, calm_since = now, time.monotonic()
        return said

    def last_line(self):
        """The last line Orca wrote to its debug log: where a failure of Orca's own shows."""
        try:
            with open(LOG, encoding="utf-8", errors="replace") as log:
                return next((line.strip() for line in reversed(log.readlines()) if line.strip()), "")
        except FileNotFoundError:
            return "(no log)"

    def started(self):
        wait_for("Orca to start", lambda: any("Screen reader on" in s for s in self.everything()), 60)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "80", name], check=True, timeout=TIMEOUT)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True, timeout=TIMEOUT)


def heard(what, said, *wanted):
    check(what, all(any(w in s for s in said) for w in wanted), said)


def times_said(said, text):
    return sum(s.count(text) for s in said)


def quit_orca():
    subprocess.run(["orca", "--quit"], timeout=TIMEOUT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
