"""Drives the real project1 as a person with an assistive tool would: synthetic keys and
clicks through the X server (xdotool), reading what is shown from the accessibility tree."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib
from Xlib import X, display, protocol

PROGRAM = sys.argv[1]
TIMEOUT = 10.0
results = {"passed": 0, "failed": 0}


def check(name, condition, detail=""):
    results["passed" if condition else "failed"] += 1
    print(("PASS " if condition else "FAIL ") + name + ("" if condition else f": {detail}"), flush=True)


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):  # delivers the accessibility events heard
            pass
        try:
            found = probe()
        except Exception:  # the tree changes while it is read
            found = None
        if found:
            return found
        time.sleep(0.05)
    raise TimeoutError(f"timed out waiting for {what}")


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def application(process):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == process.pid:
            return app
    return None


def role(node):
    return node.getRoleName()


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT)


class Window:
    """The running program and the parts of its window the checks use."""

    def __init__(self, language):
        env = dict(os.environ, LANG=language, LC_ALL="")
        self.process = subprocess.Popen([PROGRAM], env=env)
        self.app = wait_for("the program's accessible tree", lambda: application(self.process))
        self.frame = wait_for("the window", lambda: next((c for c in children(self.app) if c.name == "Form1"), None))
        wait_for("the controls", lambda: any(role(n) == "push button" for n in descendants(self.frame)))
        self.origin = extents(self.frame)[:2]
        self.edit = next(n for n in descendants(self.frame) if role(n) == "text")
        self.button = next(n for n in descendants(self.frame) if role(n) == "push button")

    def result(self):
        # The result label sits at 520,344 in the window.
        for node in descendants(self.frame):
            if role(node) == "label":
                x, y, _, _ = extents(node)
                if (x - self.origin[0], y - self.origin[1]) == (520, 344):
                    return node.name
        raise LookupError("no result label")

    def type(self, text):
        xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.process.pid), "--name", "Form1",
                "windowfocus", "--sync")
        x, y, w, h = extents(self.edit)
        xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "--repeat", "3", "1")
        xdotool("key", "ctrl+a", "BackSpace")
        xdotool("type", "--delay", "20", text)

    def press(self):
        x, y, w, h = extents(self.button)
        xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1")

    def error_box(self):
        def find():
            for top in children(self.app):
                if top is not None and top.name == "project1" and role(top) in ("dialog", "alert"):
                    return top
            return None
        return wait_for("the error box", find)

    def answer(self, box, button_name):
        button = next(n for n in descendants(box) if role(n) == "push button" and n.name == button_name)
        button.queryAction().doAction(0)

    def close(self):
        # What a window manager sends when the user clicks the close button.
        x = display.Display()
        window = x.create_resource_object("window", int(subprocess.run(
            ["xdotool", "search", "--pid", str(self.process.pid), "--name", "Form1"],
            capture_output=True, text=True, check=True, timeout=TIMEOUT).stdout.split()[0]))
        protocols = x.intern_atom("WM_PROTOCOLS")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        x.flush()
        x.close()

    def exit_code(self):
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return "still running"


class NameChanges:
    """The accessible-name changes a screen reader hears, as (role, new name)."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.hear, "object:property-change:accessible-name")

    def hear(self, event):
        try:
            self.heard.append((role(event.source), event.source.name))
        except Exception:  # the source went away meanwhile
            pass

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.hear, "object:property-change:accessible-name")


def box_text(box):
    return "\n".join(n.name for n in descendants(box) if role(n) == "label" and n.name)


def session_ok_then_close():
    window = Window("sk_SK.UTF-8")
    check("starts with an empty box", window.edit.queryText().getText(0, -1) == "")
    check("starts with no result", window.result() == "")
    check("the box is named by its question",
          window.edit.name == "Akú hmotnosť bude mať mäso po uvarení, ak dáme variť … kg surového mäsa?", window.edit.name)
    check("the button is named by its text", window.button.name == "Výsledok", window.button.name)

    window.type("10")
    check("typing alone computes nothing", window.result() == "")
    changes = NameChanges()
    window.press()
    shown = wait_for("the result", lambda: window.result() or None)
    check("10 kg raw gives 7,5 kg cooked", shown == "7,5", shown)
    try:
        wait_for("the result's announcement", lambda: ("label", "7,5") in changes.heard, timeout=3)
    except TimeoutError:
        pass
    check("a screen reader hears the new result", ("label", "7,5") in changes.heard, changes.heard)
    changes.close()

    window.type("abc")
    window.press()
    box = window.error_box()
    text = box_text(box)
    check("the error box quotes the input", '"abc" is an invalid integer.' in text, text)
    check("the error box offers OK and Cancel",
          {n.name for n in descendants(box) if role(n) == "push button"} >= {"OK", "Cancel"})
    window.answer(box, "OK")
    wait_for("the box to close", lambda: all(c is None or role(c) not in ("dialog", "alert") for c in children(window.app)))
    check("OK keeps the previous result", window.result() == "7,5", window.result())
    check("OK keeps the typed text", window.edit.queryText().getText(0, -1) == "abc")

    window.type("4")
    window.press()
    shown = wait_for("the next result", lambda: window.result() if window.result() == "3" else None)
    check("the next click works", shown == "3", shown)

    window.close()
    code = window.exit_code()
    check("closing the window exits with 0", code == 0, code)


def session_cancel():
    window = Window("en_US.UTF-8")
    window.type("10")
    window.press()
    shown = wait_for("the result", lambda: window.result() or None)
    check("an English locale writes 7.5", shown == "7.5", shown)
    window.type("7,5")
    window.press()
    window.answer(window.error_box(), "Cancel")
    code = window.exit_code()
    check("Cancel ends the program with 0", code == 0, code)


for session in (session_ok_then_close, session_cancel):
    try:
        session()
    except Exception as error:  # a hang or a missing control fails the session, not the whole run
        check(session.__name__, False, repr(error))

print(f"{results['passed']} passed, {results['failed']} failed")
sys.exit(1 if results["failed"] else 0)
