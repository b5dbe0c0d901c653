"""The real project1 as its user meets it: type, press the button, read the answer, provoke the
error box and answer it, close the window."""

from harness import Heard, Window, box_text, check, descendants, role, run, wait_for, wait_or_tell

def session_ok_then_close():
    window = Window("sk_SK.UTF-8")
    check("starts with an empty box", window.edit.queryText().getText(0, -1) == "")
    check("starts with no result", window.result() == "")
    check("the box is named by its question",
          window.edit.name == "Akú hmotnosť bude mať mäso po uvarení, ak dáme variť … kg surového mäsa?", window.edit.name)
    check("the button is named by its text", window.button.name == "Výsledok", window.button.name)
    check("the box is described by the loss it rests on",
          window.edit.description == "Mäso stratilo varením  25% svojej hmotnosti.", window.edit.description)

    window.type("10")
    check("typing alone computes nothing", window.result() == "")
    heard = Heard()
    window.press()
    shown = wait_for("the result", lambda: window.result() or None)
    check("10 kg raw gives 7,5 kg cooked", shown == "7,5", shown)
    sentence = "Mäso bude mať 7,5 KG"
    wait_or_tell("the result's announcement", lambda: sentence in heard.announcements)
    check("a screen reader is told the result as the whole sentence", heard.announcements == [sentence],
          heard.announcements)
    check("the result label's name follows its text", ("label", "7,5") in heard.name_changes, heard.name_changes)
    window.press()
    try:
        wait_for("the same result's announcement", lambda: len(heard.announcements) == 2)
    except TimeoutError:
        pass
    check("the same result again is told again", heard.announcements == [sentence, sentence], heard.announcements)

    window.type("abc")
    window.press()
    box = window.error_box()
    text = box_text(box)
    check("the error box quotes the input", '"abc" is an invalid integer.' in text, text)
    buttons = {n.name for n in descendants(box) if role(n) == "push button"}
    check("the error box offers OK and Cancel, as a Slovak desktop names them", buttons >= {"OK", "Zrušiť"}, buttons)
    window.answer(box, "OK")
    window.await_box_closed()
    check("an error is told by its box alone", heard.announcements == [sentence, sentence], heard.announcements)
    heard.close()
    check("OK keeps the previous result", window.result() == "7,5", window.result())
    check("OK keeps the typed text", window.edit.queryText().getText(0, -1) == "abc")

    window.type("4")
    window.press()
    shown = window.await_result("3")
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


run([session_ok_then_close, session_cancel])
