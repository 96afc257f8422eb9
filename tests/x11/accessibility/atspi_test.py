#!/usr/bin/python3
"""The program as a screen reader and a keyboard user meet it: the real program on Xvfb with
the accessibility bus and at-spi2-core's registry, read through AT-SPI (pyatspi).

- every visible control has a role and a non-empty name;
- the swatch's name changes with the colour under the pointer;
- Copy Value and a menu action are activated through AT-SPI;
- with xdotool key presses only, Tab reaches every control of the main window and of the text
  sample window, and each is operated; the hotkey dialog takes a combination and is confirmed
  with Tab and Enter.

Usage: atspi_test.py TINTOREL_EXECUTABLE"""

import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import Session  # noqa: E402

EXE = sys.argv.pop(1) if len(sys.argv) > 1 else "tintorel"
SESSION = Session()
os.environ.update(SESSION.env)
import pyatspi  # noqa: E402  (reads the bus address from the environment)

# Roles that are containers or decoration rather than controls.
NOT_CONTROLS = {pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW,
                pyatspi.ROLE_APPLICATION, pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_SEPARATOR,
                pyatspi.ROLE_SCROLL_PANE, pyatspi.ROLE_VIEWPORT, pyatspi.ROLE_DIALOG,
                pyatspi.ROLE_GROUPING, pyatspi.ROLE_TOOL_TIP, pyatspi.ROLE_LIST}


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


