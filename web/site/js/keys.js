// The page's translator of the window's keys and focus. Each key goes first to the core's
// rules (app/window_keys.h: Tab and Shift+Tab, Enter and Esc, the arrow keys among radio
// buttons, F1, the access letters, the pairing of a key's release with its press, and the
// layers over the window that take the keys: a message box, the print view, the About box,
// the menu); the page shows their answer, and hands the keys they leave to the element that
// takes them. What the page still does itself:
// - the focus leaving a control by the mouse runs its exit event before whatever took the
//   focus acts; a refused value keeps the focus and drops the press that would have moved it;
// - the focus entering a control runs its enter event; focus the window's state gives (or
//   moves because a control went away) runs no event;
// - F1 while the menu is open opens the help of its highlighted item.
import { Event } from './core.js';

export class Controller {
  // app: {core, form, menu, boxes, printView, commands(list), onEntries(text)}
  constructor(app) {
    this.app = app;
    this.form = app.form;
    this.focus = -1;
    this.pressed = null; // the button or check box a mouse press or Space holds down
    this.dropClick = false;
    this.timer = null;
    this.busy = 0;
    this.menuShown = false; // whether the core knows the menu to be open
    const client = this.form.client;
    client.addEventListener('mousedown', (ev) => this.mouseDown(ev));
    client.addEventListener('click', (ev) => this.click(ev));
    client.addEventListener('input', (ev) => this.input(ev));
    document.addEventListener('mouseup', () => this.release());
    document.addEventListener('keydown', (ev) => this.keyDownEvent(ev), true);
    document.addEventListener('keyup', (ev) => this.keyUpEvent(ev), true);
    this.form.rows.forEach((v) => {
      if (!v) return;
      if (v.onPick) v.onPick = (i) => this.run(Event.SelectItem, v.row, i);
      if (v.onAsk) v.onAsk = (page) => this.run(Event.SetPageIndex, 0, page);
    });
    app.menu.onChoose = (row) => this.run(Event.MenuClick, row);
    app.printView.onLayer = (shown) => this.layerShown('printView', shown);
    app.boxes.onLayer = (name, shown) => this.layerShown(name, shown);
  }

  // A layer over the window came up or went: the core's rules give it the keys meanwhile, and
  // the focus goes back to the window's control when it goes.
  layerShown(name, shown) {
    const reply = this.app.core.showLayer(name, shown);
    if (reply.closedLayer && !this.app.boxes.active) this.show(reply);
  }

  view(row) {
    return this.form.rows[row];
  }

  // ---- Events into the state ------------------------------------------------------------

  // Runs one event on the state and shows what it did; the answer is returned.
  run(kind, row, argument = 0, text = null) {
    const reply = this.app.core.event(kind, row, argument, text);
    this.show(reply);
    return reply;
  }

  // Shows an answer of the core: the state, the focus it asks for once its boxes have been
  // answered, then the commands it raised.
  show(reply) {
    this.form.apply(reply);
    this.app.menu.setState(null, this.form.menu);
    if (reply.userDat !== undefined) this.app.onEntries(reply.userDat);
    if (reply.timer && !this.timer) {
      this.timer = setTimeout(() => {
        this.timer = null;
        this.run(Event.TimerReserve, 0);
      }, 10);
    } else if (!reply.timer && this.timer) {
      clearTimeout(this.timer);
      this.timer = null;
    }
    this.keepFocusUsable();
    const finish = () => {
      if (reply.focus >= 0) {
        const v = this.view(reply.focus);
        if (v && this.form.usable(reply.focus) && v.focusElement) this.giveFocus(reply.focus, true);
      }
      if (reply.commands.length) this.app.commands(reply.commands, reply);
    };
    if (reply.boxes.length) this.app.boxes.show(reply.boxes, finish);
    else finish();
  }

  // ---- Focus ----------------------------------------------------------------------------

