#!/usr/bin/python3
# The window as a screen reader hears it: the real program on its own X server, read from
# another process over AT-SPI (the accessibility bus of this test's own D-Bus session), as
# Orca reads it. What it hears is held against what quendril-cli computes for the same
# entries, which is what the window shows.
#   screen_reader_test.py QUENDRIL QUENDRIL_CLI
# Run under with_openbox.sh and dbus-run-session (see CMakeLists.txt).
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM, CLI = sys.argv[1], sys.argv[2]
warnings.simplefilter("ignore", DeprecationWarning)  # pyatspi's own calls of the AT-SPI library

# Each amount of the window and the caption it is heard with: a fixed text, or the key of the
# caption in quendril-cli's "text".
AMOUNTS = {
    "lbl_BasicPay": "Basic Pay",
    "lbl_BAQ": ("lbl_BAQName",),
    "lbl_VHA": "VHA",
    "lbl_BAS": "BAS",
    "lbl_AddlPays": "Add'l Pays",
    "lbl_AddlAllowances": "Allowances",
    "lbl_TotalIncome": "Total Entitlements",
    "lbl_FITW": "FITW Taxes",
    "lbl_FICA": "FICA Taxes",
    "lbl_SGLI": "SGLI",
    "lbl_DDP": "DDP",
    "lbl_AddlDeductions": "Allotments",
    "lbl_TotalDeductions": "Total Deductions",
    "pnl_ofPays1": ("lbl_ofPays1",),
    "pnl_ofPays2": ("lbl_ofPays2",),
    "pnl_ofPays3": ("lbl_ofPays3",),
}
# The drop-down lists and the fields whose text is the amount: the name each is heard by.
LISTS = {"cbx_PayGrade": "Pay grade", "cbx_Years": ("lbl_Years",), "cbx_Months": ("lbl_Months",),
         "cbx_Exemptions": "Exemptions", "cbx_DrillDays": "Drill periods", "cbx_ATDays": "Active duty days"}
FIELDS = {"edt_SBPPremium": "SBP premium", "edt_CurrentPoints": "Current points",
          "edt_FuturePoints": "Future points", "edt_TotalPoints": "Total points"}
POINTS_PAGE = 5
PAGES = ["Active Duty", "IDT", "ADT", "Regular Retirement", "Early Retirement", "Reserve Retirement"]
AMOUNT_NAME = re.compile(r"^(.+) (\$-?\d+\.\d\d)$")
KEY_DOWN = 0xFF54  # the X keysym of the Down arrow
KEY_END, KEY_BACKSPACE = 0xFF57, 0xFF08
CALL_TIMEOUT_MS = 3000  # a call the window does not answer in this time is a frozen window
# The boundary kinds of the text interface (a bridge maps WORD_START and WORD_END alike).
BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
              pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
              pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
# Where the text fields are: each page, and the pop-up panels with fields, opened by their
# button on a page and closed with Cancel.
FIELD_PLACES = [("Active Duty", None), ("Active Duty", "Add'l Pays"), ("Active Duty", "SGLI"),
                ("Active Duty", "VHA"), ("IDT", None), ("ADT", None), ("Regular Retirement", None),
                ("Regular Retirement", "SBP"), ("Early Retirement", None), ("Reserve Retirement", None)]


def cli(*args):
    return json.loads(subprocess.run([CLI, *args], check=True, capture_output=True, text=True).stdout)


def cli_state(*args):
    state = cli("show", "--json", *args)
    # The points per year are not shown by quendril-cli: the item of their list a new file holds.
    field = next(f for f in cli("fields", "--json")["fields"] if f["name"] == "PointsPerYearIndex")
    state["pointsPerYear"] = field["items"][field["default"]]
    return state


def caption(desc, text):
    return text[desc[0]] if isinstance(desc, tuple) else desc


def expected(state):
    """What the screen reader must hear of a window that shows `state` (quendril-cli's)."""
    text, visible = state["text"], state["visible"]
    amounts = sorted(f"{caption(c, text)} {text[k]}" for k, c in AMOUNTS.items() if visible[k])
    lists = {caption(c, text): text[k] for k, c in LISTS.items() if visible.get(k, True)}
    fields = {}
    if visible["edt_SBPPremium"]:
        fields[FIELDS["edt_SBPPremium"]] = text["edt_SBPPremium"]
    if state["page"] == POINTS_PAGE:
        for k in ("edt_CurrentPoints", "edt_FuturePoints", "edt_TotalPoints"):
            fields[FIELDS[k]] = text[k]
        lists["Points/year"] = state["pointsPerYear"]
    return {"amounts": amounts, "lists": lists, "fields": fields}


