# SPDX-License-Identifier: GPL-3.0-or-later
# The whole lab by keyboard, as a blind student does it, with the program's
# accessibility tree read as a screen reader gets it after each step:
# introduction → quiz (a failed score, the refusal of a second try; then,
# the program started again, the right answers) → oscilloscope (an f1 refused, test points 1 to 5 by arrows) → level meter (a
# reading, the menu by F10) → About → help. Started by run.sh inside a D-Bus
# session of its own; starts the program and ends it by its process id.
#   walk.py PROGRAM WORKDIR
import os
import re
import subprocess
import sys

import pyatspi

from atspi import (Failures, Heard, application, descendants, find, focused, press, role, showing_window,
                   states, type_text, until, wait_focus)

INTRO = "Лабораторная работа № 2"
QUIZ = "Лабораторная работа №  2"
SCOPE = "Лабораторная работа № 2"
METER = "Лабораторная работа №2"
FIRST_QUESTION = " Какая частота дискретизации сигналов канала тональной частоты используется в Лорвен?"

f = Failures()
heard = None   # what the screen reader speaks, from the program's events (main)


def hears(mark, pattern, what):
    """Whether something spoken since mark matches pattern; a failed check if not."""
    try:
        return until(lambda: next((t for t in heard.since(mark) if re.search(pattern, t)), None), what)
    except AssertionError:
        f.check(False, f"{what}: not heard; heard {heard.since(mark)!r}")
        return None


def every_control_named(window, what):
    """Every control the student can reach in window is announced by a
    Russian name and a role of its own, not as a blank or a bare filler."""
    for acc in descendants(window):
        st = states(acc)
        if "focusable" not in st or "showing" not in st:
            continue
        f.check(re.search("[А-Яа-яЁё0-9]", acc.name or "") is not None,
                f"{what}: a focusable {role(acc)} is named {acc.name!r}")
        f.check(role(acc) not in ("filler", "unknown", "panel"),
                f"{what}: the control {acc.name!r} has no role of its own ({role(acc)})")


def tab_to(window, name, backwards=False, limit=25):
    """Tab (or Shift+Tab) until name has the focus."""
    for _ in range(limit):
        now = focused(window)
        if now is not None and now.name == name:
            return now
        press(*(("Shift", "Tab") if backwards else ("Tab",)))
    return wait_focus(window, name)


def message(app, text_pattern, what):
    """The message box now showing: its text must be reachable from the
    dialog (its description, and the name of its text field), and it must be
    an alert, which a screen reader speaks whole. Dismissed with Enter."""
    box = showing_window(app, roles=("alert", "dialog"))
    f.equal(role(box), "alert", what + ": the message box's role")
    f.check(re.fullmatch(text_pattern, box.description or ""),
            f"{what}: the box's description {box.description!r} is not the message")
    field = find(box, role_name="text")
    f.check(field is not None and field.name == box.description,
            f"{what}: the text field is not named by the message ({field.name if field else None!r})")
    f.check("showing" in states(find(box, "OK", "push button")), what + ": no OK button")
    said = box.description
    print(f"{what}: the box says {said!r}", flush=True)
    press("Return")
    until(lambda: "showing" not in states(box), what + ": the box closed")
    return said


def introduction(app):
    intro = showing_window(app, INTRO)
    every_control_named(intro, "the introduction")
    # A window manager that started after the window was mapped has not
    # given it the focus: asked for, it does.
    first = find(intro, "Далее", "push button")
    try:
        until(lambda: "focused" in states(first), "")
    except AssertionError:
        first.queryComponent().grabFocus()
    wait_focus(intro, "Далее")
    memo = tab_to(intro, "Краткое описание лабораторной работы")
    f.equal(role(memo), "text", "the introduction's text: role")
    text = memo.queryText()
    # Caret browsing: the arrows move a caret line by line, Shift selects.
    for _ in range(3):
        press("Down")
    f.check(text.caretOffset > 0, "the introduction's caret stays at 0 after Down")
    line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    print(f"introduction: caret at {text.caretOffset}, on the line {line!r}", flush=True)
    press("Shift", "End")
    f.check(text.getNSelections() == 1, "Shift+End selects nothing in the introduction's text")
    tab_to(intro, "Далее", backwards=True)
    press("space")