  // The focus as the state or the window moves it: no exit or enter event runs.
  giveFocus(row, select = false) {
    const v = this.view(row);
    const e = v && v.focusElement;
    if (this.focus >= 0 && this.view(this.focus)) this.view(this.focus).el.classList.remove('focused');
    if (this.focus >= 0 && this.view(this.focus).close) this.view(this.focus).close();
    this.focus = e ? row : -1;
    this.app.core.focusShown(this.focus);
    if (!e) return;
    v.el.classList.add('focused');
    e.focus({ preventScroll: true });
    if (select && e.select) e.select();
  }

  // The user moves the focus to row with the mouse: the control left runs its exit event
  // first; false when it refused its value (the focus stays there, or goes where the state asks).
  moveFocus(row) {
    if (row === this.focus) return true;
    if (this.focus >= 0) {
      const left = this.run(Event.Exit, this.focus);
      if (left.refused) return false;
    }
    this.giveFocus(row);
    this.run(Event.Enter, row);
    return true;
  }

  // A control that had the focus and can no longer have it (hidden, disabled) passes it on
  // to the next control Tab would reach, as the window does.
  keepFocusUsable() {
    if (this.focus < 0 || this.form.usable(this.focus)) return;
    const next = this.app.core.nextTabStop(this.focus, false);
    if (next >= 0) this.giveFocus(next);
    else {
      this.view(this.focus).el.classList.remove('focused');
      this.focus = -1;
      this.app.core.focusShown(-1);
      document.activeElement?.blur();
    }
  }

  // ---- The mouse ------------------------------------------------------------------------

  rowOf(target) {
    const e = target.closest('.ctl');
    return e ? this.form.row(e.dataset.name) : -1;
  }

  mouseDown(ev) {
    if (ev.button !== 0 || this.app.boxes.active) {
      ev.preventDefault();
      return;
    }
    this.app.menu.close();
    const tab = ev.target.closest('.tabitem');
    const row = this.rowOf(ev.target);
    if (tab) {
      ev.preventDefault();
      if (this.form.usable(row)) this.run(Event.SetPageIndex, 0, Number(tab.dataset.index));
      return;
    }
    const v = row >= 0 ? this.view(row) : null;
    if (!v || !this.form.usable(row) || !v.takesClickFocus) {
      ev.preventDefault();
      return;
    }
    // A field, or the browser's own list (the one-column layout), takes the press itself.
    const isEdit = v.focusElement && ['INPUT', 'SELECT'].includes(v.focusElement.tagName);
    if (!isEdit) ev.preventDefault();
    if (!this.moveFocus(row)) {
      // The field left refused its value: this press does nothing.
      ev.preventDefault();
      this.dropClick = true;
      return;
    }
    this.dropClick = false;
    if (v.open && !v.native) {
      if (v.isOpen) v.close();
      else v.open(this.form.popupLayer, this.clientPlace(v));
    } else if (!isEdit) {
      this.pressed = row;
      v.el.classList.add('down');
    }
  }

  release() {
    if (this.pressed === null) return;
    const v = this.view(this.pressed);
    v.el.classList.remove('down');
    this.pressed = null;
  }

  click(ev) {
    if (this.dropClick) {
      this.dropClick = false;
      return;
    }
    const row = this.rowOf(ev.target);
    if (row < 0 || !this.form.usable(row) || this.app.boxes.active) return;
    this.act(row, ev.target.closest('[data-item]'));
  }

  // What a click (or Space) does on a control.
  act(row, item) {
    const v = this.view(row);
    const kind = v.desc.kind;
    if (kind === 'GlyphButton') this.run(Event.Click, row);
    else if (kind === 'CheckBox') this.run(Event.SetChecked, row, v.checked ? 0 : 1);
    else if (kind === 'RadioButton') this.run(Event.SetChecked, row, 1);
    else if (kind === 'RadioGroup' && item) this.run(Event.SelectItem, row, Number(item.dataset.item));
  }

  // Where a control's box is within the client area (for its drop-down list).
  clientPlace(v) {
    let x = 0;
    let y = 0;
    for (let e = v.el; e && e !== this.form.client; e = e.offsetParent) {
      x += e.offsetLeft;
      y += e.offsetTop;
    }
    return { x, y };
  }

