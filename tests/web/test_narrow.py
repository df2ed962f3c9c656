#!/usr/bin/python3
"""The web page's one-column layout in headless Chromium: on touch screens 320, 360, 390 and
768 CSS px wide and at 200 % and 400 % zoom of a 1280 px desktop window, no sideways scrolling,
text of 16 px or more, targets of 44 x 44 px or more, and the amounts of `quendril-cli show
--json` after the same entries made by taps; a desktop with a mouse at 100 % keeps the window.
    /usr/bin/python3 tests/web/test_narrow.py SITE_DIR QUENDRIL_CLI [SCREENSHOT_DIR]
With SCREENSHOT_DIR, nothing is tested: the column of three pages at 390 px is saved there
(docs/narrow-page-*.png)."""
import os
import sys
import time
import unittest

from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

import test_page as tp

# Touch screens (CSS px, touch) and a 1280 x 800 desktop window zoomed (its CSS px shrink).
SCREENS = [('touch 320', 320, 640, 1, True), ('touch 360', 360, 740, 1, True), ('touch 390', 390, 844, 1, True),
           ('touch 768', 768, 1024, 1, True), ('desktop 200 %', 640, 400, 2, False),
           ('desktop 400 %', 320, 200, 4, False)]

# What a person can see and touch on the page: the sizes of its text and its targets, and
# whether it scrolls sideways.
MEASURE_JS = """
const tooSmallText = new Set(), tooSmallTargets = [];
const shown = (e) => e.checkVisibility({visibilityProperty: true}) && e.getClientRects().length > 0;
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let n = walker.nextNode(); n; n = walker.nextNode()) {
  const e = n.parentElement;
  if (!n.textContent.trim() || !e || !shown(e) || e.closest('.unseen, .printview, noscript')) continue;
  const r = document.createRange(); r.selectNodeContents(n);
  if (r.getBoundingClientRect().width === 0) continue;
  if (parseFloat(getComputedStyle(e).fontSize) < 16) tooSmallText.add((e.closest('[id]') || e).id + ': ' + n.textContent.trim().slice(0, 30));
}
const targets = document.querySelectorAll('button, select, input:not([type=file]), [role=radio], [role=checkbox], [role=tab], [role=menuitem], [role=menuitemcheckbox]');
for (const e of targets) {
  if (!shown(e)) continue;
  const r = e.getBoundingClientRect();
  if (r.width < 44 - 0.01 || r.height < 44 - 0.01) tooSmallTargets.push((e.id || e.closest('[id]')?.id) + ' ' + Math.round(r.width) + 'x' + Math.round(r.height));
}
const d = document.documentElement;
return {narrow: d.classList.contains('narrow'), sideways: d.scrollWidth - d.clientWidth,
        text: [...tooSmallText], targets: tooSmallTargets};
"""