def quiz(app):
    window = showing_window(app, QUIZ)
    every_control_named(window, "the quiz")
    ticks = until(lambda: find(window, role_name="list"), "the tick list")
    items = {item.name: item for item in ticks}
    f.equal(sorted(items), ["ПФ", "РФ", "ФВЧ", "ФНЧ"], "the tick list's items")
    for item in items.values():
        f.equal(role(item), "check box", f"the tick item {item.name}: role")
    # The hidden panel in the first question's box is neither named nor showing.
    for acc in descendants(window):
        if acc.name == FIRST_QUESTION.strip() or acc.name == FIRST_QUESTION:
            f.check(role(acc) in ("panel",) and len([c for c in acc if c is not None]) > 0,
                    f"a {role(acc)} with no content is named after the first question")
        if role(acc) in ("panel", "filler") and not acc.name and acc.childCount == 0:
            f.check("showing" not in states(acc), "an empty unnamed panel is showing in the quiz")

    # ФНЧ and ПФ ticked by keys; the first question left unanswered: 2 points.
    tab_to(window, ticks.name)
    # Tabbed to, the list is heard last by its current item, not by its name.
    try:
        until(lambda: heard.said and heard.said[-1] in items, "")
    except AssertionError:
        f.check(False, f"the tick list tabbed to: the last heard is {heard.said[-1:]!r}, not an item")
    press("space")
    press("Down")
    press("Down")
    press("space")
    until(lambda: "checked" in states(items["ПФ"]), "ПФ ticked")
    f.check("focused" in states(items["ПФ"]), "ПФ is current in the focused list but not focused")
    f.check("checked" in states(items["ФНЧ"]) and "checked" not in states(items["ФВЧ"]),
            "the ticks' checked states")
    tab_to(window, "Готово")
    f.check("focused" not in states(items["ПФ"]), "ПФ still reports the focus, which is on Готово")
    press("space")
    score = message(app, r"Вы не набрали нужного количества баллов, только 2 из 10 возможных !", "the quiz score")
    for item in items.values():
        f.check("enabled" not in states(item) and "sensitive" not in states(item),
                f"the tick item {item.name} of the disabled list reports itself enabled")
    press("space")
    message(app, r"Для повторного ввода ответов перезапустите программу", "a second try")

    return score, items


def pass_quiz(app):
    """The right answers by keys; the entry message of the oscilloscope."""
    window = showing_window(app, QUIZ)
    ticks = until(lambda: find(window, role_name="list"), "the tick list")
    items = [item for item in ticks]
    wait_focus(window, "3400 Гц")
    press("Down")
    press("Down")
    press("space")
    tab_to(window, ticks.name)
    press("space")
    press("Down")
    press("Down")
    press("space")
    for first, steps in (("Линейные искажения", 0), ("14700 Гц", 3), ("АИМ", 1)):
        tab_to(window, first)
        for _ in range(steps):
            press("Down")
        press("space")
    tab_to(window, "Готово")
    press("space")
    showing_window(app, SCOPE, roles=("frame",))
    entry = message(app, r"Для просмотра осциллограмм введите частоту сигнала.*", "the oscilloscope's entry")
    # The hidden quiz window exposes nothing as showing, its items neither.
    for item in items:
        f.check("showing" not in states(item), f"the hidden quiz's item {item.name} reports showing")
        f.check("focused" not in states(item), f"the hidden quiz's item {item.name} reports the focus")
    return entry


def scope_window(app):
    return until(lambda: next((w for w in app if w is not None and w.name == SCOPE and role(w) == "frame"
                               and "showing" in states(w) and find(w, "Экран осциллографа")), None),
                 "the oscilloscope window")


def choose_line(window, key, spoken=None):
    """Chooses a line by key; spoken, when given, is what must be heard then."""
    line = tab_to(window, "Тип линии", backwards=True)
    f.equal(role(line), "combo box", "the line list: role")
    mark = heard.mark()
    press(key)
    if spoken:
        hears(mark, spoken, "the line chosen")
    return line