  input(ev) {
    const row = this.rowOf(ev.target);
    if (row < 0) return;
    const v = this.view(row);
    if (ev.target.tagName !== 'INPUT') return; // a list's pick comes as its change
    let text = ev.target.value;
    if (v.desc.kind === 'MaskedEdit') {
      // Only digits go into the four places of the points field.
      const digits = text.replace(/[^0-9]/g, '').slice(0, v.desc.maxLength || 4);
      if (digits !== text) ev.target.value = text = digits;
    }
    this.run(Event.SetText, row, 0, text);
  }

  // ---- The keyboard ---------------------------------------------------------------------

  keyDownEvent(ev) {
    if (this.app.boxes.active) return; // the box takes its own keys
    if (!this.form.client.isConnected) return;
    const menu = this.app.menu;
    if (menu.isOpen !== this.menuShown) {
      this.menuShown = menu.isOpen;
      this.layerShown('menu', menu.isOpen);
    }
    const row = this.focus;
    const v = row >= 0 ? this.view(row) : null;
    // An open drop-down list takes its own keys first (not F1, nor an access letter).
    if (!menu.isOpen && !this.app.printView.isOpen && v && v.open && v.isOpen && ev.key !== 'F1' && !ev.altKey) {
      ev.preventDefault();
      v.key(ev, this.form.popupLayer, this.clientPlace(v));
      return;
    }
    const answer = this.app.core.key(ev);
    if (answer.taker === 'nobody') {
      ev.preventDefault();
      return;
    }
    if (answer.layer === 'menu') {
      ev.preventDefault();
      if (ev.key !== 'F1') menu.key(ev);
      else if (!ev.shiftKey && !ev.ctrlKey && !ev.altKey) {
        const context = menu.highlightedHelpContext();
        menu.close();
        if (context) this.app.commands([{ name: 'help', context }]);
      }
      return;
    }
    if (answer.taker === 'layer') {
      if (answer.layer === 'printView') this.app.printView.key(ev);
      return;
    }
    if (answer.taker === 'model') {
      ev.preventDefault();
      if (answer.closedLayer) this.app.printView.close();
      this.show(answer);
      if (answer.openMenu >= 0) menu.openRow(answer.openMenu);
      return;
    }
    // The rules left the key to the focused control.
    if (ev.altKey && /^[a-z0-9]$/i.test(ev.key)) {
      ev.preventDefault(); // an access letter with Ctrl or Shift too types nothing
      return;
    }
    if (ev.key === 'Tab') {
      ev.preventDefault();
      if (ev.ctrlKey) {
        const nb = this.notebookAround(row);
        if (nb) nb.cycle(ev.shiftKey);
      }
      return;
    }
    if (!v) return;
    if (ev.key === ' ' && ['GlyphButton', 'CheckBox', 'RadioButton'].includes(v.desc.kind)) {
      ev.preventDefault();
      if (!ev.repeat) {
        this.pressed = row;
        v.el.classList.add('down');
      }
      return;
    }
    if (v.key && !(v.desc.kind === 'Notebook' && row !== this.focus)) {
      if (v.key(ev, this.form.popupLayer, this.clientPlace(v))) ev.preventDefault();
    }
  }

  keyUpEvent(ev) {
    if (this.app.boxes.active) return;
    // Only the release of a key that went down on this control, with no box shown since.
    const answer = this.app.core.key(ev, true);
    if (answer.taker === 'model') this.show(answer);
    if (answer.taker !== 'control') return;
    const row = this.focus;
    if (ev.key === ' ' && row >= 0 && this.pressed === row) {
      this.release();
      if (this.form.usable(row)) this.act(row, null);
    }
  }

  // The notebook when the focus is on its tab bar or on one of its pages.
  notebookAround(row) {
    const nb = this.form.view('tab_TypeofPay');
    for (let r = row; r >= 0; r = this.form.design.controls[r].parent) if (r === nb.row) return nb;
    return null;
  }
}
