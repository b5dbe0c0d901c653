"""The real window on a real X display, as the user sees it: where it lands on the screen, and, with
--contrast, whether its labels stay readable under the desktop's (dark) colours.

    desktop_check.py [--contrast] [--panel HEIGHT] -- COMMAND...

COMMAND starts the program (project1, or wine project1.exe); the display is the caller's, with its
window manager if any. --panel first puts a panel of HEIGHT pixels along the screen's top, which
the window manager keeps free. Prints one line per check and "N passed, M failed"; exits non-zero
on a failure."""

import subprocess
import sys

from Xlib import X, Xatom, display

from checks import check, finish, stop, wait_for, wait_or_tell

DESIGNED = (432, 119)  # the client area's designed top-left corner
GREEN = (192, 220, 192)  # the window's fixed colour
LABEL1 = (48, 128, 351, 24)  # where "Mäso stratilo varením  25% svojej hmotnosti." is drawn
EDIT_INSIDE = (530, 170)  # a point inside the empty input box, clear of its frame and caret


def luminance(rgb):
    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    a, b = sorted((luminance(first), luminance(second)))
    return (b + 0.05) / (a + 0.05)


class Screen:
    def __init__(self):
        self.x = display.Display()
        self.root = self.x.screen().root
        geometry = self.root.get_geometry()
        self.size = (geometry.width, geometry.height)

    def work_area(self):
        """The free area windows belong in: what the window manager announces, else the whole screen."""
        area = self.root.get_full_property(self.x.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL)
        if area is not None and len(area.value) >= 4:
            return tuple(area.value[:4])
        return (0, 0, *self.size)

    def find(self, name):
        """The top-level frame (the window manager's, or the window itself) of the mapped window `name`."""
        def search(window, frame):
            try:
                kids = window.query_tree().children
            except Exception:  # gone meanwhile
                return None
            for child in kids:
                try:
                    attributes = child.get_attributes()
                    title = child.get_wm_name()
                except Exception:
                    continue
                top = frame or child
                if title == name and attributes.map_state == X.IsViewable:
                    return top
                found = search(child, top)
                if found is not None:
                    return found
            return None
        return search(self.root, None)

    def frame_rect(self, frame):
        geometry = frame.get_geometry()
        origin = self.root.translate_coords(frame, 0, 0)
        border = geometry.border_width
        return (origin.x - border, origin.y - border, geometry.width + 2 * border, geometry.height + 2 * border)

    def pixels(self, rect):
        """The screen's pixels in `rect` (clipped to the screen) as {(x, y): (r, g, b)}."""
        x0, y0 = max(rect[0], 0), max(rect[1], 0)
        x1, y1 = min(rect[0] + rect[2], self.size[0]), min(rect[1] + rect[3], self.size[1])
        image = self.root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xFFFFFFFF)
        data, stride = image.data, (x1 - x0) * 4
        return {(x0 + i, y0 + j): (data[j * stride + i * 4 + 2], data[j * stride + i * 4 + 1], data[j * stride + i * 4])
                for j in range(y1 - y0) for i in range(x1 - x0)}

    def client_origin(self, frame_rect):
        """The client area's top-left corner: the first pixel of the green, whose corner holds no control."""
        pixels = self.pixels(frame_rect)
        for y in range(max(frame_rect[1], 0), min(frame_rect[1] + frame_rect[3], self.size[1])):
            row = [x for x in range(max(frame_rect[0], 0), min(frame_rect[0] + frame_rect[2], self.size[0]))
                   if pixels[(x, y)] == GREEN]
            if len(row) >= 100:
                return row[0], y
        return None


def add_panel(screen, height):
    """A dock along the top of the screen reserving `height` pixels, as a desktop's panel does."""
    x = screen.x
    panel = screen.root.create_window(0, 0, screen.size[0], height, 0, X.CopyFromParent)
    panel.change_property(x.intern_atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32, [x.intern_atom("_NET_WM_WINDOW_TYPE_DOCK")])
    panel.change_property(x.intern_atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                          [0, 0, height, 0, 0, 0, 0, 0, 0, screen.size[0] - 1, 0, 0])
    panel.map()
    x.sync()
    wait_for("the window manager to keep the panel free", lambda: screen.work_area()[1] == height)
    return panel


