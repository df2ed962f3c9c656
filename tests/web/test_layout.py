#!/usr/bin/python3
"""The web page against the Qt window: for each of the six pages, every control's box within
one pixel of the window's and shown where the window shows it, the same names for a screen
reader, and Tab visiting the controls in the window's order.
    /usr/bin/python3 tests/web/test_layout.py SITE_DIR WINDOW_PROBE OUT_DIR
window_probe runs under Xvfb; both screenshots of each page land in OUT_DIR."""
import json
import os
import subprocess
import sys
import unittest

from selenium.webdriver.common.keys import Keys

import test_page as tp

PROBE = OUT = None

BOXES_JS = """
const c = document.getElementById('client').getBoundingClientRect();
const out = {};
for (const n of arguments[0]) {
  const e = document.getElementById(n);
  if (!e) continue;
  const r = e.getBoundingClientRect();
  out[n] = {box: [Math.round(r.left - c.left), Math.round(r.top - c.top), Math.round(r.width), Math.round(r.height)],
            visible: e.checkVisibility()};
}
return out;"""

# What the window's accessibility roles are called on the page.
ROLES = {'button': 'button', 'checkbox': 'checkbox', 'radio': 'radio', 'combobox': 'combobox', 'textbox': 'textbox'}


class Layout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        subprocess.run(['xvfb-run', '-a', '-s', '-screen 0 1024x768x24', PROBE, OUT], check=True,
                       capture_output=True, timeout=120)
        with open(os.path.join(OUT, 'window.json')) as f:
            cls.window = json.load(f)['pages']
        cls.server = tp.serve(tp.SITE)
        cls.driver = tp.browser(OUT)
        cls.p = tp.Page(cls.driver, 'http://127.0.0.1:%d/' % cls.server.server_address[1])
        cls.p.load()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def open_on(self, page):
        """The page started on a type of pay, as the window was (line 52 of User.dat)."""
        self.p.load()
        lines = self.p.stored().split('\r\n')
        lines[51] = str(page)
        self.driver.execute_script('localStorage.setItem(arguments[0], arguments[1])', tp.STORAGE_KEY,
                                   '\r\n'.join(lines))
        self.p.load(fresh=False)

    def test_boxes_and_visibility_of_each_page(self):
        summary = []
        for w in self.window:
            with self.subTest(page=w['page']):
                self.open_on(w['page'])
                got = self.driver.execute_script(BOXES_JS, list(w['controls']))
                self.driver.find_element('id', 'client').screenshot(
                    os.path.join(OUT, 'page-page-%d.png' % w['page']))
                apart, compared = [], 0
                for name, want in w['controls'].items():
                    g = got.get(name)
                    if g is None:
                        # Only what the window never shows is left undrawn (the report memo).
                        self.assertFalse(want['visible'], '%s is not on the page' % name)
                        continue
                    self.assertEqual(g['visible'], want['visible'], name)
                    if want['visible']:
                        compared += 1
                        worst = max(abs(a - b) for a, b in zip(g['box'], want['box']))
                        if worst > 1:
                            apart.append((name, g['box'], want['box']))
                self.assertEqual(apart, [], 'boxes more than 1 px from the window\'s (page, window)')
                summary.append('page %d: %d shown controls within 1 px' % (w['page'], compared))
        print('\n'.join(summary), file=sys.stderr)

    def test_screen_reader_names_and_roles(self):
        self.open_on(0)
        w = self.window[0]
        for name, want in w['controls'].items():
            role = ROLES.get(want.get('role'))
            if not role or not want['visible']:
                continue
            with self.subTest(name):
                e = self.driver.find_element('id', name)
                inner = e.find_elements('css selector', 'input')
                target = inner[0] if inner else e
                self.assertEqual(target.aria_role, role)
                self.assertEqual(target.accessible_name, want['name'].replace('&', ''))

    def test_tab_order(self):
        for w in self.window:
            with self.subTest(page=w['page']):
                self.open_on(w['page'])
                order = []
                for _ in range(len(w['tabOrder'])):
                    order.append(self.driver.execute_script(
                        'const c = window.quendril.controller; return c.focus < 0 ? null : '
                        'window.quendril.design.controls[c.focus].name'))
                    self.p.keys(Keys.TAB)
                    if self.p.box_text() is not None:
                        self.p.answer_box()
                self.assertEqual(order, w['tabOrder'])


if __name__ == '__main__':
    tp.SITE, PROBE, OUT = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(OUT, exist_ok=True)
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
