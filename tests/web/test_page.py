#!/usr/bin/python3
"""The web page in headless Chromium, driven by clicks and keys as a person drives it.

After each scenario every caption and visibility the command line reports for the entries
the page kept must be what the page shows:
    /usr/bin/python3 tests/web/test_page.py SITE_DIR QUENDRIL_CLI
It runs the cases of page_files.py (File, Open) and page_keeping.py (the entries kept where
the browser or the host make it hard, and the page offline) too.
"""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

SITE = CLI = None
STORAGE_KEY = 'quendril.User.dat'
ALREADY_OPEN = ('The Quendril calculator is already open in another tab of this browser. The entries you make '
                'in this tab will not be saved; when that tab closes, this one keeps the entries.')
TAKEN_OVER = ('The other tab of the Quendril calculator has closed. This tab now keeps the entries, and shows '
              'the ones that tab kept.')


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.js': 'text/javascript', '.webmanifest': 'application/manifest+json'}
    requested = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        QuietHandler.requested.append(self.path)
        super().do_GET()


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):  # a request the browser dropped
            super().handle_error(request, client_address)


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = QuietServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(download_dir, arguments=(), prefs=None):
    o = Options()
    for a in ('--headless=new', '--no-sandbox', '--disable-gpu', '--window-size=1000,800',
              '--disable-dev-shm-usage', '--lang=en-US', *arguments):
        o.add_argument(a)
    o.add_experimental_option('prefs', {'download.default_directory': download_dir,
                                        'download.prompt_for_download': False, **(prefs or {})})
    o.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=o)


# What the page shows of a control, as the command line reports it.
SHOWN_JS = """
const out = {text: {}, visible: {}};
for (const name of arguments[0]) {
  const e = document.getElementById(name);
  if (!e) { out.text[name] = null; continue; }
  let t;
  if (e.classList.contains('cbx')) t = e.querySelector('.field span').textContent;
  else if (e.classList.contains('edt')) t = e.querySelector('input').value.trim();
  else if (e.classList.contains('pnl')) t = e.querySelector(':scope > .cap').textContent;
  else t = e.textContent;
  out.text[name] = t;
}
for (const name of arguments[1]) out.visible[name] = !document.getElementById(name).hidden;
out.page = window.quendril.form.page;
return out;
"""


class Page:
    def __init__(self, driver, base):
        self.d = driver
        self.base = base

    def load(self, fresh=True):
        self.d.get(self.base)
        if fresh:
            self.d.execute_script('localStorage.clear()')
            self.d.get(self.base)
        self.wait_ready()

    def wait_ready(self):
        for _ in range(200):
            if self.d.execute_script('return document.documentElement.dataset.ready === "true"'):
                return
            time.sleep(0.05)
        raise AssertionError('the page did not start: %s' % self.d.get_log('browser'))

    def el(self, name):
        return self.d.find_element(By.ID, name)

    def click(self, name):
        self.el(name).click()

    def pick(self, combo, item_text):
        """A drop-down list opened with the mouse and an item clicked."""
        self.click(combo)
        for o in self.d.find_elements(By.CSS_SELECTOR, '#%s_list [role=option]' % combo):
            if o.text.strip() == item_text:
                o.click()
                return
        raise AssertionError('%s has no item %r' % (combo, item_text))

    def keys(self, *keys):
        ActionChains(self.d).send_keys(*keys).perform()

    def alt(self, letter):
        ActionChains(self.d).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def box_text(self):
        """The text of the message box shown, or None."""
        boxes = self.d.find_elements(By.CSS_SELECTOR, '.dialog #message-text')
        return boxes[0].text if boxes else None

    def wait_box(self, seconds=5):
        """The text of the message box once one is up, or None after that long."""
        for _ in range(int(seconds / 0.05)):
            text = self.box_text()
            if text:
                return text
            time.sleep(0.05)
        return None

    def box_buttons(self):
        return [b.text for b in self.d.find_elements(By.CSS_SELECTOR, '.dialog .buttons .btn')]

    def press_box_button(self, caption):
        for b in self.d.find_elements(By.CSS_SELECTOR, '.dialog .buttons .btn'):
            if b.text == caption:
                b.click()
                return
        raise AssertionError('the box has no button %r: %s' % (caption, self.box_buttons()))

    def pick_file(self, path):
        """The file chosen in the page's own file input, as File, Open User.dat... offers it."""
        picker = self.d.find_element(By.ID, 'openfile')
        self.d.execute_script('arguments[0].hidden = false; arguments[0].value = ""', picker)
        picker.send_keys(path)
        self.d.execute_script('arguments[0].hidden = true', picker)

    def menu(self, menu, item):
        self.click(menu)
        self.click(item)

    def answer_box(self):
        self.keys(Keys.ENTER)

    def stored(self):
        return self.d.execute_script('return localStorage.getItem(arguments[0])', STORAGE_KEY)

    def shown(self, names, visible):
        return self.d.execute_script(SHOWN_JS, names, visible)

    def usable_button(self, kind):
        return self.d.execute_script("""
          const f = window.quendril.form;
          const r = f.design.controls.findIndex((s, row) => s.buttonKind === arguments[0] && f.usable(row));
          return r < 0 ? null : f.design.controls[r].name;""", kind)


