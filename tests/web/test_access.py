#!/usr/bin/python3
"""The web page for a screen reader and at any contrast, in headless Chromium: axe-core finds
no critical or serious fault with a page, panel, box, menu or print view open; every amount is
heard with its caption; the new pay is said once; forced colours keep what is chosen.
    /usr/bin/python3 tests/web/test_access.py SITE_DIR QUENDRIL_CLI
axe-core comes from tests/web/axe (npm ci there)."""
import os
import sys
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import pixels
import test_page as tp

AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'axe', 'node_modules', 'axe-core', 'axe.min.js')

RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']}).then((r) => done(r.violations.filter(
  (v) => v.impact === 'critical' || v.impact === 'serious').map((v) => ({
    id: v.id, impact: v.impact, nodes: v.nodes.slice(0, 5).map((n) => n.target.join(' ') + ': ' + n.failureSummary)}))));
"""


def plain(caption):
    """A caption without its access-letter marks."""
    out, i = '', 0
    while i < len(caption):
        if caption[i] == '&' and i + 1 < len(caption):
            i += 1
        out += caption[i]
        i += 1
    return out


class Access(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = tp.serve(tp.SITE)
        cls.driver = tp.browser(tp.tempfile.mkdtemp())
        cls.driver.set_script_timeout(60)
        cls.p = tp.Page(cls.driver, 'http://127.0.0.1:%d/' % cls.server.server_address[1])
        with open(AXE) as f:
            cls.axe = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def media(self, **features):
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
            'features': [{'name': k.replace('_', '-'), 'value': v} for k, v in features.items()]})

    def violations(self):
        self.driver.execute_script(self.axe)
        return self.driver.execute_async_script(RUN_AXE)

    def test_axe_finds_no_serious_fault(self):
        """Colour contrast is counted as the user who asks for more contrast sees it."""
        p = self.p
        self.media(prefers_contrast='more')
        try:
            states = [('page %d' % i, tp.page_by_tab(i)) for i in range(6)] + [
                ('VHA panel', lambda p: p.click('btn_VHA')),
                ('SBP panel', tp.then(tp.page_by_tab(3), lambda p: p.click('btn_SBP'))),
                ('a message box', lambda p: p.pick('cbx_PayGrade', 'W-5')),
                ('the about box', lambda p: (p.click('mnu_Help'), p.click('mnu_About'))),
                ('the File menu', lambda p: p.click('mnu_File')),
                ('a drop-down list', lambda p: p.click('cbx_PayGrade')),
                ('the print view', lambda p: (p.click('btn_Print'), p.click('btn_OKPrint'))),
            ]
            for name, steps in states:
                with self.subTest(name):
                    p.load()
                    steps(p)
                    self.assertEqual(self.violations(), [])
        finally:
            self.media()

    def test_axe_finds_no_serious_fault_in_the_column(self):
        """The one-column layout of a phone, with a page, a panel, a box and the about box."""
        p, d = self.p, self.driver
        self.media(prefers_contrast='more')
        d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {'width': 360, 'height': 740, 'deviceScaleFactor': 1,
                                                                 'mobile': True})
        d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})
        try:
            for name, steps in [('page 5', tp.page_by_tab(5)), ('VHA panel', lambda p: p.click('btn_VHA')),
                                ('the about box', lambda p: (p.click('mnu_Help'), p.click('mnu_About')))]:
                with self.subTest(name):
                    p.load()
                    self.assertTrue(d.execute_script("return document.documentElement.classList.contains('narrow')"))
                    steps(p)
                    self.assertEqual(self.violations(), [])
        finally:
            self.media()
            d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
            d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})

    def test_the_page_has_a_main_landmark_and_a_heading(self):
        self.p.load()
        d = self.driver
        self.assertEqual(d.find_element(By.TAG_NAME, 'h1').text, 'Quendril')
        self.assertTrue(d.find_element(By.TAG_NAME, 'main').find_elements(By.ID, 'client'))
        # Desktop readers read the whole page, not only what takes the focus.
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, '[role=application]'), [])

    def ax_names(self):
        """The names of the accessibility tree's named groups, as Chromium gives them to a reader."""
        tree = self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        return {n.get('name', {}).get('value', '') for n in tree
                if not n.get('ignored') and n.get('role', {}).get('value') == 'group'}

    def test_every_amount_is_heard_with_its_caption(self):
        p = self.p
        amounts = None
        for name, steps, extra in [('start', lambda p: None, ()),
                                   ('grade and years', tp.grade_by_mouse, ()),
                                   ('net pay', tp.gross_net, ('--net',)),
                                   ('page 3', tp.page_by_tab(3), ()),
                                   ('page 5', tp.page_by_tab(5), ())]:
            with self.subTest(name):
                p.load()
                steps(p)
                if amounts is None:
                    amounts = self.driver.execute_script("""
                      return window.quendril.design.controls.filter((s) => (s.accessibleName ?? '').includes('%2')
                          && ['AmountLabel', 'Label', 'Panel'].includes(s.kind))
                        .map((s) => [s.name, window.quendril.design.controls[s.label].name, s.accessibleName,
                          window.quendril.design.controls[s.label].text]);""")
                    self.assertGreaterEqual(len(amounts), 16)
                want = tp.cli_json(p.stored(), extra)
                names = self.ax_names()
                for amount, label, pattern, designed in amounts:
                    if not want['visible'].get(amount, True) or amount not in want['text']:
                        continue
                    heard = ' '.join(pattern.replace('%1', plain(want['text'].get(label, designed)))
                                     .replace('%2', want['text'][amount]).split())
                    self.assertIn(heard, names, amount)
                self.assertIn('Basic Pay %s' % want['text']['lbl_BasicPay'], names)

    def test_the_new_pay_is_said_once(self):
        p = self.p
        p.load()
        d = self.driver
        d.execute_script("""
          window.said = [];
          new MutationObserver(() => window.said.push(document.getElementById('announce').textContent))
            .observe(document.getElementById('announce'), {childList: true, characterData: true, subtree: true});""")
        region = d.find_element(By.ID, 'announce')
        self.assertEqual(region.get_attribute('aria-live'), 'polite')
        tp.page_by_tab(5)(p)
        time.sleep(1)
        d.execute_script('window.said = []')
        field = p.el('edt_CurrentPoints').find_element(By.TAG_NAME, 'input')
        field.click()
        p.keys(Keys.END, Keys.BACKSPACE * 4, '2100', Keys.TAB)
        time.sleep(1.5)
        said = d.execute_script('return window.said')
        want = tp.cli_json(p.stored())
        self.assertEqual(len(said), 1, said)
        for i in (1, 2, 3):
            self.assertIn('%s %s' % (plain(want['text'].get('lbl_ofPays%d' % i, '')), want['text']['pnl_ofPays%d' % i]),
                          said[0])

    def test_the_ok_buttons_show_the_focus(self):
        p = self.p
        for name, steps in [('a message box', lambda: p.pick('cbx_PayGrade', 'W-5')),
                            ('the about box', lambda: (p.click('mnu_Help'), p.click('mnu_About')))]:
            with self.subTest(name):
                p.load()
                steps()
                ok = self.driver.switch_to.active_element
                self.assertEqual(ok.text, 'OK')
                self.assertEqual(ok.value_of_css_property('outline-style'), 'dotted')
                p.keys(Keys.ENTER)

    def test_forced_colours_keep_the_chosen_radio_button_and_the_arrows(self):
        p = self.p
        self.media(forced_colors='active')
        try:
            p.load()
            chosen = pixels.dark(self.driver.find_element(By.CSS_SELECTOR, '#opt_Single .ind').screenshot_as_png)
            other = pixels.dark(self.driver.find_element(By.CSS_SELECTOR, '#opt_Married .ind').screenshot_as_png)
            # The chosen button's dot: some dark pixels more than the ring alone.
            self.assertGreater(chosen - other, 6, (chosen, other))
            # An arrow is a small triangle, not the 8 x 8 square of four forced borders.
            arrow = pixels.dark(self.driver.find_element(By.CSS_SELECTOR, '#cbx_PayGrade .arrow').screenshot_as_png,
                                inset=2)
            self.assertLess(arrow, 30)
            self.assertGreater(arrow, 6)
        finally:
            self.media()


if __name__ == '__main__':
    tp.SITE, tp.CLI = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
