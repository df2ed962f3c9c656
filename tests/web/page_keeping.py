"""The entries kept, and told, where the browser or the host make it hard; the page offline.

Run by test_page.py (its SITE_DIR and QUENDRIL_CLI), each case in a headless Chromium of its
own: site data blocked; a plain-http host name that is not this machine's (no lock API: the
tabs share a lease), with two tabs, a damaged stored text and storage cleared while open; the
page served by tools/serve-web.py as ./build.sh web serves it, reloaded with the server
stopped, installable, and replaced by a new build; opened from a file.
"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from selenium.webdriver.common.by import By

import test_page as base

SITE = CLI = None
HERE = os.path.dirname(os.path.abspath(__file__))
SERVE_WEB = os.path.join(HERE, '..', '..', 'tools', 'serve-web.py')
LEASE_KEY = 'quendril.writer-lease'
NO_STORAGE = ('This browser keeps no data for this page (its site data is blocked), so your entries are not kept '
              'here. Use File, Save User.dat to keep them in a file and File, Open User.dat to bring them back.')
CLEARED = ("The browser's data for this page was cleared while the page was open. The entries shown are kept "
           "again.")
LOST = ('Another tab of the Quendril calculator now keeps the entries. The entries you make in this tab will '
        'not be saved.')


def configure(site, cli):
    global SITE, CLI
    SITE, CLI = site, cli
    base.SITE, base.CLI = site, cli


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def wait_for(check, seconds=10, what='it'):
    for _ in range(int(seconds / 0.05)):
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError('%s did not happen in %s s' % (what, seconds))


class BrowserCase(unittest.TestCase):
    ARGUMENTS = ()
    PREFS = None

    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp()
        cls.driver = base.browser(cls.downloads, cls.ARGUMENTS, cls.PREFS)
        cls.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.downloads, ignore_errors=True)

    def grade(self, p):
        return p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade']

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        wait_for(lambda: os.path.exists(path), what='the download of ' + name)
        time.sleep(0.2)
        with open(path, 'rb') as f:
            return f.read()


class BlockedSiteDataTests(BrowserCase):
    """Cookies and site data blocked for every site, as a common privacy setting does."""
    PREFS = {'profile.default_content_setting_values.cookies': 2}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server = base.serve(SITE)
        cls.p = base.Page(cls.driver, 'http://127.0.0.1:%d/' % cls.server.server_address[1])

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.shutdown()

    def test_the_calculator_starts_computes_and_says_once_that_nothing_is_kept(self):
        d, p = self.driver, self.p
        d.get(p.base)
        p.wait_ready()
        self.assertEqual(d.execute_script('try { localStorage.length; return "kept"; } catch (e) { return e.name; }'),
                         'SecurityError')
        self.assertEqual(p.box_text(), NO_STORAGE)
        p.answer_box()
        p.pick('cbx_PayGrade', 'O-3')
        self.assertIsNone(p.box_text(), 'told more than once')
        self.assertEqual(self.grade(p), 'O-3')
        # What is shown is what the command line computes for the entries the page would keep.
        got = p.shown(['lbl_BasicPay'], [])['text']['lbl_BasicPay']
        text = d.execute_script('return window.quendril.userDat')
        self.assertEqual(got, base.cli_json(text)['text']['lbl_BasicPay'])
        # File, Save User.dat still keeps them in a file.
        p.menu('mnu_File', 'mnu_SaveUserDat')
        self.assertEqual(self.downloaded('User.dat'), text.encode('latin-1'))
        logs = [e for e in d.get_log('browser') if e['level'] == 'SEVERE']
        self.assertEqual(logs, [], [e['message'] for e in logs])


class PlainHttpHostTests(BrowserCase):
    """The page on a host name that is not this machine's, over plain http: no secure context."""
    ARGUMENTS = ('--host-resolver-rules=MAP quendril.test 127.0.0.1',)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server = base.serve(SITE)
        cls.p = base.Page(cls.driver, 'http://quendril.test:%d/' % cls.server.server_address[1])

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.shutdown()

    def setUp(self):
        self.p.load()
        self.first = self.driver.current_window_handle
        self.assertIs(self.driver.execute_script('return window.isSecureContext'), False)
        self.assertIs(self.driver.execute_script('return navigator.locks === undefined'), True)

    def tearDown(self):
        for h in self.driver.window_handles[:-1]:
            self.driver.switch_to.window(h)
            self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])

    def second_tab(self):
        self.driver.switch_to.new_window('tab')
        self.p.load(fresh=False)
        return self.driver.current_window_handle

    def test_two_tabs_one_writes_and_the_other_takes_over_when_it_closes(self):
        d, p = self.driver, self.p
        p.pick('cbx_PayGrade', 'O-3')
        second = self.second_tab()
        self.assertEqual(p.box_text(), base.ALREADY_OPEN)
        p.answer_box()
        p.pick('cbx_PayGrade', 'E-5')
        d.switch_to.window(self.first)
        p.pick('cbx_PayGrade', 'O-4')
        kept = p.stored()
        d.switch_to.window(second)
        time.sleep(1.5)  # the second tab's turns to look at the lease
        self.assertEqual(p.stored(), kept, 'the second tab wrote')
        d.switch_to.window(self.first)
        d.close()
        d.switch_to.window(second)
        self.assertEqual(p.wait_box(), base.TAKEN_OVER)
        p.answer_box()
        self.assertEqual(self.grade(p), 'O-4')
        p.pick('cbx_PayGrade', 'E-6')
        self.assertIn('E-6', base.cli_json(p.stored())['text']['cbx_PayGrade'])

    def test_a_tab_closed_by_file_exit_lets_the_other_write(self):
        d, p = self.driver, self.p
        p.pick('cbx_PayGrade', 'O-3')
        second = self.second_tab()
        p.answer_box()
        d.switch_to.window(self.first)
        p.alt('f')
        p.keys('x')
        self.assertIn('Quendril has closed', d.find_element(By.ID, 'loading').text)
        d.switch_to.window(second)
        self.assertEqual(p.wait_box(), base.TAKEN_OVER)
        p.answer_box()
        p.pick('cbx_PayGrade', 'E-6')
        self.assertIn('E-6', base.cli_json(p.stored())['text']['cbx_PayGrade'])

    def test_a_holder_that_stops_renewing_is_replaced_and_then_writes_nothing(self):
        d, p = self.driver, self.p
        p.pick('cbx_PayGrade', 'O-3')
        d.execute_script('window.quendril.writer.renew = () => {}')  # frozen, as a hung tab
        second = self.second_tab()
        p.answer_box()
        self.assertEqual(p.wait_box(8), base.TAKEN_OVER)
        p.answer_box()
        p.pick('cbx_PayGrade', 'E-7')
        kept = p.stored()
        # The first tab sees another's lease before it writes again: it says so and keeps out.
        d.switch_to.window(self.first)
        self.assertEqual(p.wait_box(), LOST)
        p.answer_box()
        p.pick('cbx_PayGrade', 'E-2')
        self.assertEqual(p.stored(), kept)
        d.switch_to.window(second)
        self.assertEqual(self.grade(p), 'E-7')

    def test_a_damaged_stored_text_is_set_aside_under_its_own_name_and_offered(self):
        d, p = self.driver, self.p
        damaged = ['x\r\n' * 30, 'y\r\n' * 30]  # line 19 is no number
        for n, text in enumerate(damaged):
            name = 'user95.dat' if n == 0 else 'user95-1.dat'
            with self.subTest(name):
                # Damaged from another page of the site while the calculator is not open.
                d.get(p.base + 'help/index.html')
                d.execute_script('localStorage.setItem(arguments[0], arguments[1])', base.STORAGE_KEY, text)
                p.load(fresh=False)
                self.assertEqual(p.box_text(), 'The Quendril program cannot read the older 1995 data file format. '
                                 'The file will be renamed %s and a new user.dat file will be created.' % name)
                self.assertEqual(p.box_buttons(), ['OK', 'Save %s...' % name])
                p.press_box_button('Save %s...' % name)
                self.assertEqual(self.downloaded(name), text.encode('latin-1'))
                self.assertIsNone(p.box_text())
                # Never overwritten: each one keeps its own key.
                for k, earlier in enumerate(damaged[:n + 1]):
                    key = 'quendril.set-aside.' + ('user95.dat' if k == 0 else 'user95-1.dat')
                    self.assertEqual(d.execute_script('return localStorage.getItem(arguments[0])', key), earlier)
                base.cli_json(p.stored())  # the defaults, kept in place of the damaged text
        for name in ('user95.dat', 'user95-1.dat'):
            os.remove(os.path.join(self.downloads, name))
        p.load(fresh=False)
        p.menu('mnu_File', 'mnu_SaveSetAside')
        self.assertEqual(self.downloaded('user95.dat'), damaged[0].encode('latin-1'))
        self.assertEqual(self.downloaded('user95-1.dat'), damaged[1].encode('latin-1'))

    def test_storage_cleared_while_open_is_written_back_at_once(self):
        d, p = self.driver, self.p
        p.pick('cbx_PayGrade', 'O-3')
        kept = p.stored()
        # Cleared by another page of the site: the writing tab sees the storage event.
        self.second_tab()
        p.answer_box()
        d.execute_script('localStorage.clear()')
        wait_for(lambda: p.stored() == kept, 1, 'writing back after a clearing in another tab')
        d.close()
        d.switch_to.window(self.first)
        self.assertEqual(p.box_text(), CLEARED)
        p.answer_box()
        # Cleared under the page itself (as the browser's own clearing does): written back too.
        d.execute_script('localStorage.clear()')
        wait_for(lambda: p.stored() == kept, 2, 'writing back after a clearing in this tab')
        self.assertEqual(wait_for(lambda: d.execute_script('return localStorage.getItem(arguments[0])', LEASE_KEY),
                                  2, 'the lease written back').split(' ')[0],
                         d.execute_script('return window.quendril.writer.id'))
        p.load(fresh=False)
        self.assertEqual(self.grade(p), 'O-3')
        self.assertIsNone(p.box_text())


