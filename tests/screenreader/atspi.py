# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader reaches of a running program through AT-SPI: finding
# its windows and controls, their names, roles and states, and pressing keys
# as the user does (through the registry, on the X server the program uses).
import time

import pyatspi
from gi.repository import GLib

# A step that has not come about after this many seconds never will.
PATIENCE = 20

# Key codes of the X server's default keymap.
KEYCODES = {
    "Escape": 9, "1": 10, "2": 11, "3": 12, "4": 13, "5": 14, "6": 15, "7": 16, "8": 17, "9": 18, "0": 19,
    "Tab": 23, "Return": 36, "Control": 37, "Shift": 50, "c": 54, "Alt": 64, "space": 65, "F1": 67,
    "F10": 76, "Home": 110, "Up": 111, "Left": 113, "Right": 114, "End": 115, "Down": 116,
}


class Failures:
    """Checks that do not stop the walk; the walk fails at its end if any did."""

    def __init__(self):
        self.messages = []

    def check(self, ok, message):
        if not ok:
            self.messages.append(message)
            print("FAIL: " + message, flush=True)
        return ok

    def equal(self, got, expected, what):
        return self.check(got == expected, f"{what}: {got!r}, expected {expected!r}")


def until(condition, what):
    """The first true value of condition(), asked again and again; an
    AssertionError naming what was awaited when it never comes."""
    deadline = time.monotonic() + PATIENCE
    while True:
        try:
            value = condition()
        except Exception:   # the tree changes under the question
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("never came: " + what)
        time.sleep(0.05)
        pump()


def press(*keys):
    """One key, with the modifiers before it held down: press("Shift", "Tab")."""
    *modifiers, key = keys
    registry = pyatspi.Registry
    for m in modifiers:
        registry.generateKeyboardEvent(KEYCODES[m], None, pyatspi.KEY_PRESS)
    registry.generateKeyboardEvent(KEYCODES[key], None, pyatspi.KEY_PRESSRELEASE)
    for m in reversed(modifiers):
        registry.generateKeyboardEvent(KEYCODES[m], None, pyatspi.KEY_RELEASE)
    time.sleep(0.15)
    pump()


def type_text(text):
    for ch in text:
        press(ch)


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def role(acc):
    return acc.getRoleName()


def application(name):
    def found():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        return None
    return until(found, "the application " + name + " on the accessibility bus")


def showing_window(app, name=None, roles=("frame", "dialog", "alert")):
    """The showing top-level window of one of roles, named name if given."""
    def found():
        for w in app:
            if w is not None and role(w) in roles and "showing" in states(w) \
                    and (name is None or w.name == name):
                return w
        return None
    return until(found, f"a showing window {name or roles}")


def descendants(root):
    """Every accessible under root, depth first."""
    out = []
    stack = [root]
    while stack:
        acc = stack.pop()
        out.append(acc)
        children = [c for c in acc if c is not None]
        stack.extend(reversed(children))
    return out


def find(root, name=None, role_name=None, where=None):
    """The first descendant with that name and role; None when there is none."""
    for acc in descendants(root):
        if (name is None or acc.name == name) and (role_name is None or role(acc) == role_name) \
                and (where is None or where(acc)):
            return acc
    return None


def find_all(root, name=None, role_name=None):
    return [a for a in descendants(root)
            if (name is None or a.name == name) and (role_name is None or role(a) == role_name)]


def focused(root):
    """The focused control under root, or None."""
    return find(root, where=lambda a: "focused" in states(a) and role(a) not in ("frame", "dialog", "alert"))


def wait_focus(root, name, what=None):
    try:
        return until(lambda: (lambda f: f if f is not None and f.name == name else None)(focused(root)),
                     what or f"the focus on {name!r}")
    except AssertionError as e:
        now = focused(root)
        raise AssertionError(f"{e} (the focus is on {now.name if now else None!r} in {root.name!r})")


def pump():
    """Lets the events that have come in reach the listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


class Heard:
    """What a screen reader speaks, after the events it follows (as Orca
    does): a control that gets the focus, with its name, value and
    description; a change of the focused control's name, description,
    value or chosen item; the line the caret moves to in focused text; an
    alert that appears. Each utterance is kept in
    order; mark() and since() read what was said after a step."""

    def __init__(self):
        self.said = []
        self.focus = None
        pyatspi.Registry.registerEventListener(
            self.event, "object:state-changed:focused", "object:property-change:accessible-description",
            "object:property-change:accessible-name", "object:property-change:accessible-value",
            "object:selection-changed", "object:state-changed:showing", "object:text-caret-moved")

    @staticmethod
    def value(acc):
        try:
            if role(acc) == "combo box":
                return acc.queryText().getText(0, -1)
            if role(acc) == "slider":
                return str(int(acc.queryValue().currentValue))
        except NotImplementedError:
            pass
        return ""

    def say(self, text):
        if text:
            self.said.append(text)
            print("  heard: " + text, flush=True)

    def event(self, e):
        try:
            source = e.source
            kind = e.type
            if kind.startswith("object:state-changed:focused"):
                if e.detail1:
                    self.focus = source
                    self.say(", ".join(t for t in (source.name, self.value(source), source.description) if t))
            elif kind.startswith("object:state-changed:showing"):
                if e.detail1 and role(source) == "alert":
                    self.say(source.description)
            elif source == self.focus:
                if kind.startswith("object:text-caret-moved"):   # the line the caret is on
                    text = source.queryText()
                    self.say(text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0].strip())
                elif kind.endswith("accessible-description"):
                    self.say(source.description)
                elif kind.endswith("accessible-name"):
                    self.say(source.name)
                else:   # a value or a chosen item: the value is spoken
                    self.say(self.value(source))
        except Exception:   # the tree changes under the question
            pass

    def mark(self):
        pump()
        return len(self.said)

    def since(self, mark):
        pump()
        return self.said[mark:]