def cli_explain(stored_text, *args):
    """What quendril-cli explain prints for the entries the page keeps."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'User.dat')
        with open(path, 'wb') as f:
            f.write(stored_text.encode('latin-1'))
        return subprocess.run([CLI, 'explain', '--user-data', path, *args], check=True,
                              capture_output=True, timeout=30, text=True).stdout


def shown_names():
    """The keys of show --json's "text" and "visible", sorted: what the page is compared on."""
    with tempfile.TemporaryDirectory() as folder:
        fields = json.loads(subprocess.run([CLI, 'show', '--json'], check=True, capture_output=True,
                                           cwd=folder).stdout)
    return sorted(fields['text']), sorted(fields['visible'])


class PageSession(unittest.TestCase):
    """The page served and open in one browser for a class of tests, with a downloads folder."""

    @classmethod
    def setUpClass(cls):
        cls.server = serve(SITE)
        cls.downloads = tempfile.mkdtemp()
        cls.driver = browser(cls.downloads)
        cls.p = Page(cls.driver, 'http://127.0.0.1:%d/' % cls.server.server_address[1])
        cls.text_names, cls.visible_names = shown_names()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.downloads, ignore_errors=True)


def cli_json(stored_text, extra=()):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'User.dat')
        with open(path, 'wb') as f:
            f.write(stored_text.encode('latin-1'))
        out = subprocess.run([CLI, 'show', '--user-data', path, '--json', *extra], check=True,
                             capture_output=True, timeout=30).stdout
    return json.loads(out)


# The scenarios: steps on the page, and what the command line is told besides the entries.
def grade_by_mouse(p):
    p.pick('cbx_PayGrade', 'O-3')
    p.pick('cbx_Years', '8')


def grade_by_keys(p):
    p.click('cbx_PayGrade')
    p.keys(Keys.ESCAPE, Keys.DOWN, Keys.DOWN, Keys.TAB, Keys.DOWN)


def marital_and_exemptions(p):
    p.click('opt_Married')
    p.pick('cbx_Exemptions', '3')


def page_by_tab(index):
    def steps(p):
        p.d.find_element(By.CSS_SELECTOR, '#tab_TypeofPay .tabitem[data-index="%d"]' % index).click()
        if p.box_text() is not None:
            p.answer_box()
    return steps


def panel(button, close):
    def steps(p):
        p.click(button)
        if close == 'OK':
            p.click(p.usable_button('OK'))
        elif close == 'Cancel':
            p.click(p.usable_button('Cancel'))
        else:
            p.keys(close)
    return steps


def then(*steps):
    def all_steps(p):
        for step in steps:
            step(p)
    return all_steps


def pay_raise(p):
    p.click('btn_PayRaise')
    p.click('chk_Payraise')
    p.click('btn_OKPayraise')


def points_typed(p):
    field = p.el('edt_CurrentPoints').find_element(By.TAG_NAME, 'input')
    field.click()
    p.keys(Keys.END, Keys.BACKSPACE * 4, '2100', Keys.TAB)


def alt_key_panel(p):
    """Alt with an access letter presses that button; Esc closes its panel."""
    p.alt('a')  # "&Adjust tax"
    p.keys(Keys.ESCAPE)


def gross_net(p):
    p.click('opt_Net')


def quarters(p):
    p.click('chk_Quarters')