class Program:
    """The program in a folder of its own (portable: its settings beside it), in English."""

    def __init__(self, settings="[Main]\r\nLanguage=English\r\nAutoSave=0\r\n"):
        self.folder = os.path.join(SESSION.folder, "program")
        os.makedirs(self.folder, exist_ok=True)
        self.exe = os.path.join(self.folder, "tintorel")
        shutil.copy(EXE, self.exe)
        with open(os.path.join(self.folder, "tintorel.ini"), "w", newline="") as f:
            f.write(settings)
        env = dict(SESSION.env, QT_QPA_PLATFORM="xcb")
        self.proc = SESSION.start([self.exe], env=env)
        self.app = None
        SESSION.wait_for(self.found, 30, "the program on the accessibility bus")
        SESSION.wait_for(lambda: self.main() is not None and showing(self.main()), 20,
                         "the main window")
        self.window_id = SESSION.run(["xdotool", "search", "--sync", "--name", "^Tintorel$"]
                                     ).stdout.split()[0]
        SESSION.run(["xdotool", "windowactivate", "--sync", self.window_id], check=False)

    def found(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and "tintorel" in (app.name or "").lower():
                self.app = app
                return True
        return False

    def main(self):
        for i in range(self.app.childCount):
            frame = self.app.getChildAtIndex(i)
            if frame is not None and frame.name == "Tintorel":
                return frame
        return None

    def window(self, title):
        for i in range(self.app.childCount):
            frame = self.app.getChildAtIndex(i)
            if frame is not None and frame.name == title and showing(frame):
                return frame
        return None

    def find(self, condition, root=None):
        for accessible in walk(root or self.main()):
            if condition(accessible):
                return accessible
        return None

    def named(self, name, role=None, root=None):
        return self.find(lambda a: a.name == name and (role is None or a.getRole() == role),
                         root)

    def focused(self, root=None):
        # Qt marks the current row of a list view focused also while the list itself is not:
        # a row counts only when its list has the focus.
        def has_focus(accessible):
            return accessible.getState().contains(pyatspi.STATE_FOCUSED)
        return self.find(lambda a: has_focus(a) and (a.getRole() != pyatspi.ROLE_LIST_ITEM or
                                                     has_focus(a.parent)), root)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(20)


def keys(*names):
    SESSION.run(["xdotool", "key", "--delay", "60"] + list(names))
    time.sleep(0.3)


def clipboard():
    return SESSION.run(["xclip", "-o", "-selection", "clipboard"], check=False).stdout


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


class AccessibilityTest(unittest.TestCase):
    def setUp(self):
        self.program = Program()

    def tearDown(self):
        self.program.close()

    def test_every_visible_control_has_a_role_and_a_name(self):
        main = self.program.main()
        controls = [a for a in walk(main) if showing(a) and a.getRole() not in NOT_CONTROLS]
        self.assertGreater(len(controls), 20)
        unnamed = ["%s (%s)" % (a.getRoleName(), a.getIndexInParent()) for a in controls
                   if not (a.name or "").strip() or a.getRole() == pyatspi.ROLE_UNKNOWN]
        self.assertEqual(unnamed, [])
        roles = {a.getRole() for a in controls}
        for role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_RADIO_BUTTON,
                     pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_IMAGE, pyatspi.ROLE_LIST_ITEM,
                     pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_LINK, pyatspi.ROLE_TEXT):
            self.assertIn(role, roles)

    def test_the_swatch_says_the_colour_under_the_pointer(self):
        program = self.program
        swatch = program.find(lambda a: (a.name or "").startswith("Colour under the pointer:"))
        self.assertIsNotNone(swatch)
        self.assertEqual(swatch.getRole(), pyatspi.ROLE_IMAGE)
        # The root window is black where no window covers it.
        SESSION.run(["xdotool", "mousemove", "1270", "1010"])
        SESSION.wait_for(lambda: swatch.name.endswith(": 000000"), 10, "black under the pointer")
        # The window's own background is not.
        x, y = swatch.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
        SESSION.run(["xdotool", "mousemove", str(x - 5), str(y + 200)])
        SESSION.wait_for(lambda: not swatch.name.endswith(": 000000"), 10, "another colour")

    def test_copy_value_and_a_menu_action_through_atspi(self):
        program = self.program
        # A harmonic cell taken through its action becomes the current colour.
        strip = program.named("Harmonic colours", pyatspi.ROLE_LIST)
        self.assertIsNotNone(strip)
        self.assertEqual(strip.childCount, 12)
        first = strip.getChildAtIndex(0).name
        code = program.named("Colour code")
        strip.queryAction().doAction(strip.queryAction().nActions - 1)
        SESSION.wait_for(lambda: text_of(code) == first, 10, "the cell's code in the code field")
        # Show CSS Code from its menu: the field shows the CSS form.
        css = program.named("Show CSS Code", pyatspi.ROLE_MENU_ITEM)
        self.assertIsNotNone(css)
        action = css.queryAction()
        action.doAction(0)
        SESSION.wait_for(lambda: text_of(code) == "#" + first, 10, "the CSS form")
        copy = program.named("Copy Value", pyatspi.ROLE_PUSH_BUTTON)
        copy.queryAction().doAction(0)
        SESSION.wait_for(lambda: clipboard() == "#" + first, 10, "the code on the clipboard")

    def test_keyboard_alone_reaches_and_operates_every_control(self):
        program = self.program
        main = program.main()
        # Tab round the window, noting where the focus goes.
        reached = []
        for _ in range(20):
            keys("Tab")
            focus = program.focused(main)
            if focus is not None:
                reached.append((focus.getRole(), focus.name))
        names = {name for _, name in reached}
        for expected in ("Colour List", "Colour code", "Copy Value", "Red", "Green", "Blue",
                         "Harmonic colours"):
            self.assertIn(expected, names, reached)
        self.assertTrue(any(name.startswith("Gradient from") for name in names), reached)
        roles = {role for role, _ in reached}
        for role in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LINK,
                     pyatspi.ROLE_COMBO_BOX):
            self.assertIn(role, roles, reached)

        def focus_on(name, role=None):
            for _ in range(20):
                focus = program.focused(main)
                if focus is not None and (focus.name == name if role is None
                                          else focus.getRole() == role):
                    return focus
                keys("Tab")
            self.fail("Tab never reached %s" % (name or role))

        # Two captures with the hotkey, the pointer moved by Ctrl+arrows in between.
        SESSION.run(["xdotool", "mousemove", "1270", "1010"])
        keys("alt+x")
        keys("ctrl+Up", "ctrl+Up", "ctrl+Left")
        keys("alt+x")
        lst = focus_on("Colour List")
        SESSION.wait_for(lambda: lst.childCount >= 2, 10, "two captured colours")
        # A typed code, taken with Enter.
        code = focus_on("Colour code")
        keys("ctrl+a", "0", "0", "F", "F", "0", "0", "Return")
        SESSION.wait_for(lambda: "00FF00" in program.named("Mixed colour: 00FF00").name, 10,
                         "the typed colour mixed")
        # Copy Value with the space bar.
        focus_on("Copy Value")
        keys("space")
        SESSION.wait_for(lambda: clipboard() == "00FF00", 10, "Copy Value")
        # A slider moved with the arrow keys.
        red = focus_on("Red")
        before = red.queryValue().currentValue
        keys("Right", "Right")
        try:
            SESSION.wait_for(lambda: red.queryValue().currentValue == before + 2, 10, "the slider")
        except AssertionError:
            print("DEBUG", before, red.queryValue().currentValue, [a.name for a in walk(main) if a.name and (a.name.startswith("R:") or a.name.startswith("Mixed"))], program.focused(main).name, flush=True)
            raise
        # A harmonic colour walked to and taken with Enter.
        strip = focus_on("Harmonic colours")
        keys("Right", "Right")
        third = strip.getChildAtIndex(2).name
        keys("Return")
        SESSION.wait_for(lambda: text_of(code) == third, 10, "the harmonic colour taken")
        # The notation changed with the arrow keys.
        # The notation box (named by the notation it shows, as Qt names a combo box on Linux).
        focus_on(None, pyatspi.ROLE_COMBO_BOX)
        keys("Down")
        SESSION.wait_for(lambda: text_of(code) != third, 10, "another notation")

        # The text sample window from the Tools menu by its mnemonics; its controls by Tab.
        keys("alt+t", "t")
        SESSION.wait_for(lambda: program.window("Text") is not None, 10, "the text sample")
        sample = program.window("Text")
        # Tab order: font, size, text colour, background colour (combo boxes, each named by
        # what it shows), then Swap and Fix.
        reached = []
        for _ in range(6):
            focus = program.focused(sample)
            self.assertIsNotNone(focus)
            reached.append((focus.getRole(), focus.name))
            keys("Tab")
        self.assertEqual([role for role, _ in reached],
                         [pyatspi.ROLE_COMBO_BOX] * 4 + [pyatspi.ROLE_PUSH_BUTTON] * 2, reached)
        self.assertEqual(reached[1][1], "12")
        self.assertEqual([name for _, name in reached[4:]], ["Swap", "Fix"])
        fore, back = reached[2][1], reached[3][1]
        self.assertNotEqual(fore, back)

        def sample_focus_on(index):
            for _ in range(8):
                focus = program.focused(sample)
                if focus is not None and (focus.getRole(), focus.name) == reached[index]:
                    return focus
                keys("Tab")
            self.fail("Tab never reached %s" % (reached[index],))

        # The size box: Down picks the next size.
        size = sample_focus_on(1)
        keys("Down")
        SESSION.wait_for(lambda: size.name == "14", 10, "a larger size")
        # Swap with the space bar exchanges the two colours.
        reached[1] = (pyatspi.ROLE_COMBO_BOX, "14")
        sample_focus_on(4)
        keys("space")
        combos = [a for a in walk(sample) if a.getRole() == pyatspi.ROLE_COMBO_BOX]
        SESSION.wait_for(lambda: [combos[2].name, combos[3].name] == [back, fore], 10,
                         "the colours swapped")
        keys("Escape")
        SESSION.wait_for(lambda: program.window("Text") is None, 10, "the sample closed")

    def test_keyboard_alone_sets_a_hotkey(self):
        program = self.program
        # The Options menu opens on its first item; Hotkeys is the third.
        keys("alt+o")
        keys("Down", "Down", "Return")
        SESSION.wait_for(lambda: program.window("Hotkeys") is not None, 10, "the hotkey dialog")
        dialog = program.window("Hotkeys")
        # The first combination goes to colour capture; then Tab reaches OK and Enter confirms.
        keys("ctrl+shift+F7")
        SESSION.wait_for(lambda: program.named("Shift+Ctrl+F7", root=dialog) is not None, 10,
                         "the combination shown")
        keys("Tab")
        SESSION.wait_for(lambda: (program.focused(dialog) or dialog).name == "OK", 10,
                         "OK focused")
        keys("Return")
        SESSION.wait_for(lambda: program.window("Hotkeys") is None, 10, "the dialog closed")
        # The program writes its settings when it ends: the new word is there.
        program.close()
        with open(os.path.join(program.folder, "tintorel.ini")) as f:
            self.assertIn("Hotkey=%d" % 0x6076, f.read().splitlines())


if __name__ == "__main__":
    try:
        unittest.main(verbosity=2)
    finally:
        SESSION.close()