class OfflineTests(BrowserCase):
    """The page served as ./build.sh web serves it, then with the server stopped."""

    def setUp(self):
        # In a folder of the host, as the README offers: every address of the site is relative.
        self.root = tempfile.mkdtemp()
        self.site = os.path.join(self.root, 'pay', 'quendril')
        shutil.copytree(SITE, self.site)
        shutil.copy(os.path.join(SITE, '_headers'), self.root)  # the host's headers, for every folder
        self.port = free_port()
        self.server = None
        self.base = 'http://127.0.0.1:%d/pay/quendril/' % self.port
        self.p = base.Page(self.driver, self.base)

    def tearDown(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def start(self):
        self.server = subprocess.Popen([sys.executable, SERVE_WEB, '--directory', self.root],
                                       env={**os.environ, 'QUENDRIL_WEB_PORT': str(self.port)},
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        self.assertEqual(line.strip(), 'Quendril: http://127.0.0.1:%d/ (Ctrl-C ends)' % self.port)

    def stop(self):
        if self.server:
            # SIGTERM: a test run in the background of a script starts the server with SIGINT ignored.
            self.server.send_signal(signal.SIGTERM)
            self.server.communicate(timeout=10)
            self.server = None

    def controlled(self):
        return self.driver.execute_script('return navigator.serviceWorker.controller !== null')

    def cache_names(self):
        return self.driver.execute_async_script('caches.keys().then(arguments[0])')

    def test_offline_installable_and_replaced_by_a_new_build(self):
        d, p = self.driver, self.p
        self.start()
        # What a static host must send, as the server of ./build.sh web sends it.
        reply = urllib.request.urlopen(self.base)
        self.assertIn("frame-ancestors 'none'", reply.headers['Content-Security-Policy'])
        self.assertEqual(reply.headers['X-Content-Type-Options'], 'nosniff')
        p.load()
        wait_for(self.controlled, what='the offline worker')
        errors = d.execute_cdp_cmd('Page.getInstallabilityErrors', {})['installabilityErrors']
        self.assertEqual(errors, [])
        manifest = d.execute_cdp_cmd('Page.getAppManifest', {})
        self.assertEqual(manifest['errors'], [])
        p.pick('cbx_PayGrade', 'O-3')
        # No network: the page opens, computes, keeps.
        self.stop()
        p.load(fresh=False)
        self.assertEqual(self.grade(p), 'O-3')
        p.pick('cbx_PayGrade', 'E-5')
        self.assertEqual(p.shown(['lbl_BasicPay'], [])['text']['lbl_BasicPay'],
                         base.cli_json(p.stored())['text']['lbl_BasicPay'])
        p.load(fresh=False)
        self.assertEqual(self.grade(p), 'E-5')
        # A new build: its worker fills its own cache and the next start runs it, offline too.
        old = self.cache_names()
        self.assertEqual(len(old), 1)
        index = os.path.join(self.site, 'index.html')
        with open(index, encoding='utf-8') as f:
            html = f.read()
        with open(index, 'w', encoding='utf-8') as f:
            f.write(html.replace('<title>', '<meta name="quendril-build" content="2"><title>'))
        sw = os.path.join(self.site, 'sw.js')
        with open(sw, encoding='utf-8') as f:
            worker = f.read()
        with open(sw, 'w', encoding='utf-8') as f:
            f.write(worker.replace("const Build = '", "const Build = 'second-"))
        self.start()
        p.load(fresh=False)
        wait_for(lambda: (lambda n: len(n) == 1 and n != old)(self.cache_names()), what='the new build\'s cache')
        self.stop()
        p.load(fresh=False)
        self.assertTrue(d.find_elements(By.CSS_SELECTOR, 'meta[name=quendril-build]'), 'the old build still runs')
        self.assertEqual(self.grade(p), 'E-5')

    def test_the_port_in_use_is_said(self):
        self.start()
        other = subprocess.run([sys.executable, SERVE_WEB, '--directory', self.site, '--port', str(self.port)],
                               capture_output=True, text=True, timeout=30)
        self.assertEqual(other.returncode, 1)
        self.assertIn('port %d on 127.0.0.1 is in use' % self.port, other.stderr)
        self.assertIn('--port N', other.stderr)

    def test_opened_from_a_file_it_says_what_to_do(self):
        self.driver.get('file://' + os.path.join(self.site, 'index.html'))
        note = self.driver.find_element(By.ID, 'loading')
        wait_for(lambda: './build.sh web' in note.text, 5, 'the file:// note')
        self.assertIn('from a web server', note.text)
