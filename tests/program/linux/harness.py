"""What the end-to-end checks share: the running program, found in the accessibility tree and
driven with synthetic keys and clicks through the X server, as a person with an assistive tool."""

import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib
from Xlib import X, display, protocol

import checks
from accessible_tree import children, descendants  # noqa: F401  (the checks take them from here)
from checks import TIMEOUT, check, finish

PROGRAM = sys.argv[1]


def environment_with(**changes):
    """The caller's environment with `changes`; None removes a variable."""
    environment = dict(os.environ)
    for name, value in changes.items():
        if value is None:
            environment.pop(name, None)
        else:
            environment[name] = value
    return environment


def deliver_events():
    """Delivers the accessibility events heard so far."""
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(what, probe, timeout=TIMEOUT):
    return checks.wait_for(what, probe, timeout, between=deliver_events)


def wait_or_tell(what, probe, timeout=TIMEOUT):
    return checks.wait_or_tell(what, probe, timeout, between=deliver_events)


def application(process):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == process.pid:
            return app
    return None


# The checks name roles as AT-SPI 2.46 (Debian 12) spells them. Debian 13's AT-SPI 2.56 spells some otherwise
# ("button" for a push button), so a role is read as its number, which does not change.
ROLE_NAMES = {pyatspi.ROLE_PUSH_BUTTON: "push button", pyatspi.ROLE_TEXT: "text", pyatspi.ROLE_LABEL: "label",
              pyatspi.ROLE_DIALOG: "dialog", pyatspi.ROLE_ALERT: "alert", pyatspi.ROLE_FRAME: "frame"}


def role(node):
    return ROLE_NAMES.get(node.getRole(), node.getRoleName())


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT)


class Window:
    """The running program and the parts of its window the checks use."""

    def __init__(self, language, environment=None, arguments=(), stderr=None):
        env = dict(os.environ if environment is None else environment, LANG=language, LC_ALL="")
        self.process = subprocess.Popen([PROGRAM, *arguments], env=env, stderr=stderr)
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
        if text:
            xdotool("type", "--delay", "20", text)

    def paste(self, data):
        """Replaces the box's text by `data` (bytes) through the clipboard, as a user pastes, and
        returns what the box then holds."""
        subprocess.run(["xclip", "-selection", "clipboard", "-target", "UTF8_STRING", "-in"], input=data,
                       check=True, timeout=TIMEOUT)
        self.type("")
        wait_for("the box to be empty", lambda: self.edit_text() == "")
        xdotool("key", "ctrl+v")
        return wait_for("the pasted text", lambda: self.edit_text() or None)

    def edit_text(self):
        return self.edit.queryText().getText(0, -1)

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

    def await_box_closed(self):
        wait_for("the box to close",
                 lambda: all(c is None or role(c) not in ("dialog", "alert") for c in children(self.app)))

    def await_result(self, expected):
        """The result label's text once it reads `expected`, or what it reads when waiting ends."""
        return wait_or_tell(f"the result {expected}",
                            lambda: self.result() if self.result() == expected else None) or self.result()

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
        # A round trip: a server may drop what a client sent just before hanging up.
        x.sync()
        x.close()

    def exit_code(self):
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return "still running"


class Heard:
    """What a screen reader hears besides the focus: accessible-name changes, as (role, new name),
    and announcements, as their texts. An announcement is Qt 6.8's own event, or before it a
    notification that shows (Orca speaks both)."""

    EVENTS = ("object:property-change:accessible-name", "object:state-changed:showing", "object:announcement")

    def __init__(self):
        self.name_changes = []
        self.announcements = []
        for event in self.EVENTS:
            pyatspi.Registry.registerEventListener(self.hear, event)

    def hear(self, event):
        try:
            if event.type.startswith("object:property-change:accessible-name"):
                self.name_changes.append((role(event.source), event.source.name))
            elif event.type.startswith("object:announcement"):
                self.announcements.append(str(event.any_data))
            elif event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.announcements.append(event.source.name)
        except Exception:  # the source went away meanwhile
            pass

    def close(self):
        for event in self.EVENTS:
            pyatspi.Registry.deregisterEventListener(self.hear, event)


def box_text(box):
    return "\n".join(n.name for n in descendants(box) if role(n) == "label" and n.name)


def run(sessions):
    """Runs each session; a hang or a missing control fails that session, not the whole run."""
    for session in sessions:
        try:
            session()
        except Exception as error:
            check(session.__name__, False, repr(error))
    finish()