def expected_start(start, length, area_start, area_length):
    """Along one side: where it was if it fits there, else moved the least, else at the area's start."""
    if length > area_length:
        return area_start
    return min(max(start, area_start), area_start + area_length - length)


def placement(screen):
    """The frame's rectangle, where its client area is, and where the frame should be."""
    area = screen.work_area()
    frame_rect = screen.frame_rect(screen.find("Form1"))
    client = screen.client_origin(frame_rect)
    if client is None:
        return frame_rect, None, None, None
    offset = (client[0] - frame_rect[0], client[1] - frame_rect[1])
    designed = (DESIGNED[0] - offset[0], DESIGNED[1] - offset[1])
    want = (expected_start(designed[0], frame_rect[2], area[0], area[2]),
            expected_start(designed[1], frame_rect[3], area[1], area[3]))
    return frame_rect, client, designed, want


def check_placement(screen):
    # The window may be moved once more when its frame becomes known: give it the time to arrive.
    wait_or_tell("the window's place", lambda: (lambda p: p[1] is not None and p[0][:2] == p[3])(placement(screen)),
                 timeout=10)
    frame_rect, client, designed, want = placement(screen)
    area = screen.work_area()
    where = f"screen {screen.size[0]}x{screen.size[1]}, area {area}, frame {frame_rect}, client at {client}"
    print(f"  {where}", flush=True)
    if client is None:
        check("the window's green client area is on screen", False, where)
        return
    if want == designed:
        check("the whole window fits, so it stays where designed", client == DESIGNED, where)
    else:
        check(f"moved the least to fit (frame at {want})", frame_rect[:2] == want, where)
    check("its top-left corner is on the screen", area[0] <= frame_rect[0] < area[0] + area[2]
          and area[1] <= frame_rect[1] < area[1] + area[3], where)
    if frame_rect[2] <= area[2] and frame_rect[3] <= area[3]:
        check("the whole window, frame included, is on the screen",
              frame_rect[0] >= area[0] and frame_rect[1] >= area[1] and frame_rect[0] + frame_rect[2] <= area[0] + area[2]
              and frame_rect[1] + frame_rect[3] <= area[1] + area[3], where)


def check_contrast(screen):
    client = screen.client_origin(screen.frame_rect(screen.find("Form1")))
    if client is None:
        check("the window's green client area is on screen", False)
        return
    inside = screen.pixels((client[0] + EDIT_INSIDE[0], client[1] + EDIT_INSIDE[1], 1, 1))
    box = next(iter(inside.values()))
    # Without a dark theme in force this check would prove nothing.
    check("the desktop's theme is dark: the input box is dark", luminance(box) < 0.2, box)
    label = screen.pixels((client[0] + LABEL1[0], client[1] + LABEL1[1], LABEL1[2], LABEL1[3]))
    best = max(contrast(pixel, GREEN) for pixel in label.values())
    check("the label's text reaches a contrast of 4.5:1 on the green", best >= 4.5, f"best {best:.2f}:1")


def main():
    arguments = sys.argv[1:]
    with_contrast = "--contrast" in arguments
    panel = int(arguments[arguments.index("--panel") + 1]) if "--panel" in arguments else 0
    command = arguments[arguments.index("--") + 1:]
    screen = Screen()
    if panel:
        add_panel(screen, panel)
    process = subprocess.Popen(command)
    try:
        frame = wait_for("the window Form1", lambda: screen.find("Form1"))
        wait_for("the green client area", lambda: screen.client_origin(screen.frame_rect(frame)))
        check_placement(screen)
        if with_contrast:
            check_contrast(screen)
    except Exception as error:
        check("the window shows", False, repr(error))
    finally:
        stop(process)
    finish()


main()