def pieces(text, boundary):
    """How a one-line field's text is read by one kind of unit: its characters; its words (a
    word with the blanks after it, blanks before the first word apart); else the whole text."""
    if boundary == pyatspi.TEXT_BOUNDARY_CHAR:
        return list(text)
    if boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END):
        return re.findall(r"^\s+|\S+\s*", text)
    return [text] if text else []


def expected_units(text, offset, boundary):
    """(at, before, after) as (text, start, end) for `offset` of a one-line field."""
    spans, start = [], 0
    for piece in pieces(text, boundary):
        spans.append((start, start + len(piece)))
        start += len(piece)
    size = len(text)
    if offset < size:
        i = next(i for i, (a, b) in enumerate(spans) if a <= offset < b)
    elif boundary == pyatspi.TEXT_BOUNDARY_CHAR or not spans:
        i = None  # no character after the end
    else:
        i = len(spans) - 1
    at = spans[i] if i is not None else (size, size)
    before = spans[i - 1] if i is not None and i > 0 else (spans[-1] if i is None and spans else (0, 0))
    after = spans[i + 1] if i is not None and i + 1 < len(spans) else (size, size)
    return tuple((text[a:b], a, b) for a, b in (at, before, after))


def showing(obj):
    try:
        return obj.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, t.characterCount)


def walk(obj):
    for child in obj:
        if child is not None and showing(child):
            yield child
            yield from walk(child)


class Window:
    """The program started in an empty folder (the entries of a new user), found on the bus."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="C")
        self.process = subprocess.Popen([PROGRAM], cwd=self.dir.name, env=env)
        self.app = None
        deadline = time.monotonic() + 20
        while self.app is None and time.monotonic() < deadline:
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self.process.pid and app.childCount > 0:
                    self.app = app
            time.sleep(0.1)
        if self.app is None:
            self.close()
            raise AssertionError("the window never came on the accessibility bus")

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:  # a frozen window
            self.process.kill()
            self.process.wait()
        self.dir.cleanup()

    def objects(self):
        self.app.clear_cache()  # read what the program says now, not what was said before
        return list(walk(self.app))

    def find(self, role, name):
        """The object, once shown (a press clicks a moment later, as a click shows itself)."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            for obj in self.objects():
                if obj.getRole() == role and obj.name == name:
                    return obj
            time.sleep(0.1)
        raise AssertionError(f"no {role} named {name!r}; heard: {self.names()}")

    def gone(self, role, name):
        """Waits until no object of that role and name is shown (a panel hides a moment after
        its button is pressed)."""
        deadline = time.monotonic() + 10
        while any(o.getRole() == role and o.name == name for o in self.objects()):
            if time.monotonic() > deadline:
                raise AssertionError(f"{role} {name!r} stays")
            time.sleep(0.1)

    def names(self):
        return sorted(o.name for o in self.objects() if o.name)

    def heard(self):
        amounts, lists, fields = [], {}, {}
        for obj in self.objects():
            role = obj.getRole()
            if role == pyatspi.ROLE_LABEL and AMOUNT_NAME.match(obj.name):
                amounts.append(obj.name)
            elif role == pyatspi.ROLE_COMBO_BOX and obj.parent.getRole() != pyatspi.ROLE_COMBO_BOX:
                lists[obj.name] = text_of(obj)
            elif role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
                fields[obj.name] = text_of(obj).strip()
        return {"amounts": sorted(amounts), "lists": lists, "fields": fields}

    def press(self, role, name):
        """Presses the object once it can be pressed (a closing panel unlocks the window a
        moment later)."""
        deadline = time.monotonic() + 10
        while True:
            action = self.find(role, name).queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() in ("press", "click", "toggle"):
                    action.doAction(i)
                    return
            if time.monotonic() > deadline:
                raise AssertionError(f"{name!r} cannot be pressed")
            time.sleep(0.1)

    def key_down_in(self, role, name):
        obj = self.find(role, name)
        obj.queryComponent().grabFocus()
        deadline = time.monotonic() + 10
        while not obj.getState().contains(pyatspi.STATE_FOCUSED):
            if time.monotonic() > deadline:
                raise AssertionError(f"{name!r} never took the focus")
            time.sleep(0.05)
        pyatspi.Registry.generateKeyboardEvent(KEY_DOWN, None, pyatspi.KEY_SYM)


