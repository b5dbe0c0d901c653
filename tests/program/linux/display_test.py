"""The real project1 and its display: none to be had at start, one that goes away under it, and
Qt's own command-line options choosing one. Each ends with a clear line, never a crash."""

import os
import pathlib
import socket
import subprocess
import tempfile

from Xlib import display

from harness import TIMEOUT, PROGRAM, Window, check, environment_with, run, wait_for

DESKTOP_ENTRY = pathlib.Path(__file__).resolve().parents[3] / "resources" / "sk.kuchtiklo.Kuchtiklo.desktop"


def desktop_environment(**changes):
    """The caller's environment as an X11 desktop session gives it, with `changes`; None removes."""
    return environment_with(**{"QT_QPA_PLATFORM": None, "WAYLAND_DISPLAY": None, **changes})


def unused_x_displays(count):
    """`count` X display names nobody serves."""
    free = [f":{number}" for number in range(90, 200)
            if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock")]
    if len(free) < count:
        raise RuntimeError("no free X display numbers")
    return free[:count]


class PrivateXServer:
    """An X server of its own, to be taken away under the program."""

    def __init__(self, window_manager=None):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                       pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            self.name = ":" + answer.readline().strip()
        self.manager = None
        if window_manager:
            self.manager = subprocess.Popen([window_manager], env=dict(os.environ, DISPLAY=self.name),
                                            stderr=subprocess.DEVNULL)
            connection = display.Display(self.name)
            check_atom = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
            wait_for(f"{window_manager} to manage the screen",
                     lambda: connection.screen().root.get_full_property(check_atom, 0) is not None)
            connection.close()

    def kill(self):
        self.server.kill()
        self.server.wait(timeout=TIMEOUT)
        if self.manager:
            try:
                self.manager.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.manager.kill()


def session_no_display_at_start():
    runtime = tempfile.TemporaryDirectory()
    dead_socket = socket.socket(socket.AF_UNIX)
    dead_socket.bind(os.path.join(runtime.name, "kuchtiklo-dead"))
    dead_socket.close()  # the file stays, nobody answers on it
    absent, other_absent = unused_x_displays(2)
    tried = "project1: No display could be opened; tried "
    cases = [
        ("no display at all", dict(DISPLAY=None), [], tried + "the X11 display (DISPLAY is not set)."),
        ("an X display with no server", dict(DISPLAY=absent), [], tried + f'the X11 display "{absent}".'),
        # Qt tries Wayland first where a session names it, then X11.
        ("a dead Wayland socket", dict(DISPLAY=None, WAYLAND_DISPLAY="kuchtiklo-dead"), [],
         tried + 'the Wayland display "kuchtiklo-dead" and the X11 display (DISPLAY is not set).'),
        ("Wayland chosen on the command line", dict(WAYLAND_DISPLAY="kuchtiklo-dead"), ["-platform", "wayland"],
         tried + 'the Wayland display "kuchtiklo-dead".'),
        ("an X display named on the command line", dict(DISPLAY=absent), ["-display", other_absent],
         tried + f'the X11 display "{other_absent}".'),
        # No platform at all: Qt's own reason, still in one line.
        ("an empty platform on the command line", dict(DISPLAY=None), ["-platform", ""], "project1: This application"),
    ]
    for name, changes, arguments, said in cases:
        environment = desktop_environment(XDG_RUNTIME_DIR=runtime.name, **changes)
        try:
            ended = subprocess.run([PROGRAM, *arguments], env=environment, capture_output=True, text=True, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            check(f"{name}: the program ends", False, "still running")
            continue
        lines = ended.stderr.splitlines()
        check(f"{name}: exit code 1, no abort", ended.returncode == 1, ended.returncode)
        check(f"{name}: one line says why", len(lines) == 1 and lines[0].startswith(said), ended.stderr)
    runtime.cleanup()


def session_display_lost():
    cases = [
        ("the window alone", None, False),
        ("the error box open", None, True),
        ("the error box open under openbox", "openbox", True),
    ]
    for name, window_manager, with_box in cases:
        server = PrivateXServer(window_manager)
        with tempfile.TemporaryFile("w+") as errors:
            try:
                window = Window("sk_SK.UTF-8", desktop_environment(DISPLAY=server.name), stderr=errors)
                if with_box:
                    window.edit.queryEditableText().setTextContents("abc")
                    window.button.queryAction().doAction(0)
                    window.error_box()
            finally:
                server.kill()
            code = window.exit_code()
            errors.seek(0)
            said = errors.read()
        check(f"{name}: losing the display ends with exit code 1, no crash", code == 1, code)
        check(f"{name}: and says so", f'project1: Lost the connection to the X11 display "{server.name}".' in said, said)


def session_command_line():
    # No DISPLAY: only Qt's -display option can bring the window up.
    window = Window("sk_SK.UTF-8", desktop_environment(DISPLAY=None), ["-display", os.environ["DISPLAY"]])
    check("Qt's -display option reaches the application", window.frame.name == "Form1")
    connection = display.Display()
    found = subprocess.run(["xdotool", "search", "--pid", str(window.process.pid), "--name", "Form1"],
                           capture_output=True, text=True, check=True, timeout=TIMEOUT).stdout.split()
    wm_class = connection.create_resource_object("window", int(found[0])).get_wm_class()
    connection.close()
    startup_class = next(line.split("=", 1)[1] for line in DESKTOP_ENTRY.read_text().splitlines()
                         if line.startswith("StartupWMClass="))
    check("WM_CLASS matches the menu entry's StartupWMClass", wm_class is not None and startup_class in wm_class, wm_class)
    window.close()
    code = window.exit_code()
    check("closing the window exits with 0", code == 0, code)


run([session_no_display_at_start, session_display_lost, session_command_line])
