"""Input nobody should type, through the real window: the program must neither crash nor hang,
must keep the result it showed, and must quote the text in its error box."""

import time
import unicodedata

from harness import Window, box_text, check, run, wait_for

ELLIPSIS = "\u2026"


def error_line(typed):
    return f'"{typed}" is an invalid integer.'


def visible(text):
    """`text` without control characters, which the accessibility tree may or may not pass on."""
    return "".join(c for c in text if unicodedata.category(c) != "Cc")


def quoted(box_first_line, typed):
    """Whether the box quotes `typed` whole, or shortened in its middle with an ellipsis."""
    box_first_line, typed = visible(box_first_line), visible(typed)
    if box_first_line == error_line(typed):
        return True
    head, ellipsis, tail = box_first_line.partition(ELLIPSIS)
    return bool(ellipsis) and error_line(typed).startswith(head) and error_line(typed).endswith(tail)


def session_hostile_input():
    window = Window("sk_SK.UTF-8")
    window.type("10")
    window.press()
    wait_for("the first result", lambda: window.result() == "7,5")

    cases = [
        ("a pasted megabyte of digits", b"7" * (1 << 20)),
        ("control characters", b"1\x01\x02\x1b2\x7f3"),
        ("invalid UTF-8", b"1\xff\xfe\xc3(2"),
        ("right-to-left marks", "\u200f10\u200e".encode()),
        ("a 256-byte number", b"0" * 255 + b"1"),
    ]
    for name, data in cases:
        typed = window.paste(data)
        if data.isdigit():
            check(f"{name}: the box takes it whole, with no length limit", typed == data.decode(), len(typed))
        started = time.monotonic()
        window.press()
        box = window.error_box()
        print(f"  {name}: {len(typed.encode())} bytes in the box, error shown after "
              f"{(time.monotonic() - started) * 1000:.0f} ms", flush=True)
        first_line = box_text(box).split("\n")[0]
        check(f"{name}: the error box quotes the text", quoted(first_line, typed), repr(first_line[:200]) + " for " + repr(typed[:200]))
        window.answer(box, "OK")
        window.await_box_closed()
        check(f"{name}: the previous result stays", window.result() == "7,5", window.result())

    window.paste(b"0" * 254 + b"8")
    window.press()
    shown = window.await_result("6")
    check("a 255-byte number is still read", shown == "6", shown)

    window.close()
    code = window.exit_code()
    check("after all that the window closes with 0", code == 0, code)


run([session_hostile_input])
