"""What a blind user hears of project1 through Orca, step by step: the window's first words, the
button, the answer after Space with its unit, the error box with its buttons, and the window again
after OK. The program is driven by keyboard alone; Orca's debug log is the ear."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "orca"))
from checks import check, finish, stop  # noqa: E402
from ear import Ear, heard, keys, quit_orca, type_text  # noqa: E402

PROGRAM = sys.argv[1]


def main():
    ear = Ear()
    ear.started()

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
    ear.hears(mark, "Výsledok")
    said = ear.settles(mark)
    heard("after OK the window is back, at its button", said, "Výsledok")
    check("and nothing of the box or the last answer is said again",
          not any(w in s for s in said for w in ("invalid integer", "Press OK", "Mäso bude mať")), said)

    stop(program)
    quit_orca()
    finish()


main()
