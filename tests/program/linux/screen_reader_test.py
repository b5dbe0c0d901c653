"""What a blind user hears of project1 through Orca, step by step: the window's first words, the
button, the answer after Space with its unit, the error box with its buttons, and the window again
after OK. The program is driven by keyboard alone; Orca's debug log is the ear."""

import os
import re
import subprocess
import sys
import time

from checks import TIMEOUT, check, finish, wait_for

PROGRAM = sys.argv[1]
LOG = os.environ["KUCHTIKLO_ORCA_LOG"]


class Ear:
    """What Orca has said, as the texts of its SPEECH OUTPUT lines, in order."""

    # SPEECH OUTPUT: 'Výsledok push button.'{'established': False}, or for an echoed key '1 ' {…}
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
        try:
            wait_for(" and ".join(wanted), lambda: all(any(w in s for s in self.since(mark)) for w in wanted), timeout)
        except TimeoutError:
            pass
        return self.since(mark)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "80", name], check=True, timeout=TIMEOUT)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True, timeout=TIMEOUT)


def heard(what, said, *wanted):
    check(what, all(any(w in s for s in said) for w in wanted), said)


def main():
    ear = Ear()
    wait_for("Orca to start", lambda: any("Screen reader on" in s for s in ear.everything()), 60)

    mark = ear.mark()
    program = subprocess.Popen([PROGRAM], env=dict(os.environ, LANG="sk_SK.UTF-8", LC_ALL=""))
    question = "Akú hmotnosť bude mať mäso po uvarení, ak dáme variť … kg surového mäsa?"
    said = ear.hears(mark, "Form1", question, "Mäso stratilo varením  25% svojej hmotnosti.")
    heard("the window is named by its caption", said, "Form1")
    heard("the box is read as its question", said, question)
    heard("the 25 % it rests on is read with the question", said, "Mäso stratilo varením  25% svojej hmotnosti.")

    type_text("10")
    mark = ear.mark()
    keys("Tab")
    said = ear.hears(mark, "Výsledok")
    heard("Tab reaches the button", said, "Výsledok")

    mark = ear.mark()
    keys("space")
    said = ear.hears(mark, "Mäso bude mať 7,5 KG")
    heard("Space says the answer with its unit, in the window's words", said, "Mäso bude mať 7,5 KG")

    mark = ear.mark()
    keys("space")
    said = ear.hears(mark, "Mäso bude mať 7,5 KG")
    heard("the same answer again is said again", said, "Mäso bude mať 7,5 KG")

    keys("shift+Tab", "ctrl+a")
    type_text("abc")
    keys("Tab")
    time.sleep(0.5)
    mark = ear.mark()
    keys("space")
    said = ear.hears(mark, '"abc" is an invalid integer.', "Press Cancel to kill the program.", "OK")
    heard("the error box is read whole", said, '"abc" is an invalid integer.', "Press OK to ignore",
          "Press Cancel to kill the program.")
    heard("with its OK button", said, "OK")
    check("and no answer is said for it", not any("Mäso bude mať" in s for s in said), said)

    mark = ear.mark()
    keys("Tab")
    said = ear.hears(mark, "Zrušiť")
    heard("Tab reaches its Cancel button, as a Slovak desktop names it", said, "Zrušiť")

    keys("shift+Tab")
    time.sleep(0.5)
    mark = ear.mark()
    keys("Return")
    said = ear.hears(mark, "Výsledok")
    heard("after OK the window is back, at its button", said, "Výsledok")

    program.terminate()
    program.wait(timeout=TIMEOUT)
    subprocess.run(["orca", "--quit"], timeout=TIMEOUT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finish()


main()