SCENARIOS = [
    ('grade and years by mouse', grade_by_mouse, ()),
    ('grade and years by keyboard', grade_by_keys, ()),
    ('marital status and exemptions', marital_and_exemptions, ()),
    ('government quarters', quarters, ()),
    ('net pay', gross_net, ('--net',)),
] + [('page %d' % i, page_by_tab(i), ()) for i in range(6)] + [
    ('VHA panel OK', panel('btn_VHA', 'OK'), ()),
    ('VHA panel Esc', panel('btn_VHA', Keys.ESCAPE), ()),
    ('BAS panel Enter', panel('btn_BAS', Keys.ENTER), ()),
    ('additional pays Cancel', panel('btn_AddlPays', 'Cancel'), ()),
    ('SGLI panel OK', panel('btn_SGLI', 'OK'), ()),
    ('DDP panel Enter', panel('btn_DDP', Keys.ENTER), ()),
    ('allotments Esc', panel('btn_AddlDeductions', Keys.ESCAPE), ()),
    ('tax adjustment OK', panel('btn_AdjustTax', 'OK'), ()),
    ('tax adjustment by its access key', alt_key_panel, ()),
    ('pay raise applied', pay_raise, ('--pay-raise',)),
    ('options panel OK', then(page_by_tab(3), panel('btn_Options', 'OK')), ()),
    ('options panel Esc on early retirement', then(page_by_tab(4), panel('btn_Options', Keys.ESCAPE)), ()),
    ('SBP panel OK', then(page_by_tab(3), panel('btn_SBP', 'OK')), ()),
    # Cancel checks the base amount as leaving the field does, which rewrites the premium shown
    # and keeps nothing: that one text is the window's until the next recalculation.
    ('SBP panel Cancel', then(page_by_tab(3), panel('btn_SBP', 'Cancel')), (), {'edt_SBPPremium'}),
    ('points typed', then(page_by_tab(5), points_typed), ()),
]


class PageTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(SITE)
        cls.downloads = tempfile.mkdtemp()
        cls.driver = browser(cls.downloads)
        cls.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': cls.downloads})
        cls.p = Page(cls.driver, 'http://127.0.0.1:%d/' % cls.server.server_address[1])
        cls.p.load()
        # The core in the page computes in the x87 extended real, as the native program does.
        assert cls.driver.execute_script('return window.quendril.core.extendedDigits()') == 64
        cls.text_names, cls.visible_names = shown_names()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def assert_agrees(self, extra=(), unsaved=()):
        stored = self.p.stored()
        self.assertIsNotNone(stored, 'the entries were not kept')
        want = cli_json(stored, extra)
        got = self.p.shown(self.text_names, self.visible_names)
        for name in unsaved:
            got['text'][name] = want['text'][name]
        self.assertEqual(got['page'], want['page'])
        self.assertEqual(got['text'], want['text'])
        self.assertEqual(got['visible'], want['visible'])

    def test_scenarios_agree_with_the_command_line(self):
        for name, steps, extra, *unsaved in SCENARIOS:
            with self.subTest(name):
                self.p.load()
                steps(self.p)
                self.assertIsNone(self.p.box_text(), 'a box is still up')
                self.assert_agrees(extra, unsaved[0] if unsaved else ())

    def test_pay_grade_refusal(self):
        self.p.load()
        self.p.pick('cbx_PayGrade', 'W-5')
        self.assertEqual(self.p.box_text(), 'The W-5 paygrade requires a minimum of 20 years of service.')
        self.p.answer_box()
        self.assertIsNone(self.p.box_text())
        self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'W-4')
        self.assert_agrees()

    def test_how_an_amount_is_computed(self):
        """The context menu of an amount, Ctrl+E and the Help menu show what quendril-cli
        explain prints, in a dialog the keyboard and a screen reader reach."""
        d = self.driver
        self.p.load()
        self.p.pick('cbx_PayGrade', 'O-3')
        stored = self.p.stored()

        def shown():
            boxes = d.find_elements(By.CSS_SELECTOR, '.dialog.explain')
            if not boxes:
                return None
            self.assertEqual(boxes[0].get_attribute('role'), 'dialog')
            self.assertEqual(boxes[0].get_attribute('aria-label'), 'How is this amount computed?')
            area = boxes[0].find_element(By.CSS_SELECTOR, 'textarea')
            self.assertEqual(d.switch_to.active_element, area)
            return area.get_property('value')

        ActionChains(d).context_click(self.p.el('lbl_FITW')).perform()
        self.assertEqual(shown(), cli_explain(stored, 'lbl_FITW'))
        self.p.keys(Keys.ESCAPE)
        self.assertIsNone(shown())
        # Ctrl+E over an amount, then over none: the amount, then every amount of the page.
        ActionChains(d).move_to_element(self.p.el('pnl_ofPays1')).key_down(Keys.CONTROL).send_keys('e') \
            .key_up(Keys.CONTROL).perform()
        self.assertEqual(shown(), cli_explain(stored, 'pnl_ofPays1'))
        self.p.keys(Keys.ESCAPE)
        ActionChains(d).move_to_element(self.p.el('titlebar')).key_down(Keys.CONTROL).send_keys('e') \
            .key_up(Keys.CONTROL).perform()
        self.assertEqual(shown(), cli_explain(stored))
        # Tab reaches Copy, Print and Close; Enter on Close closes.
        self.p.keys(Keys.TAB, Keys.TAB, Keys.TAB)
        self.assertEqual(d.switch_to.active_element.text, 'Close')
        self.p.keys(Keys.ENTER)
        self.assertIsNone(shown())
        self.p.click('mnu_Help')
        self.p.click('mnu_ExplainAmounts')
        self.assertEqual(shown(), cli_explain(stored))
        # Print: the text as a print page for the browser to print.
        d.find_element(By.XPATH, "//div[contains(@class,'explain')]//button[text()='Print']").click()
        self.assertIsNone(shown())
        view = d.find_element(By.CSS_SELECTOR, '.printview')
        self.assertEqual(view.get_attribute('aria-label'), 'How is this amount computed?')
        self.assertEqual(view.find_element(By.CSS_SELECTOR, 'pre.body').get_property('textContent') + '\n',
                         cli_explain(stored))
        self.p.keys(Keys.ESCAPE)
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, '.printview'), [])
        self.assert_agrees()

    def test_help_and_about(self):
        d = self.driver
        cases = [('F1 on the pay grade', lambda: (self.p.click('cbx_PayGrade'), self.p.keys(Keys.F1))),
                 ('the Help button', lambda: self.p.click('btn_Help')),
                 ('Help, Contents', lambda: (self.p.click('mnu_Help'), self.p.click('mnu_Contents')))]
        for name, act in cases:
            with self.subTest(name):
                self.p.load()
                first = d.current_window_handle
                act()
                for _ in range(100):
                    if len(d.window_handles) > 1:
                        break
                    time.sleep(0.05)
                others = [h for h in d.window_handles if h != first]
                self.assertEqual(len(others), 1, 'no help window opened')
                d.switch_to.window(others[0])
                for _ in range(100):
                    if d.execute_script('return document.readyState') == 'complete' and '/help/' in d.current_url:
                        break
                    time.sleep(0.05)
                self.assertIn('/help/', d.current_url)
                self.assertNotIn('404', d.title)
                self.assertTrue(d.find_element(By.TAG_NAME, 'h1').text.strip())
                d.close()
                d.switch_to.window(first)
        self.p.load()
        self.p.click('mnu_Help')
        self.p.click('mnu_About')
        about = d.find_element(By.CSS_SELECTOR, '.dialog.about')
        self.assertIn('Quendril', about.text)
        self.assertIn('Rates effective 1 January 1996', about.text)
        # The time stamp is the core file's last change, kept to even seconds as a file time.
        made = time.localtime(os.stat(os.path.join(SITE, 'js', 'quendril-core.wasm')).st_mtime)
        stamp = ''
        for _ in range(100):
            stamp = d.find_element(By.CSS_SELECTOR, '.dialog.about .stamp').text
            if stamp:
                break
            time.sleep(0.05)
        self.assertIn(f':{made.tm_min:02d}:{made.tm_sec - made.tm_sec % 2:02d}', stamp)
        self.p.keys(Keys.ENTER)
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, '.dialog.about'), [])

    def test_entries_survive_a_reload_and_a_closed_tab(self):
        self.p.load()
        self.p.pick('cbx_PayGrade', 'O-3')
        self.p.click('chk_Quarters')
        before = self.p.shown(self.text_names, self.visible_names)
        self.p.load(fresh=False)
        self.assertEqual(self.p.shown(self.text_names, self.visible_names), before)
        # A tab closed and the page opened again in a new one.
        d = self.driver
        d.switch_to.new_window('tab')
        old = [h for h in d.window_handles if h != d.current_window_handle]
        d.switch_to.window(old[0])
        d.close()
        d.switch_to.window(d.window_handles[0])
        self.p.load(fresh=False)
        self.assertEqual(self.p.shown(self.text_names, self.visible_names), before)
        text = self.p.stored()
        self.assertEqual(text.count('\r\n'), 122)
        self.assertNotIn('\n', text.replace('\r\n', ''))

    def test_typed_points_are_kept_by_a_reload_and_by_exit(self):
        for how in ('reload', 'File, Exit'):
            with self.subTest(how):
                self.p.load()
                page_by_tab(5)(self.p)
                field = self.p.el('edt_CurrentPoints').find_element(By.TAG_NAME, 'input')
                field.click()
                self.p.keys(Keys.END, Keys.BACKSPACE * 4, '2345')
                if how == 'reload':
                    self.p.load(fresh=False)
                else:
                    self.p.alt('f')
                    self.p.keys('x')
                    self.assertIn('Quendril has closed', self.driver.find_element(By.ID, 'loading').text)
                    self.p.load(fresh=False)
                self.assertEqual(self.p.shown(['edt_CurrentPoints'], [])['text']['edt_CurrentPoints'], '2345')
                self.assert_agrees()

    def test_a_second_tab_keeps_nothing_until_the_first_closes(self):
        self.p.load()
        self.p.pick('cbx_PayGrade', 'O-3')
        kept = self.p.stored()
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window('tab')
        second = self.driver.current_window_handle
        try:
            self.p.load(fresh=False)
            self.assertEqual(self.p.box_text(), ALREADY_OPEN)
            self.p.answer_box()
            self.p.pick('cbx_PayGrade', 'E-5')
            self.assertEqual(self.p.stored(), kept)
            # The first tab closes: this one writes from now on, with the entries that one kept.
            self.driver.switch_to.window(first)
            self.driver.close()
            self.driver.switch_to.window(second)
            self.assertEqual(self.p.wait_box(), TAKEN_OVER)
            self.p.answer_box()
            self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'O-3')
            self.p.pick('cbx_PayGrade', 'E-6')
            self.assert_agrees()
            self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'E-6')
        finally:
            self.driver.switch_to.window(self.driver.window_handles[0])

    def open_file(self, name, lines):
        """A user data file of these lines opened with File, Open; the first box it gives, if any."""
        path = os.path.join(self.downloads, name)
        with open(path, 'wb') as f:
            f.write(('\r\n'.join(lines) + '\r\n').encode('latin-1'))
        picker = self.driver.find_element(By.ID, 'openfile')
        self.driver.execute_script('arguments[0].hidden = false', picker)
        picker.send_keys(path)
        for _ in range(100):
            if self.p.box_text() or self.p.stored() != self.defaults:
                break
            time.sleep(0.05)
        return self.p.box_text()

    def test_values_a_line_cannot_hold_and_conversion_errors_give_boxes(self):
        self.p.load()
        self.defaults = self.p.stored()
        lines = self.defaults.split('\r\n')[:122]
        # A value beyond its field: the range error names the line, the line reads as its default,
        # and every page shows without a box.
        beyond = list(lines)
        beyond[11], beyond[51] = '1e309', '1'
        # File, Open asks before the entries are replaced; then the line's range error.
        self.assertIn('Replace the entries you have with the ones it holds?', self.open_file('range.dat', beyond))
        self.p.press_box_button('Yes')
        self.assertEqual(self.p.wait_box(),
                         'Range check error in range.dat: line 12 holds 1e309, outside what its field in the '
                         'window holds, less than 1000000000000000 either way; the default value is used for that '
                         'line.')
        self.p.answer_box()
        for index in (0, 1, 2, 3, 4, 5, 1):
            self.driver.find_element(By.CSS_SELECTOR, '#tab_TypeofPay .tabitem[data-index="%d"]' % index).click()
            self.assertIsNone(self.p.box_text())
            self.assertEqual(self.p.shown([], [])['page'], index)
        self.assertEqual(self.p.stored().split('\r\n')[11], '000.00')
        # A cost that is no number stops each recalculation that converts it. File, Open refuses
        # such a file; entries kept in the browser with it give its box on every page, and the page
        # goes on.
        self.p.load()
        cost = list(lines)
        cost[54] = 'abc'
        error = "'abc' is not a valid floating point value"
        self.assertEqual(self.open_file('cost.dat', cost), 'The Quendril program cannot read cost.dat (line 55: ' +
                         error + '). The entries you have are kept as they are.')
        self.p.answer_box()
        self.assertEqual(self.p.stored(), self.defaults)
        self.driver.execute_script('localStorage.setItem(arguments[0], arguments[1])', STORAGE_KEY,
                                   '\r\n'.join(cost) + '\r\n')
        self.p.load(fresh=False)
        while self.p.box_text() is not None:  # the start-up's recalculation on the saved page
            self.assertEqual(self.p.box_text(), error)
            self.p.answer_box()
        for index in (1, 2, 3, 4, 5, 0):
            self.driver.find_element(By.CSS_SELECTOR, '#tab_TypeofPay .tabitem[data-index="%d"]' % index).click()
            while self.p.box_text() is not None:
                self.assertEqual(self.p.box_text(), error)
                self.p.answer_box()
            self.assertEqual(self.p.shown([], [])['page'], index)
        self.assertEqual(self.p.stored().split('\r\n')[54], 'abc')

    def test_open_and_save_a_user_data_file(self):
        self.p.load()
        self.p.pick('cbx_PayGrade', 'O-3')
        self.p.click('mnu_File')
        self.p.click('mnu_SaveUserDat')
        saved = os.path.join(self.downloads, 'User.dat')
        for _ in range(100):
            if os.path.exists(saved) and os.path.getsize(saved) > 0:
                break
            time.sleep(0.05)
        with open(saved, 'rb') as f:
            data = f.read()
        self.assertEqual(data, self.p.stored().encode('latin-1'))
        # The saved file opened on a fresh page brings the same window back.
        self.p.load()
        self.p.pick_file(saved)
        self.assertTrue(self.p.wait_box().startswith('User.dat reads as a Quendril user data file (pay grade O-3'))
        self.p.answer_box()
        for _ in range(100):
            if self.p.stored() == data.decode('latin-1'):
                break
            time.sleep(0.05)
        self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'O-3')
        self.assert_agrees()

    def test_print_pages(self):
        for choice, first in (('opt_Print1', 'ACTIVE DUTY'), ('opt_Print3', None)):
            with self.subTest(choice):
                self.p.load()
                self.p.click('btn_Print')
                self.p.click(choice)
                self.p.click('btn_OKPrint')
                view = self.driver.find_element(By.CSS_SELECTOR, '.printview')
                body = view.find_element(By.CSS_SELECTOR, '.body').text
                self.assertTrue(body.strip(), 'nothing to print')
                self.assertIn('Printed by Quendril', view.find_element(By.CSS_SELECTOR, '.footer').text)
                family = self.driver.execute_script(
                    "return getComputedStyle(document.querySelector('.printview .body')).fontFamily")
                self.assertIn('Liberation Mono', family)
                # The paper: a chart in landscape (the named page of css/print.css).
                page = self.driver.execute_script('return getComputedStyle(document.body).page')
                self.assertEqual(page, 'auto' if first is None else 'chart')
                self.p.keys(Keys.ESCAPE)
                self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, '.printview'), [])
                self.assertFalse(self.p.d.execute_script("return document.getElementById('pnl_Print').hidden === false"))

    def test_help_opens_in_one_window(self):
        d = self.driver
        self.p.load()
        first = d.current_window_handle
        try:
            self.p.click('btn_Help')
            self.p.click('mnu_Help')
            self.p.click('mnu_Contents')
            self.p.click('cbx_PayGrade')
            self.p.keys(Keys.F1)
            self.p.click('btn_Help')
            for _ in range(100):
                if len(d.window_handles) > 1:
                    break
                time.sleep(0.05)
            time.sleep(0.5)
            self.assertEqual(len(d.window_handles), 2, 'help opened more than one window')
            d.switch_to.window([h for h in d.window_handles if h != first][0])
            self.assertIn('/help/', d.current_url)
        finally:
            for h in d.window_handles:
                if h != first:
                    d.switch_to.window(h)
                    d.close()
            d.switch_to.window(first)

    def test_drop_down_lists_are_shown_whole(self):
        """The lists near the window's bottom edge (points a year, active duty days) are not cut off."""
        for combo, page in (('cbx_PointsperYear', 5), ('cbx_ATDays', 1)):
            with self.subTest(combo):
                self.p.load()
                page_by_tab(page)(self.p)
                self.p.click(combo)
                seen = self.driver.execute_script("""
                  const list = document.getElementById(arguments[0] + '_list');
                  const r = list.getBoundingClientRect();
                  const at = (y) => list.contains(document.elementFromPoint(r.left + r.width / 2, y));
                  return {top: at(r.top + 3), bottom: at(r.bottom - 3), inside: r.bottom <= innerHeight && r.top >= 0};""",
                                                   combo)
                self.assertEqual(seen, {'top': True, 'bottom': True, 'inside': True})
                self.p.keys(Keys.ESCAPE)

    def test_sbp_check_box_caption_is_drawn_over_the_note_beneath(self):
        self.p.load()
        page_by_tab(3)(self.p)
        self.p.click('btn_SBP')
        on_top = self.driver.execute_script("""
          const cap = document.querySelector('#chk_MAR90 .cap').getBoundingClientRect();
          const e = document.elementFromPoint(cap.left + cap.width / 2, cap.top + cap.height / 2);
          return e.closest('.ctl').id;""")
        self.assertEqual(on_top, 'chk_MAR90')

    def test_a_decimal_comma_is_named_under_german_settings(self):
        driver = browser(self.downloads, ('--lang=de-DE',), {'intl.accept_languages': 'de-DE,de'})
        try:
            p = Page(driver, self.p.base)
            p.load()
            p.click('btn_AddlAllowances')
            field = p.el('edt_AddlPay22').find_element(By.TAG_NAME, 'input')
            field.click()
            p.keys(Keys.END, Keys.BACKSPACE * 8, '12,50', Keys.TAB)
            self.assertEqual(p.box_text(), 'Invalid entry. Only numbers and a decimal are allowed.  Please try again.'
                             "\n\n'12,50' has a comma: write a decimal point, as in 12.50")
            p.answer_box()
            self.assertEqual(driver.switch_to.active_element, field)
        finally:
            driver.quit()

    def test_a_narrow_window_shows_the_column(self):
        """A desktop window narrower than the calculator's shows the one column, not a shrunken window."""
        d = self.driver
        try:
            d.set_window_size(420, 800)
            self.p.load()
            self.assertTrue(d.execute_script("return document.documentElement.classList.contains('narrow')"))
            self.assertLessEqual(d.execute_script(
                'return document.documentElement.scrollWidth - document.documentElement.clientWidth'), 0)
            self.assertEqual(d.execute_script("return getComputedStyle(document.getElementById('stage')).transform"),
                             'none')
            select = self.p.el('cbx_PayGrade').find_element(By.TAG_NAME, 'select')
            select.click()
            Select(select).select_by_visible_text('E-5')
            self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'E-5')
            self.assert_agrees()
            # Wide again, the window as it was, with the same state.
            d.set_window_size(1000, 800)
            self.assertFalse(d.execute_script("return document.documentElement.classList.contains('narrow')"))
            client = d.execute_script("return document.getElementById('client').offsetWidth")
            self.assertEqual(client, d.execute_script('return window.quendril.design.window.clientWidth'))
            self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'E-5')
        finally:
            d.set_window_size(1000, 800)

    def test_only_its_own_files_and_no_errors(self):
        QuietHandler.requested.clear()
        self.p.load()
        self.p.click('tab_TypeofPay_tab3')
        logs = [e for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']
        self.assertEqual(logs, [], [e['message'] for e in logs])
        csp = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("script-src 'self' 'wasm-unsafe-eval'", csp)
        self.assertIn("default-src 'self'", csp)
        self.assertNotIn('unsafe-inline', csp)
        self.assertIn("require-trusted-types-for 'script'", csp)


if __name__ == '__main__':
    SITE, CLI = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    # The entries kept where the browser or the host make it hard, and the page offline.
    import page_keeping
    page_keeping.configure(SITE, CLI)
    from page_keeping import BlockedSiteDataTests, PlainHttpHostTests, OfflineTests  # noqa: F401
    from page_files import OpenFileTests  # noqa: F401
    from page_keys import KeyTests  # noqa: F401
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