class ScreenReaderTest(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.window = Window()
        self.addCleanup(self.window.close)

    def hears(self, state, why):
        """The window comes to say what `state` shows (it may take a moment to settle)."""
        want = expected(state)
        deadline = time.monotonic() + 15
        while True:
            got = self.window.heard()
            if got == want or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.assertEqual(got, want, why)

    def test_every_amount_and_choice_of_every_page_is_heard(self):
        for page, caption_ in enumerate(PAGES):
            with self.subTest(page=caption_):
                if page:
                    self.window.press(pyatspi.ROLE_PAGE_TAB, caption_)
                state = cli_state("--page", ["active", "idt", "adt", "regular", "early", "reserve"][page])
                self.assertTrue(any(v != "$0.00" for v in state["text"].values() if v.startswith("$")))
                self.hears(state, caption_)

    def test_a_new_pick_is_heard_with_the_amounts_it_changes(self):
        before = cli_state()
        self.hears(before, "at start")
        self.window.key_down_in(pyatspi.ROLE_COMBO_BOX, "Pay grade")
        after = cli_state("--grade", "E-8")
        self.assertNotEqual(expected(after)["amounts"], expected(before)["amounts"])
        self.hears(after, "pay grade E-8 picked with the Down key")

    def test_every_unit_at_every_offset_of_every_text_field_is_read(self):
        Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
        swept = set()
        page = "Active Duty"
        for place, panel in FIELD_PLACES:
            if place != page:
                self.window.press(pyatspi.ROLE_PAGE_TAB, place)
                self.window.find(pyatspi.ROLE_PAGE_TAB_LIST, place)
                page = place
            if panel:
                self.window.press(pyatspi.ROLE_PUSH_BUTTON, panel)
                self.window.find(pyatspi.ROLE_PUSH_BUTTON, "Cancel")
            texts = [o for o in self.window.objects()
                     if o.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX)
                     and "Text" in pyatspi.listInterfaces(o)]
            self.assertTrue(texts, f"no text on {place} {panel or ''}")
            for obj in texts:
                with self.subTest(place=place, panel=panel, field=obj.name):
                    self.reads_every_unit(obj)
                    swept.add(obj.name)
            if panel:
                self.window.press(pyatspi.ROLE_PUSH_BUTTON, "Cancel")
                self.window.gone(pyatspi.ROLE_PUSH_BUTTON, "Cancel")
        for name in ("Current points", "Total points", "Amount 1", "VHA with dependents", "SBP premium"):
            self.assertIn(name, swept)
        # A value typed into the masked field, with the caret after it and then at its start.
        field = self.window.find(pyatspi.ROLE_TEXT, "Current points")
        field.queryComponent().grabFocus()
        deadline = time.monotonic() + 10
        while not field.getState().contains(pyatspi.STATE_FOCUSED) and time.monotonic() < deadline:
            time.sleep(0.05)
        for sym in [KEY_END] + [KEY_BACKSPACE] * 4 + [ord(c) for c in "2000"]:
            pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)
        deadline = time.monotonic() + 10
        while text_of(field).strip() != "2000" and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(text_of(field), "2000")
        for caret in (4, 0):
            field.queryText().setCaretOffset(caret)
            self.assertEqual(field.queryText().caretOffset, caret)
            self.reads_every_unit(field)

    def reads_every_unit(self, obj):
        t = obj.queryText()
        text = t.getText(0, -1)
        # The whole value, and the caret inside it: what the reader reads a field by.
        self.assertEqual(t.characterCount, len(text))
        self.assertTrue(0 <= t.caretOffset <= len(text), (text, t.caretOffset))
        if obj.getRole() != pyatspi.ROLE_COMBO_BOX and text:
            self.assertEqual(t.getTextAtOffset(t.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0], text)
        # Each character on the screen inside the field, left to right on one line, and found
        # again at its place (a reader's review of the screen goes by them).
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        lefts = []
        for offset in range(len(text)):
            x, y, w, h = t.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
            self.assertTrue(w > 0 and box.x <= x and x + w <= box.x + box.width
                            and box.y <= y and y + h <= box.y + box.height, (text, offset, (x, y, w, h), box))
            self.assertEqual(t.getOffsetAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS), offset, text)
            lefts.append(x)
        self.assertEqual(lefts, sorted(lefts), text)
        for boundary in BOUNDARIES:
            for offset in range(len(text) + 1):
                want = expected_units(text, offset, boundary)
                got = tuple(tuple(call(offset, boundary)) for call in
                            (t.getTextAtOffset, t.getTextBeforeOffset, t.getTextAfterOffset))
                self.assertEqual(got, want, f"{obj.name!r} {text!r} offset {offset} {boundary}")

    def test_a_closed_list_changed_with_the_arrow_keys_tells_the_reader(self):
        # A reader hears a new choice from the text the list puts in place of the old one when
        # that text is the list's selection (as it hears a completed entry).
        heard = []

        def listen(event):
            if event.source.getRole() == pyatspi.ROLE_COMBO_BOX:
                heard.append((event.type, event.source.name, event.any_data, event.detail1))

        kinds = ["object:text-changed:insert", "object:selection-changed", "object:property-change:accessible-name"]
        pyatspi.Registry.registerEventListener(listen, *kinds)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listen, *kinds)
        self.window.key_down_in(pyatspi.ROLE_COMBO_BOX, "Pay grade")
        context = GLib.MainContext.default()
        deadline = time.monotonic() + 10
        inserted = ("object:text-changed:insert", "Pay grade", "E-8", 0)
        while inserted not in heard and time.monotonic() < deadline:
            context.iteration(False) or time.sleep(0.02)
        self.assertIn(inserted, heard)
        box = self.window.find(pyatspi.ROLE_COMBO_BOX, "Pay grade")
        self.assertFalse(box.getState().contains(pyatspi.STATE_EXPANDED))
        text = box.queryText()
        self.assertEqual((text.getNSelections(), text.getSelection(0)), (1, (0, 3)))
        self.assertEqual(text.getText(0, -1), "E-8")

    def test_the_print_choices_say_which_printout_they_are(self):
        for page, report in (("Active Duty", None), ("Regular Retirement", "Regular Retirement")):
            if report:
                self.window.press(pyatspi.ROLE_PAGE_TAB, page)
            self.window.press(pyatspi.ROLE_PUSH_BUTTON, "Print")
            for name in (f"Print Pay Report, {report or page}", "Print Pay Chart, Active Duty",
                         "Print Pay Chart, Reserve"):
                self.window.find(pyatspi.ROLE_RADIO_BUTTON, name)
            self.window.press(pyatspi.ROLE_PUSH_BUTTON, "Cancel")

    def test_reviewing_the_screen_reads_each_caption_once(self):
        # The amount and the note beside a caption show only their own text (what a reader's
        # review of the screen reads); their names keep the caption, which labels them.
        for name, shown, label in (("Basic Pay $1959.60", "$1959.60", "Basic Pay"), ("BAS $214.50", "$214.50", "BAS"),
                                   ("BAS 30 days/mo.", "30 days/mo.", "BAS"),
                                   ("SGLI coverage $100,000", "$100,000", "SGLI")):
            with self.subTest(name=name):
                obj = self.window.find(pyatspi.ROLE_LABEL, name)
                self.assertEqual(text_of(obj), shown)
                labels = [r.getTarget(0).name for r in obj.getRelationSet()
                          if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
                self.assertIn(label, labels)
                x, y, w, h = obj.queryText().getRangeExtents(0, len(shown), pyatspi.DESKTOP_COORDS)
                box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                self.assertTrue(w > 0 and box.x <= x and x + w <= box.x + box.width and y == box.y, (x, y, w, h, box))

    def test_the_led_buttons_say_whether_their_option_is_on(self):
        for name in ("Pay raise, off", "Adjust tax, off"):
            self.window.find(pyatspi.ROLE_PUSH_BUTTON, name)
        self.window.press(pyatspi.ROLE_PUSH_BUTTON, "Pay raise, off")
        self.window.press(pyatspi.ROLE_CHECK_BOX, "Apply pay raise")
        self.window.press(pyatspi.ROLE_PUSH_BUTTON, "OK")
        self.window.find(pyatspi.ROLE_PUSH_BUTTON, "Pay raise, on")
        self.hears(cli_state("--pay-raise"), "pay raise applied")

        self.window.press(pyatspi.ROLE_PAGE_TAB, "Regular Retirement")
        self.window.find(pyatspi.ROLE_PUSH_BUTTON, "Options, off")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2, warnings="ignore")
