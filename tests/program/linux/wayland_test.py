"""The real project1 in a Wayland session with no X server in its sight: it shows its window under
the menu entry's name, computes, opens the error box, and Esc ends it with 0. Keys are typed on the
compositor's own keyboard (its X window), so they reach the program as wl_keyboard events."""

import re
import subprocess
import tempfile

import pyatspi

from harness import TIMEOUT, Window, check, descendants, environment_with, role, run, wait_for

DESKTOP_ENTRY = "sk.kuchtiklo.Kuchtiklo"


def focus_compositor():
    """Gives the X server's keyboard to the compositor's window once, before any key is typed:
    each change of focus makes the compositor take its keyboard from the program and give it back."""
    compositor = subprocess.run(["xdotool", "search", "--sync", "--class", "Weston Compositor"], capture_output=True,
                                text=True, check=True, timeout=TIMEOUT).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", compositor], check=True, timeout=TIMEOUT)


def keys(*names):
    """Presses `names` on the compositor's keyboard, one after another."""
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "40", name], check=True, timeout=TIMEOUT)


def compositor_answers(environment):
    return subprocess.run(["wayland-info"], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          timeout=TIMEOUT).returncode == 0


def session_wayland():
    environment = environment_with(DISPLAY=None, WAYLAND_DEBUG="client")
    focus_compositor()
    with tempfile.TemporaryFile("w+") as protocol:
        window = Window("sk_SK.UTF-8", environment, stderr=protocol)
        check("the window shows on Wayland", window.frame.name == "Form1")

        # Keys go to the window the compositor has activated, and there to the focused box.
        wait_for("the window to be active", lambda: window.frame.getState().contains(pyatspi.STATE_ACTIVE))
        wait_for("the box to have the focus", lambda: window.edit.getState().contains(pyatspi.STATE_FOCUSED))
        keys("8", "Tab", "space")
        shown = window.await_result("6")
        check("8 kg raw gives 6 kg cooked", shown == "6", shown)

        keys("shift+Tab", "ctrl+a", "a", "b", "c", "Tab", "space")
        box = window.error_box()
        check("the error box opens", role(box) in ("dialog", "alert"), role(box))
        check("the error box offers Cancel, as a Slovak desktop names it", any(role(n) == "push button" and n.name == "Zrušiť" for n in descendants(box)))
        keys("Escape")
        code = window.exit_code()
        check("Esc ends the program with 0", code == 0, code)

        protocol.seek(0)
        requests = protocol.read()
        # Debian 12's libwayland writes "xdg_toplevel@25.", Debian 13's "xdg_toplevel#25.".
        app_ids = re.findall(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', requests)
        check("the window's app_id is the menu entry's name", app_ids and set(app_ids) == {DESKTOP_ENTRY}, app_ids)


def session_compositor_lost():
    """A compositor of its own, on weston's headless backend, ended while the error box is open."""
    environment = environment_with(DISPLAY=None, WAYLAND_DISPLAY="kuchtiklo-lost")
    compositor = subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-pixman", "--socket=kuchtiklo-lost", "--idle-time=0"],
                                  env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with tempfile.TemporaryFile("w+") as errors:
        try:
            wait_for("the compositor", lambda: compositor_answers(environment))
            window = Window("sk_SK.UTF-8", environment, stderr=errors)
            window.edit.queryEditableText().setTextContents("abc")
            window.button.queryAction().doAction(0)
            window.error_box()
        finally:
            compositor.kill()
            compositor.wait(timeout=TIMEOUT)
        code = window.exit_code()
        errors.seek(0)
        said = errors.read()
    check("losing the compositor ends with exit code 1, no crash", code == 1, code)
    check("and says so", "The Wayland connection broke" in said, said)


run([session_wayland, session_compositor_lost])
