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
        self.process.wait(20)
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
        action = self.find(role, name).queryAction()
        for i in range(action.nActions):
            if action.getName(i).lower() in ("press", "click", "toggle"):
                action.doAction(i)
                return
        raise AssertionError(f"{name!r} cannot be pressed")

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
