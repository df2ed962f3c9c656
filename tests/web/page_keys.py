"""The keys of the window as a person presses them in the page, where the core's key rules
(app/window_keys.h) and the page's translation of them meet: Shift+Tab from a field whose exit
passes the focus on, the print view taking every key, the release of the Enter that closed a
box, the arrow keys among radio buttons and radio items, the access letters of the menus.
Run by test_page.py, whose PageTests' check against the command line it shares.
"""

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import test_page as base


class KeyTests(base.PageSession):
    assert_agrees = base.PageTests.assert_agrees

    def focused(self):
        """The control the page gives the focus, and whether the browser's focus is in it."""
        return self.driver.execute_script("""
          const c = window.quendril.controller;
          if (c.focus < 0) return [null, false];
          const name = window.quendril.design.controls[c.focus].name;
          return [name, document.getElementById(name).contains(document.activeElement)];""")

    def test_shift_tab_from_the_current_points_goes_back(self):
        # Tab from the current points passes the focus on to the SBP button; Shift+Tab goes
        # back to the points per year and on, and never bounces between the two.
        self.p.load()
        base.page_by_tab(5)(self.p)
        self.p.el('edt_CurrentPoints').find_element(By.TAG_NAME, 'input').click()
        self.assertEqual(self.focused(), ['edt_CurrentPoints', True])
        self.p.keys(Keys.TAB)
        self.assertEqual(self.focused(), ['btn_SBP', True])
        for want in ('edt_CurrentPoints', 'cbx_PointsperYear', 'chk_SBPPremium', 'tab_TypeofPay'):
            ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            self.assertEqual(self.focused(), [want, True])
        self.assertIsNone(self.p.box_text())
        self.assert_agrees()

    def test_the_enter_that_closes_a_box_is_not_the_fields(self):
        # A key's release counts only where it went down with no box shown since: the Enter
        # that closes a box comes up on the field the box gave the focus back to, and must not
        # take the field's value (and refuse it) once more.
        self.p.load()
        base.page_by_tab(5)(self.p)
        self.p.el('edt_CurrentPoints').find_element(By.TAG_NAME, 'input').click()
        self.p.keys(Keys.END, Keys.BACKSPACE * 4, '9999', Keys.ENTER)
        self.assertTrue(self.p.wait_box().startswith('Invalid entry. Total points must be less than 9999.'))
        self.p.keys(Keys.ENTER)
        self.assertIsNone(self.p.wait_box(0.5), 'the release of the Enter that closed the box counted')
        self.assert_agrees()
        # Enter in the SBP base amount presses OK, which refuses it: the box comes up before the
        # key does.
        self.p.load()
        base.page_by_tab(3)(self.p)
        self.p.click('btn_SBP')
        amount = self.p.el('edt_BaseAmount').find_element(By.TAG_NAME, 'input')
        self.assertEqual(self.driver.switch_to.active_element, amount)
        ActionChains(self.driver).send_keys('abc').key_down(Keys.ENTER).perform()
        self.assertIsNotNone(self.p.wait_box())
        ActionChains(self.driver).key_up(Keys.ENTER).send_keys(Keys.ENTER).perform()
        self.assertIsNone(self.p.wait_box(0.5), 'the release of the Enter that closed the box counted')
        self.assertFalse(self.driver.execute_script("return document.getElementById('pnl_SBP').hidden"))

    def test_the_print_view_takes_every_key(self):
        # While the print view is up nothing behind it takes a key: Tab stays on its buttons,
        # the arrow keys change no entry, Alt+X does not close the calculator; Esc closes it and
        # the focus is back on the window.
        self.p.load()
        self.p.click('cbx_PayGrade')
        self.p.keys(Keys.ESCAPE)
        before = self.p.stored()
        self.p.click('btn_Print')
        self.p.click('opt_Print3')
        self.p.click('btn_OKPrint')
        self.driver.find_element(By.CSS_SELECTOR, '.printview')
        in_view = 'return document.querySelector(".printview").contains(document.activeElement)'
        for keys in ([Keys.TAB], [Keys.TAB, Keys.TAB, Keys.TAB], [Keys.DOWN, Keys.DOWN], [Keys.UP, Keys.SPACE],
                     [Keys.END, '5']):
            self.p.keys(*keys)
            self.assertTrue(self.driver.execute_script(in_view), keys)
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertTrue(self.driver.execute_script(in_view))
        self.p.alt('x')
        self.p.keys(Keys.F1)
        self.assertEqual(len(self.driver.window_handles), 1, 'F1 opened the help behind the print view')
        self.assertTrue(self.driver.execute_script(in_view), 'the print view went')
        self.assertFalse(self.driver.execute_script('return window.quendril.ended'))
        self.assertEqual(self.p.stored(), before)
        self.p.keys(Keys.ESCAPE)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, '.printview'), [])
        name, inside = self.focused()
        self.assertTrue(inside, name)
        self.assertEqual(self.p.shown(['cbx_PayGrade'], [])['text']['cbx_PayGrade'], 'E-7')
        self.assertEqual(self.p.stored(), before)

    def test_the_days_without_rations_by_arrow_keys(self):
        self.p.load()
        self.p.click('btn_BAS')
        self.p.keys(Keys.TAB, Keys.TAB)
        item = ('const f = window.quendril.form; const e = document.activeElement;'
                'return [f.state[f.row("gbx_BASDays")].itemIndex, e.closest(".ctl").id, Number(e.dataset.item)]')
        start = self.driver.execute_script(item)
        self.assertEqual(start[1:], ['gbx_BASDays', start[0]])
        n = len(self.driver.execute_script('const f = window.quendril.form; return f.state[f.row("gbx_BASDays")].items'))
        self.p.keys(Keys.DOWN, Keys.DOWN, Keys.DOWN, Keys.UP)
        want = (start[0] + 2) % n
        self.assertEqual(self.driver.execute_script(item), [want, 'gbx_BASDays', want])
        self.p.keys(Keys.ENTER)
        self.assertIsNone(self.p.box_text())
        self.assert_agrees()

    def test_alt_and_a_letter_opens_its_menu(self):
        self.p.load()
        open_title = ('const m = window.quendril.menu; return m.isOpen ? '
                      'window.quendril.design.menu[m.titles[m.activeTitle].row].name : null')
        self.p.alt('o')
        self.assertEqual(self.driver.execute_script(open_title), 'mnu_Options')
        self.p.keys(Keys.ESCAPE)
        self.assertIsNone(self.driver.execute_script(open_title))
        # An open panel locks the Options menu: its letter opens nothing.
        self.p.click('btn_VHA')
        self.p.alt('o')
        self.assertIsNone(self.driver.execute_script(open_title))
        self.assertIsNone(self.p.box_text())

    def test_the_200000_choice_by_arrow_keys(self):
        # "$200,000" is no Tab stop: the arrow keys reach it and choose it, as they go round
        # the choices of the panel.
        self.p.load()
        self.p.click('btn_SGLI')
        self.p.click('opt_SGLIDDP3')
        self.p.keys(Keys.DOWN)
        self.assertEqual(self.focused(), ['opt_SGLIDDP4', True])
        self.p.keys(Keys.DOWN, Keys.DOWN, Keys.UP, Keys.UP)
        self.assertEqual(self.focused(), ['opt_SGLIDDP4', True])
        checked = self.driver.execute_script(
            'const f = window.quendril.form; return arguments[0].filter((n) => f.state[f.row(n)].checked)',
            ['opt_SGLIDDP%d' % i for i in range(1, 6)])
        self.assertEqual(checked, ['opt_SGLIDDP4'])
        self.p.keys(Keys.ENTER)
        self.assertIsNone(self.p.box_text())
        shown = self.p.shown(['lbl_SGLIcoverage', 'lbl_SGLI'], [])['text']
        self.assertEqual(shown, {'lbl_SGLIcoverage': '$200,000', 'lbl_SGLI': '$18.00'})
        self.assert_agrees()