class Narrow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = tp.serve(tp.SITE)
        cls.driver = tp.browser(tp.tempfile.mkdtemp())
        cls.p = tp.Page(cls.driver, 'http://127.0.0.1:%d/' % cls.server.server_address[1])
        cls.text_names, cls.visible_names = tp.shown_names()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def screen(self, width, height, scale, touch):
        d = self.driver
        d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {'width': width, 'height': height,
                                                                 'deviceScaleFactor': scale, 'mobile': touch})
        d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1} if touch
                          else {'enabled': False})
        self.touch = touch

    def desktop(self):
        self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})
        self.touch = False

    def tap(self, element):
        """A finger's tap on the element (scrolled into view first); a click on a desktop."""
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        if not self.touch:
            element.click()
            return
        finger = PointerInput(interaction.POINTER_TOUCH, 'finger')
        actions = ActionBuilder(self.driver, mouse=finger)
        actions.pointer_action.move_to(element).pointer_down().pointer_up()
        actions.perform()

    def tap_id(self, name):
        self.tap(self.p.el(name))

    def choose(self, combo, text):
        """The browser's own list of a drop-down: tapped, then an item picked in it."""
        select = self.p.el(combo).find_element(By.TAG_NAME, 'select')
        self.tap(select)
        Select(select).select_by_visible_text(text)

    def tap_page(self, index):
        self.tap(self.driver.find_element(By.CSS_SELECTOR, '#tab_TypeofPay .tabitem[data-index="%d"]' % index))
        if self.p.box_text() is not None:
            self.tap(self.driver.find_element(By.CSS_SELECTOR, '.dialog .btn'))

    def assert_agrees(self, extra=()):
        want = tp.cli_json(self.p.stored(), extra)
        got = self.p.shown(self.text_names, self.visible_names)
        self.assertEqual(got['page'], want['page'])
        self.assertEqual(got['text'], want['text'])
        self.assertEqual(got['visible'], want['visible'])

    def measure(self):
        return self.driver.execute_script(MEASURE_JS)

    def assert_fits(self, what):
        m = self.measure()
        self.assertTrue(m['narrow'], what)
        self.assertLessEqual(m['sideways'], 0, '%s scrolls sideways' % what)
        self.assertEqual(m['text'], [], '%s: text under 16 px' % what)
        self.assertEqual(m['targets'], [], '%s: targets under 44 x 44 px' % what)

    def test_every_page_panel_and_box_fits(self):
        try:
            for name, width, height, scale, touch in SCREENS:
                with self.subTest(name):
                    self.screen(width, height, scale, touch)
                    self.p.load()
                    for page in range(6):
                        self.tap_page(page)
                        self.assert_fits('%s, page %d' % (name, page))
                    self.tap_page(0)
                    self.tap_id('btn_VHA')
                    self.assert_fits('%s, the VHA panel' % name)
                    self.tap_id('btn_CancelVHA')
                    self.tap_id('btn_Print')
                    self.assert_fits('%s, the print panel' % name)
                    self.tap_id('btn_CancelPrint')
                    self.choose('cbx_PayGrade', 'W-5')
                    self.assertIsNotNone(self.p.box_text())
                    self.assert_fits('%s, a message box' % name)
                    self.tap(self.driver.find_element(By.CSS_SELECTOR, '.dialog .btn'))
                    self.tap_id('mnu_Help')
                    self.assert_fits('%s, the Help menu' % name)
                    self.tap_id('mnu_About')
                    self.assert_fits('%s, the about box' % name)
                    self.tap(self.driver.find_element(By.CSS_SELECTOR, '.dialog .btn'))
                    self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, '.dialog'), [])
        finally:
            self.desktop()

    def test_taps_give_the_amounts_of_the_command_line(self):
        scenarios = [
            ('grade and years', lambda: (self.choose('cbx_PayGrade', 'O-3'), self.choose('cbx_Years', '8')), ()),
            ('married, three exemptions', lambda: (self.tap_id('opt_Married'), self.choose('cbx_Exemptions', '3')), ()),
            ('quarters and net pay', lambda: (self.tap_id('chk_Quarters'), self.tap_id('opt_Net')), ('--net',)),
            ('the VHA panel', lambda: (self.tap_id('btn_VHA'), self.tap_id('btn_OKVHA')), ()),
            ('pay raise', lambda: (self.tap_id('btn_PayRaise'), self.tap_id('chk_Payraise'),
                                   self.tap_id('btn_OKPayraise')), ('--pay-raise',)),
            ('reserve points', self.points, ()),
            ('SBP panel', lambda: (self.tap_page(3), self.tap_id('btn_SBP'), self.tap_id('btn_OKSBP')), ()),
        ]
        try:
            for screen in (SCREENS[0], SCREENS[4]):
                for name, steps, extra in scenarios:
                    with self.subTest(screen=screen[0], scenario=name):
                        self.screen(*screen[1:])
                        self.p.load()
                        steps()
                        self.assertIsNone(self.p.box_text(), 'a box is still up')
                        self.assert_agrees(extra)
        finally:
            self.desktop()

    def points(self):
        self.tap_page(5)
        field = self.p.el('edt_CurrentPoints').find_element(By.TAG_NAME, 'input')
        self.assertEqual(field.get_attribute('inputmode'), 'numeric')
        self.tap(field)
        field.send_keys('\ue010', '\ue003' * 4, '2100')  # End, four Backspaces, the points
        self.choose('cbx_PointsperYear', '75')

    def test_a_desktop_with_a_mouse_keeps_the_window(self):
        self.desktop()
        self.p.load()
        d = self.driver
        m = self.measure()
        self.assertFalse(m['narrow'])
        self.assertEqual(d.execute_script("return getComputedStyle(document.getElementById('stage')).transform"), 'none')
        client = d.execute_script("return document.getElementById('client').getBoundingClientRect().width")
        self.assertEqual(client, d.execute_script('return window.quendril.design.window.clientWidth'))
        self.p.pick('cbx_PayGrade', 'E-5')
        self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'E-5')

    def test_zoom_is_never_undone(self):
        """At 150 % of a 1280 px window the window fits and is drawn at the zoom, not shrunk back."""
        try:
            self.screen(853, 533, 1.5, False)
            self.p.load()
            d = self.driver
            self.assertFalse(self.measure()['narrow'])
            self.assertEqual(d.execute_script("return getComputedStyle(document.getElementById('stage')).transform"),
                             'none')
            self.assertLessEqual(self.measure()['sideways'], 0)
        finally:
            self.desktop()

    def screenshots(self, folder):
        """The column of three pages on a 390 px phone, whole."""
        for page in (0, 3, 5):
            self.screen(390, 844, 1, True)
            self.p.load()
            self.tap_page(page)
            height = self.driver.execute_script('return document.documentElement.scrollHeight')
            self.screen(390, height, 1, True)
            time.sleep(0.2)
            self.driver.save_screenshot(os.path.join(folder, 'narrow-page-%d.png' % page))
        self.desktop()


if __name__ == '__main__':
    tp.SITE, tp.CLI = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if len(sys.argv) > 3 and not sys.argv[3].startswith('-'):
        Narrow.setUpClass()
        try:
            Narrow('screenshots').screenshots(os.path.abspath(sys.argv[3]))
        finally:
            Narrow.tearDownClass()
        sys.exit(0)
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
