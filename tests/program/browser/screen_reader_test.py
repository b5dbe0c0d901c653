"""What a blind cook hears of the page through Orca, in Chromium and in Firefox ESR, each with Slovak
as its preferred language: the answer with its unit and decimal comma, the same answer again, the
error box's message exactly once, and after OK nothing but the control that has the focus. Driven
by keyboard alone; Orca's debug log is the ear.
Each browser is heard by an Orca of its own: Orca 48 keeps what it has judged of an object under
Python's hash of it for up to a minute, and an object of the browser before, freed, could hand its
judgement to one of the next browser's (the error box taken for layout, and left unsaid).
Usage (inside orca_session.sh): screen_reader_test.py SITE_FOLDER chromium|firefox"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import pyatspi

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "..", "linux"), os.path.join(here, "..", "orca")]
from checks import check, finish, stop, wait_for  # noqa: E402
from accessible_tree import children, descendants  # noqa: E402
from ear import Ear, heard, keys, quit_orca, times_said, type_text  # noqa: E402

SITE = os.path.abspath(sys.argv[1])
BROWSER = sys.argv[2]
SERVER = os.path.join(here, "..", "..", "..", "tools", "browser", "serve.mjs")

QUESTION = "Akú hmotnosť bude mať mäso po uvarení, ak dáme variť … kg surového mäsa?"
ANSWER = "Mäso bude mať 7,5 KG"
MESSAGE = '"abc" is an invalid integer.'


def chromium(profile, address):
    # Chromium on Linux takes its language from the profile, not from --lang.
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as preferences:
        json.dump({"intl": {"accept_languages": "sk-SK,sk"}}, preferences)
    sandbox = ["--no-sandbox"] if os.getuid() == 0 else []
    return ["chromium", *sandbox, "--force-renderer-accessibility", "--disable-gpu", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-dev-shm-usage", "--password-store=basic", f"--user-data-dir={profile}", address]


def firefox(profile, address):
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as preferences:
        preferences.write('user_pref("intl.accept_languages", "sk-SK, sk");\n'
                          'user_pref("browser.shell.checkDefaultBrowser", false);\n'
                          'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n')
    return ["firefox-esr", "--no-remote", "--profile", profile, address]


def mode_of(said):
    """Orca's mode as last announced: a blind user knows it by what was said."""
    modes = [s for s in said if s in ("Focus mode", "Browse mode")]
    return modes[-1] if modes else None


def into_the_box(ear):
    """Shift+Tab back into the box, in focus mode so that the letters typed go into it."""
    mark = ear.mark()
    keys("shift+Tab")
    ear.hears(mark, "Focus mode", timeout=3)
    if mode_of(ear.everything()) != "Focus mode":
        # Where Orca took no note of the focus coming back, the cook switches by hand (Orca+A).
        mark = ear.mark()
        keys("Insert+a")
        ear.hears(mark, "Focus mode", timeout=5)


def type_and_listen(ear, text):
    """Types `text` and waits, as the cook does, until Orca has echoed it and fallen silent: with the
    Tab pressed at once, Orca 48 in Firefox took the box's late caret event for where the cook was,
    after the focus had left it."""
    mark = ear.mark()
    type_text(text)
    ear.hears(mark, text[-1])
    ear.settles(mark)


def accessible_browser(name):
    """The browser's application in the accessibility tree, once it has a document: what Orca reads."""
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.name.lower() == name.lower() and any(
                node.getRole() == pyatspi.ROLE_DOCUMENT_WEB for node in descendants(app)):
            return app
    return None


def focused_name(app):
    """The name of what has the focus in the browser's tree, if anything has."""
    return next((node.name for node in descendants(app) if node.getState().contains(pyatspi.STATE_FOCUSED)), None)


def visit(ear, name, command):
    print(f"--- {name}", flush=True)
    mark = ear.mark()
    browser = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # With no page in the tree, Orca has nothing to say: the browser's fault or its start's, not
        # the page's, and every check after would only repeat it.
        application = name.split()[0]
        try:
            app = wait_for(f"{application} with a page in the accessibility tree",
                           lambda: accessible_browser(application), 60)
            check(f"{name}: the browser shows its page in the accessibility tree", True)
        except TimeoutError as error:
            check(f"{name}: the browser shows its page in the accessibility tree", False,
                  f"{error}; the browser's accessibility is off, which is no fault of the page")
            return
        said = ear.hears(mark, QUESTION, timeout=45)
        if not any(QUESTION in s for s in said):
            # On a busy machine Orca may tell the page's loading instead of the box that has the
            # focus; the cook asks where they are (Orca's "where am I", the keypad's Enter).
            keys("KP_Enter")
            said = ear.hears(mark, QUESTION)
        if not any(QUESTION in s for s in said) and QUESTION in (focused_name(app) or ""):
            # The page did its part: the box has the focus, under its question, for any reader to ask.
            print(f"    Orca's fault, not the page's: the box has the focus in the accessibility tree and "
                  f"Orca said nothing of it; its log ends: {ear.last_line()!r}", flush=True)
        heard(f"{name}: the page opens in its box, read as its question", said, QUESTION)
        ear.settles(mark)

        type_and_listen(ear, "10")
        mark = ear.mark()
        keys("Tab")
        heard(f"{name}: Tab reaches the button", ear.hears(mark, "Výsledok"), "Výsledok")

        mark = ear.mark()
        keys("space")
        said = ear.hears(mark, ANSWER)
        heard(f"{name}: Space says the answer with its unit and a decimal comma", said, ANSWER)

        ear.settles(mark)
        mark = ear.mark()
        keys("space")
        heard(f"{name}: the same answer again is said again", ear.hears(mark, ANSWER), ANSWER)

        ear.settles(mark)
        into_the_box(ear)
        keys("ctrl+a")
        type_and_listen(ear, "abc")
        mark = ear.mark()
        keys("Tab")
        ear.hears(mark, "Výsledok")
        ear.settles(mark)

        mark = ear.mark()
        keys("space")
        ear.hears(mark, MESSAGE, "OK")
        said = ear.settles(mark)
        check(f"{name}: the error's message is said exactly once", times_said(said, MESSAGE) == 1, said)
        heard(f"{name}: with the box's caption and its focused OK button", said, "project1", "OK")
        check(f"{name}: and no answer is said for the refused input", times_said(said, "Mäso bude mať") == 0, said)

        mark = ear.mark()
        keys("Return")
        ear.hears(mark, "Výsledok")
        said = ear.settles(mark)
        heard(f"{name}: after OK the focus is back on the button, and said", said, "Výsledok")
        check(f"{name}: and nothing else is said: no earlier answer, nothing of the box",
              not any(w in s for s in said for w in ("Mäso bude mať", "invalid integer", "project1")), said)
    finally:
        stop(browser)


def main():
    ear = Ear()
    ear.started()
    server = subprocess.Popen(["node", SERVER, SITE, "0"], stdout=subprocess.PIPE, text=True)
    address = wait_for("the page's server", lambda: re.match(r"http://\S+", server.stdout.readline()))[0]
    profile = tempfile.mkdtemp()
    try:
        name, command = {"chromium": ("Chromium", chromium), "firefox": ("Firefox ESR", firefox)}[BROWSER]
        visit(ear, name, command(profile, address))
    finally:
        server.terminate()
        shutil.rmtree(profile, ignore_errors=True)
        quit_orca()
    finish()


main()
