#!/usr/bin/python3
"""Sits the evaluation from outside, as a screen reader meets it over AT-SPI.

Run it while the program is running on an accessibility bus (its window just
shown, the instructions box still open, nothing else done to it), started
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 unless the desktop has a screen reader
switched on, and a window manager that gives the window focus. It presses
keys the way a blind pupil would, listens to the events the program sends
(focus, caret, names, showing) and checks the passage, the result and the
verdicts. It prints, step by step, what the events would have a screen
reader say, and exits 1 if a check failed, 2 if the program was not found.

    atspi_sitting.py [APP_NAME]        (default: evaluacion-historia)

Needs python3-pyatspi, and an X server with XTEST for the keys.
"""
import sys

import pyatspi
from gi.repository import GLib

APP_NAME = sys.argv[1] if len(sys.argv) > 1 else "evaluacion-historia"
STEP_MS = 250  # time for the program's events to come in after a key
SHIFT, CONTROL = 1, 4  # X modifier masks

heard = []  # (kind, accessible, detail) as the events came
failures = []
said = []  # the transcript


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def on_event(event):
    kind = event.type
    if kind.startswith("object:state-changed:focused") and event.detail1 == 1:
        heard.append(("focus", event.source, None))
    elif kind.startswith("object:text-caret-moved"):
        heard.append(("caret", event.source, event.detail1))
    elif kind.startswith("object:property-change:accessible-name"):
        heard.append(("name", event.source, event.source.name))
    elif kind.startswith("object:announcement"):
        heard.append(("announcement", event.source, event.any_data))


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == APP_NAME:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def named(app, role, name):
    for node in walk(app):
        if node.getRole() == role and node.name == name:
            return node
    return None


def line_at_caret(node):
    text = node.queryText()
    line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line[0].rstrip("\n")


def word_at_caret(node):
    text = node.queryText()
    return text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_WORD_START)[0]


def speech(node):
    """Roughly what Orca says when focus lands on node."""
    parts = [node.name, node.getLocalizedRoleName()]
    state = node.getState()
    if node.getRole() == pyatspi.ROLE_RADIO_BUTTON:
        parts.append("seleccionado" if state.contains(pyatspi.STATE_CHECKED) else "no seleccionado")
    if state.contains(pyatspi.STATE_SENSITIVE) is False:
        parts.append("no disponible")
    if node.description:
        parts.append(node.description)
    if node.getRole() == pyatspi.ROLE_TEXT:
        parts.append(line_at_caret(node))
    return ", ".join(p for p in parts if p)


def say(step, text):
    said.append((step, text))
    print(f"[{step}] {text}")


def key(keysym, modifiers=0):
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_UNLOCKMODIFIERS)


KEYS = {
    "Tab": 0xFF09,
    "Return": 0xFF0D,
    "Escape": 0xFF1B,
    "space": 0x20,
    "Left": 0xFF51,
    "Right": 0xFF53,
    "Down": 0xFF54,
}


def focused(app):
    """Where focus is: as the last focus event said, else as the tree says."""
    for kind, node, _ in reversed(heard):
        if kind == "focus":
            return node
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_FRAME:
            return node
    return None


def tab_until(app, wanted):
    """Tab, at most 30 times, until the focus is on what is wanted."""
    for _ in range(30):
        node = focused(app)
        if node is not None and wanted(node):
            return
        key(KEYS["Tab"])
        yield