def oscilloscope(app):
    window = scope_window(app)
    every_control_named(window, "the oscilloscope")
    wait_focus(window, "Далее")
    tab_to(window, "Частота сигнала канала 1, Гц")
    type_text("5000")
    choose_line(window, "End")
    refusal = message(app, r"Частота сигнала выходит за пределы диапазона КТЧ.*", "an f1 refused")
    wait_focus(window, "Частота сигнала канала 1, Гц")
    type_text("1000")
    line = choose_line(window, "Home", r"Идеальная")
    f.equal(line.name, "Тип линии", "the line list's name after a choice")
    items = [c for c in line[0]] if line.childCount else []
    names = [i.name for i in items]
    f.equal(names, ["Идеальная", "Линейные искажения", "Нелинейные искажения", "не выбрана"],
            "the line list's items as spoken")
    chosen = [i.name for i in items if "selected" in states(i)]
    f.equal(chosen, ["Идеальная"], "the line list's chosen item")

    # Test points by arrows, in their numbers' order.
    screen = find(window, "Экран осциллографа")
    tab_to(window, "Контрольная точка 15", backwards=True)
    press("Home")
    wait_focus(window, "Контрольная точка 1", "Home to test point 1")
    press("space")
    until(lambda: (find(window, "Контрольная точка 1").description or "").startswith("КТ 1: "),
          "test point 1 described")
    for point in range(2, 6):
        press("Down")
        wait_focus(window, f"Контрольная точка {point}", f"Down to test point {point}")
    point5 = find(window, "Контрольная точка 5")
    said = until(lambda: point5.description if point5.description.startswith("КТ 5: ") else None,
                 "test point 5 described")
    f.check(re.fullmatch(r"КТ 5: импульсы высотой от 0[.,]00 до 2[.,]00 В, шириной 12[.,]5 мкс, через 125 мкс, "
                         r"огибающая с периодом 1000 мкс; линия идеальная, приём синфазный; "
                         r"1 дел = 0[.,]2 В, 125 мкс", said), "test point 5's description: " + said)
    f.equal(screen.description, said, "the screen's description at test point 5")
    f.check(not find(window, "Контрольная точка 4").description.startswith("КТ"),
            "test point 4 still describes a trace it no longer shows")
    press("Up")
    wait_focus(window, "Контрольная точка 4", "Up from 5 to 4")
    press("End")
    wait_focus(window, "Контрольная точка 15", "End to test point 15")

    # A scale heard with what it means, both ways back.
    tab_to(window, "Масштаб по вертикали")
    mark = heard.mark()
    press("Down")
    hears(mark, r"^1 дел = 0[.,]133 В", "the vertical scale moved")
    press("Up")
    tab_to(window, "Масштаб по горизонтали")
    mark = heard.mark()
    press("Right")
    hears(mark, r"^1 дел = 62[.,]5 мкс", "the horizontal scale moved")
    press("Left")
    measuring_cursor(window)
    press("Return")
    return refusal, said


def to_point(window, n):
    """Test point n chosen by keys from wherever the focus is in the window."""
    for _ in range(30):
        now = focused(window)
        if now is not None and (now.name or "").startswith("Контрольная точка"):
            break
        press("Shift", "Tab")
    press("Home")
    for _ in range(n - 1):
        press("Down")
    wait_focus(window, f"Контрольная точка {n}")
    press("space")


def cursor_says(key, pattern, what, *modifiers):
    mark = heard.mark()
    press(*modifiers, key)
    return hears(mark, pattern, what)


def measuring_cursor(window):
    """The screen's cursor on three traces: a pulse train, a filter's output
    and a flat line; Δt between two maxima gives f1 back."""
    to_point(window, 4)
    tab_to(window, "Экран осциллографа")
    cursor_says("Right", r"^t = 6[.,]25 мкс, U = 1[.,]00 В$", "the cursor on the sync pulses")
    cursor_says("Right", r"^t = 12[.,]5 мкс, U = 0[.,]00 В$", "the cursor after a sync pulse", "Control")

    to_point(window, 13)
    tab_to(window, "Экран осциллографа")
    cursor_says("Home", r"^t = 0 мкс, U = ", "the cursor at the screen's start")
    cursor_says("Up", r"^t = \d+ мкс, U = 0[.,]80 В$", "the cursor on a maximum of channel 1's output")
    press("space")
    said = cursor_says("Up", r"1/Δt = [\d.,]+ Гц$", "the cursor's frequency between two maxima")
    if said:
        hz = float(re.search(r"1/Δt = ([\d.,]+) Гц", said).group(1).replace(",", "."))
        # One sample either way: 1000 Hz ± 1000² × 6,25 µs.
        f.check(abs(hz - 1000) <= 6.25, f"1/Δt between two maxima gives {hz} Hz, not f1 = 1000 Hz")

    # Out of phase, channel 3's output is a straight line.
    tab_to(window, "Синфазная работа", backwards=True)
    press("space")
    to_point(window, 15)
    tab_to(window, "Экран осциллографа")
    press("Home")   # the cursors stay where they stood on the trace before
    cursor_says("Right", r"^t = 6[.,]25 мкс, U = 0[.,]40 В", "the cursor on a flat trace")
    tab_to(window, "Синфазная работа", backwards=True)
    press("space")


