"""File, Open User.dat... as a person uses it, through the page's own file input: a file the
command line refuses is refused with its name and line, any other is opened only when the user
says so and File, Undo Open brings the entries back, a file gone after it was picked is told.
Run by test_page.py, whose PageTests' check against the command line it shares.
"""
import os
import random

from selenium.webdriver.common.keys import Keys

import test_page as base


class OpenFileTests(base.PageSession):
    assert_agrees = base.PageTests.assert_agrees

    def test_a_file_the_command_line_refuses_is_refused_and_the_entries_stay(self):
        self.p.load()
        self.p.pick('cbx_PayGrade', 'O-3')
        kept = self.p.stored()
        lines = kept.split('\r\n')
        sgli = lines[:54] + ['12x'] + lines[55:]  # line 55: the SGLI cost of the coverage chosen
        long_name = 'a-user-data-file-with-a-name-far-longer-than-the-box-is-wide-' * 3 + 'sgli.dat'
        cases = [('words.dat', b'x\r\n' * 122,
                  "The Quendril program cannot read words.dat (line 19: 'x' is not a valid integer value). "),
                 (long_name, '\r\n'.join(sgli).encode('latin-1'),
                  "The Quendril program cannot read %s (line 55: '12x' is not a valid floating point value). "
                  "The entries you have are kept as they are." % long_name),
                 ('big.dat', b'0' * (1024 * 1024 + 1), 'big.dat is not a Quendril user data file')]
        for name, data, start in cases:
            with self.subTest(name[-12:]):
                path = os.path.join(self.downloads, name)
                with open(path, 'wb') as f:
                    f.write(data)
                self.p.pick_file(path)
                text = self.p.wait_box()
                self.assertTrue((text or '').startswith(start), text)
                self.assertNotRegex(text, r'line (\d+): line \1')
                # A long name wraps inside the box.
                box = self.driver.execute_script("""
                  const t = document.getElementById('message-text'), b = t.closest('.dialog').getBoundingClientRect();
                  return [t.scrollWidth, t.clientWidth, b.right, document.documentElement.clientWidth];""")
                self.assertLessEqual(box[0], box[1])
                self.assertLessEqual(box[2], box[3])
                self.p.answer_box()
                self.assertEqual(self.p.stored(), kept)
                # The box does not come back with the next click, nor with a reload.
                self.p.pick('cbx_Years', '8')
                self.assertIsNone(self.p.box_text())
                self.p.load(fresh=False)
                self.assertIsNone(self.p.box_text())
                self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'O-3')
                self.assert_agrees()
                kept = self.p.stored()

    def test_a_junk_file_is_opened_only_when_asked_and_undo_open_brings_the_entries_back(self):
        self.p.load()
        self.p.pick('cbx_PayGrade', 'O-3')
        kept = self.p.stored()
        rnd = random.Random(30)
        path = os.path.join(self.downloads, 'junk.bin')
        with open(path, 'wb') as f:
            f.write(bytes(rnd.randrange(256) for _ in range(3000)))
        for answer in ('No', 'Yes'):
            with self.subTest(answer):
                self.p.pick_file(path)
                text = self.p.wait_box()
                self.assertTrue(text.startswith('junk.bin reads as a Quendril user data file'), text)
                self.assertIn('Replace the entries you have with the ones it holds?', text)
                self.assertEqual(self.p.box_buttons(), ['Yes', 'No'])
                if answer == 'No':
                    self.p.keys(Keys.ESCAPE)
                    self.assertEqual(self.p.stored(), kept)
                else:
                    self.p.press_box_button('Yes')
                    self.assertNotEqual(self.p.stored(), kept)
                self.assertIsNone(self.p.box_text())
                self.assert_agrees()
        # File, Undo Open: the entries the file replaced, back, and kept by a reload.
        self.p.load(fresh=False)
        self.p.menu('mnu_File', 'mnu_UndoOpen')
        self.assertEqual(self.p.stored(), kept)
        self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'O-3')
        self.p.load(fresh=False)
        self.assert_agrees()
        self.p.menu('mnu_File', 'mnu_UndoOpen')
        self.assertEqual(self.p.box_text(), 'No file has replaced the entries, so there is nothing to undo.')
        self.p.answer_box()

    def test_a_file_that_vanishes_after_it_is_picked(self):
        self.p.load()
        self.p.pick('cbx_PayGrade', 'O-3')
        kept = self.p.stored()
        path = os.path.join(self.downloads, 'gone.dat')
        with open(path, 'wb') as f:
            f.write(kept.encode('latin-1'))
        # The pick is held while the file goes, as when it is removed before the browser reads it.
        self.driver.execute_script("""
          window.heldPick = (ev) => { if (ev.target.id === 'openfile') ev.stopImmediatePropagation(); };
          document.addEventListener('change', window.heldPick, true);""")
        self.p.pick_file(path)
        os.remove(path)
        self.driver.execute_script("""
          document.removeEventListener('change', window.heldPick, true);
          document.getElementById('openfile').dispatchEvent(new Event('change', {bubbles: true}));""")
        self.assertEqual(self.p.wait_box(), 'gone.dat could not be read (it was moved, changed or removed after it '
                         'was picked). The entries you have are kept as they are.')
        self.p.answer_box()
        self.assertEqual(self.p.stored(), kept)