def sitting(app):
    """The steps, each yielding to let the events come in."""
    # The instructions box, read whole, then closed with Enter.
    box = next((n for n in app if n is not None and n.getRole() == pyatspi.ROLE_ALERT), None)
    check(box is not None, "the instructions box is there")
    if box is not None:
        say("start", ", ".join(n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_LABEL and n.name))
    key(KEYS["Return"])
    yield
    yield
    first = focused(app)
    check(first is not None and first.name == "TEXTO 1", "focus lands on TEXTO 1")
    if first is None:
        return
    page1 = first.parent
    check(page1.getRole() == pyatspi.ROLE_PANEL and page1.name.startswith(
        "EVALUACION DE LA UNIDAD DE HISTORIA. Para responder"), "the first page is named")
    say("start", f"{page1.name}, {page1.getLocalizedRoleName()}; {speech(first)}")

    # A passage: opened into, read line by line and word by word, left with Escape.
    del heard[:]
    key(KEYS["space"])
    yield
    focus = [node for kind, node, _ in heard if kind == "focus"]
    check(len(focus) == 1 and focus[0].getRole() == pyatspi.ROLE_TEXT, "Space moves focus into the passage")
    if focus and focus[-1].getRole() == pyatspi.ROLE_TEXT:
        passage = focus[-1]
        check(passage.name.startswith("TEXTO PARA RESPONDER LAS PREGUNTAS 1-3"), "the passage is named by its heading")
        check(passage.getState().contains(pyatspi.STATE_READ_ONLY) or not passage.getState().contains(pyatspi.STATE_EDITABLE),
              "the passage is read-only")
        say("Space on TEXTO 1", speech(passage))
        for step in range(3):
            del heard[:]
            key(KEYS["Down"])
            yield
            carets = [detail for kind, node, detail in heard if kind == "caret"]
            check(carets and carets[-1] == passage.queryText().caretOffset, "Down moves the caret and says so")
            say("Down", line_at_caret(passage))
        for arrow in ("Right", "Right", "Left"):
            del heard[:]
            key(KEYS[arrow], CONTROL)
            yield
            carets = [detail for kind, node, detail in heard if kind == "caret"]
            check(bool(carets), f"Ctrl+{arrow} moves the caret by a word")
            say(f"Ctrl+{arrow}", word_at_caret(passage))
        del heard[:]
        key(KEYS["Escape"])
        yield
        focus = [node for kind, node, _ in heard if kind == "focus"]
        check(len(focus) == 1 and focus[0].name == "TEXTO 1", "Escape goes back to TEXTO 1")
        if focus:
            say("Escape", speech(focus[-1]))

    # Question 1 answered with its first choice, then on to the page's last stop.
    key(KEYS["Tab"])
    yield
    yield from tab_until(app, lambda node: node.getRole() == pyatspi.ROLE_RADIO_BUTTON)
    node = focused(app)
    check(node is not None and node.getRole() == pyatspi.ROLE_RADIO_BUTTON, "Tab reaches question 1")
    if node is not None:
        say("Tab", f"{node.parent.name}, {speech(node)}")
    key(KEYS["space"])
    yield
    yield from tab_until(app, lambda node: node.name.startswith("CLICK AQU"))

    # The continuation page: named on arrival; the first page is no longer showing.
    del heard[:]
    key(KEYS["space"])
    yield
    yield
    node = focused(app)
    check(node is not None and node.name == "TEXTO 4", "the continuation page starts at TEXTO 4")
    if node is None:
        return
    page2 = node.parent
    check(page2.name.startswith("CONTINUACIÓN. Recuerda responder"), "the continuation page is named")
    say("Space on CONTINUAR", f"{page2.name}, {page2.getLocalizedRoleName()}; {speech(node)}")
    leaking = [n.name for n in walk(page1) if showing(n)]
    check(not leaking, f"nothing of the first page is showing behind the second: {leaking[:5]}")

    # Grading: the result is heard at once.
    yield from tab_until(app, lambda node: node.name == "CALIFICAR")
    del heard[:]
    key(KEYS["Return"])
    yield
    yield
    focus = [node for kind, node, _ in heard if kind == "focus"]
    check(len(focus) == 1 and focus[0].getRole() == pyatspi.ROLE_LABEL, "grading moves focus to the result, once")
    if focus:
        result = focus[-1]
        say("Enter on CALIFICAR", speech(result))
        for part in ("Respuestas correctas: ", "Respuestas incorrectas: ", " de 20", "Porcentaje: ", " %"):
            check(part in result.name, f"the result says {part!r}")
        for label in ("Respuestas correctas: ", "Respuestas incorrectas: ", "Porcentaje: "):
            boxes = [n for n in walk(page2) if n.name.startswith(label) and n.name != result.name and showing(n)]
            check(len(boxes) == 1, f"one result is named {label!r} with its value")
            for box in boxes:
                value = box.queryText().getText(0, -1)
                check(box.name == label + value, f"{box.name!r} reads in place as {value!r}")
    announcements = [detail for kind, _, detail in heard if kind == "announcement"]
    if announcements:
        say("announced", " / ".join(announcements))

    # Every verdict: Tab goes round each page; each question is heard with it.
    # The continuation page first, then, through VOLVER, the first page.
    for page, last in ((page2, "VOLVER"), (page1, "CLICK AQUÍ PARA CONTINUAR CON LA EVALUACIÓN")):
        verdicts = []
        for _ in range(30):
            del heard[:]
            key(KEYS["Tab"])
            yield
            node = focused(app)
            if node is None:
                continue
            if node.getRole() == pyatspi.ROLE_PANEL and node.description in ("Correcta", "Incorrecta"):
                verdicts.append(node)
                say("Tab", speech(node))
                marks = [m.name for m in node if m is not None and m.getRole() == pyatspi.ROLE_LABEL
                         and showing(m) and m.name in ("Correcta", "Incorrecta")]
                check(marks == [node.description], f"the mark of {node.name!r} reads as its word")
                choices = [c for c in node if c is not None and c.getRole() == pyatspi.ROLE_RADIO_BUTTON]
                check(all(not c.getState().contains(pyatspi.STATE_SENSITIVE) and
                          not c.getState().contains(pyatspi.STATE_CHECKED) for c in choices),
                      f"the choices of {node.name!r} are locked and clear")
            elif node.name == last:
                break
        check(len(verdicts) == 10, f"Tab reaches the ten questions of {page.name[:24]!r} ({len(verdicts)})")
        if page is page2:
            del heard[:]
            key(KEYS["space"])
            yield
            yield
            node = focused(app)
            check(node is not None and node.name == "TEXTO 1", "VOLVER goes back to TEXTO 1")
            if node is not None:
                say("Space on VOLVER", f"{node.parent.name}, {node.parent.getLocalizedRoleName()}; {speech(node)}")
            leaking = [n.name for n in walk(page2) if showing(n)]
            check(not leaking, f"nothing of the second page is showing behind the first: {leaking[:5]}")


def main():
    app = find_app()
    if app is None:
        print(f"no application {APP_NAME!r} on the accessibility bus")
        return 2
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:focused", "object:text-caret-moved",
        "object:property-change:accessible-name", "object:announcement")
    steps = sitting(app)

    def advance():
        try:
            next(steps)
            return True
        except StopIteration:
            pyatspi.Registry.stop()
            return False
        except Exception as error:  # a vanished object or a dead program
            failures.append(repr(error))
            print("FAIL:", repr(error))
            pyatspi.Registry.stop()
            return False

    GLib.timeout_add(STEP_MS, advance)
    pyatspi.Registry.start()
    print(f"{len(failures)} failed" if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