def level_meter(app):
    window = showing_window(app, METER)
    every_control_named(window, "the level meter")
    wait_focus(window, "Выход")
    tab_to(window, "Сигнал f2")
    press("space")
    line = choose_line(window, "Home", r"^Показание -18[.,]25 dB; линия идеальная, приём синфазный, включены f2")
    f.equal(line.name, "Тип линии", "the level meter's line list: name")
    field = find(window, "Показание измерителя уровня")
    reading = until(lambda: field.queryText().getText(0, -1) or None, "a level reading")
    f.check(re.fullmatch(r"-18[.,]25 dB", reading), "the level reading: " + reading)
    f.check("read only" in states(field) and "editable" not in states(field),
            f"the reading field's states: {sorted(states(field))}")
    print(f"level meter: the reading field says {reading!r}", flush=True)
    # A switch changed after the reading: the reading is said to be stale.
    tab_to(window, "Сигнал f1")
    mark = heard.mark()
    press("space")
    hears(mark, r"Переключатели изменены после измерения", "a switch changed after the reading")
    press("space")
    tab_to(window, "Тип линии")

    # F10 then Enter opens "Файл".
    press("F10")
    file_menu = find(window, "Файл", "menu item")
    popup = file_menu[0]
    press("Return")
    until(lambda: "showing" in states(popup), "the Файл menu open after F10 and Enter")
    press("Escape")
    press("Escape")
    until(lambda: "showing" not in states(popup), "the Файл menu closed")
    return reading, window


def about_and_help(app, meter):
    # "?" → "О программе" by keys.
    wait_focus(meter, "Тип линии")
    mark = heard.mark()
    press("F10")
    press("Right")   # "?" opens with "Справка" highlighted
    press("Down")
    # Nothing of the window behind is heard while its menu is open.
    behind = [t for t in heard.since(mark) if t not in ("Файл", "?", "Справка", "О программе", "Выход")]
    f.check(not behind, f"heard behind the open menu: {behind!r}")
    press("Return")
    about = showing_window(app, "О программе Лорвен", roles=("dialog",))
    f.check("Лорвен" in about.description, "the About box's description: " + about.description)
    every_control_named(about, "the About box")
    wait_focus(about, "ОК")
    press("Return")
    until(lambda: "showing" not in states(about), "the About box closed")

    press("F1")
    viewer = showing_window(app, "Справочная система", roles=("frame", "window", "filler"))
    f.equal(role(viewer), "frame", "the help viewer's role")
    every_control_named(viewer, "the help viewer")
    text = find(viewer, "Текст справки", "text")
    caret = text.queryText()
    until(lambda: "focused" in states(text), "the help text focused")
    press("Down")
    press("Down")
    f.check(caret.caretOffset > 0, "the help text's caret stays at 0 after Down")
    # Heading by heading, and Esc closes the viewer.
    mark = heard.mark()
    press("Control", "Down")
    hears(mark, r"^Содержание$", "the help's next heading")
    mark = heard.mark()
    press("Control", "Down")
    hears(mark, r"^1\. Цель работы$", "the help's heading after the contents")
    press("Escape")
    until(lambda: "showing" not in states(viewer), "the help viewer closed by Esc")


def main():
    global heard
    program, workdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    heard = Heard()
    # A failed quiz cannot be taken again in the same run of the program:
    # the first run fails it, the second passes it and goes on.
    for run in ("fail", "pass"):
        app_process = subprocess.Popen([program], cwd=workdir)
        try:
            app = application("Lorven")
            until(lambda: app.childCount > 0 and "showing" in states(app[0]), "the first window")
            introduction(app)
            if run == "fail":
                score, _ = quiz(app)
                continue
            pass_quiz(app)
            refusal, point5 = oscilloscope(app)
            reading, meter = level_meter(app)
            about_and_help(app, meter)
        finally:
            app_process.terminate()
            app_process.wait()
    if f.messages:
        print(f"{len(f.messages)} check(s) failed", flush=True)
        return 1
    print("the screen reader hears: score " + repr(score) + "; refusal " + repr(refusal)
          + "; test point 5 " + repr(point5) + "; reading " + repr(reading), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
