// A fixed drop-down list: the user picks an item and cannot type. Closed, the arrow keys,
// Home, End, Page Up and Page Down and a typed letter pick an item at once (as the window's
// lists do); Alt+Down, F4, Space or a click drop the list down, where Enter or a click picks
// and Esc closes without a pick.
import { Control, make } from './controls.js';

export class ComboBox extends Control {
  create() {
    const e = make('div', 'cbx');
    if (this.desc.style & (1 << 12)) e.classList.add('white');
    e.tabIndex = -1;
    e.setAttribute('role', 'combobox');
    e.setAttribute('aria-haspopup', 'listbox');
    e.setAttribute('aria-expanded', 'false');
    this.field = make('div', 'field', e);
    this.fieldText = make('span', '', this.field);
    make('div', 'arrow', e);
    this.items = this.desc.items ?? [];
    this.itemIndex = this.desc.itemIndex ?? -1;
    // The browser's own list, shown in the one-column layout (a finger's picker).
    this.select = make('select', 'native', e);
    this.select.tabIndex = -1;
    this.select.addEventListener('change', () => this.onPick(this.select.selectedIndex));
    this.native = false;
    this.list = null;
    this.onPick = () => {};
    this.el = e;
    this.showItem();
    return e;
  }

  get focusElement() {
    return this.native ? this.select : this.el;
  }

  // The browser's list in place of the window's (the one-column layout), or back; the name
  // and the role go with the element that takes the focus.
  setNative(native) {
    if (native === this.native) return;
    this.close();
    const name = (this.native ? this.select : this.el).getAttribute('aria-label');
    this.native = native;
    if (native) {
      this.el.removeAttribute('role');
      this.el.removeAttribute('aria-label');
      this.el.removeAttribute('aria-haspopup');
      this.el.removeAttribute('aria-expanded');
      if (name) this.select.setAttribute('aria-label', name);
    } else {
      this.el.setAttribute('role', 'combobox');
      this.el.setAttribute('aria-haspopup', 'listbox');
      this.el.setAttribute('aria-expanded', 'false');
      this.select.removeAttribute('aria-label');
      if (name) this.el.setAttribute('aria-label', name);
    }
    if (document.activeElement === (native ? this.el : this.select)) this.focusElement.focus({ preventScroll: true });
  }

  setItems(items) {
    this.items = items;
    this.close();
    this.select.replaceChildren(...items.map((text) => {
      const o = document.createElement('option');
      o.textContent = text;
      return o;
    }));
    this.showItem();
  }

  setItemIndex(index) {
    this.itemIndex = index;
    this.showItem();
  }

  get shownText() {
    return this.items[this.itemIndex] ?? '';
  }

  showItem() {
    // The item shown is the box's value for a screen reader (its text, as a select-only
    // combobox has it).
    this.fieldText.textContent = this.shownText;
    if (this.select.options.length !== this.items.length) this.setItems(this.items);
    this.select.selectedIndex = this.itemIndex;
  }

  setAccessibleName(name) {
    (this.native ? this.select : this.el).setAttribute('aria-label', name);
  }

  setEnabled(enabled) {
    super.setEnabled(enabled);
    this.select.disabled = !enabled;
  }

  get isOpen() {
    return this.list !== null;
  }

  // Drops the list down under the box (over the rest of the window).
  open(layer, at) {
    if (this.list || this.items.length === 0 || this.native) return;
    const h = this.desc.itemHeight || 16;
    const shown = Math.min(this.items.length, this.desc.dropDownCount || 8);
    const list = make('div', 'cbx-list', layer);
    list.setAttribute('role', 'listbox');
    list.id = `${this.desc.name}_list`;
    list.style.font = this.font.css;
    list.style.left = `${at.x}px`;
    list.style.top = `${at.y + this.desc.height}px`;
    list.style.width = `${this.desc.width}px`;
    list.style.height = `${shown * h + 2}px`;
    // A list that would pass the bottom of the screen opens above the box when there is room.
    const box = this.el.getBoundingClientRect();
    const listHeight = list.getBoundingClientRect().height;
    if (box.bottom + listHeight > window.innerHeight && box.top >= listHeight) {
      list.style.top = `${at.y - (shown * h + 2)}px`;
      list.classList.add('above');
    }
    this.options = this.items.map((text, i) => {
      const o = make('div', 'item', list);
      o.setAttribute('role', 'option');
      o.id = `${this.desc.name}_item${i}`;
      o.dataset.index = String(i);
      o.style.height = o.style.lineHeight = `${h}px`;
      o.textContent = text;
      return o;
    });
    list.addEventListener('mousedown', (ev) => ev.preventDefault());
    list.addEventListener('mousemove', (ev) => {
      const o = ev.target.closest('.item');
      if (o) this.highlight(Number(o.dataset.index), false);
    });
    list.addEventListener('click', (ev) => {
      const o = ev.target.closest('.item');
      if (o) this.pick(Number(o.dataset.index));
    });
    this.list = list;
    this.el.setAttribute('aria-expanded', 'true');
    this.el.setAttribute('aria-controls', list.id);
    this.highlight(Math.max(0, this.itemIndex), true);
  }

  close() {
    if (!this.list) return;
    this.list.remove();
    this.list = null;
    this.options = null;
    this.el.setAttribute('aria-expanded', 'false');
    this.el.removeAttribute('aria-activedescendant');
  }

  highlight(index, scroll) {
    if (!this.options) return;
    index = Math.max(0, Math.min(this.items.length - 1, index));
    this.highlighted = index;
    this.options.forEach((o, i) => o.classList.toggle('current', i === index));
    const o = this.options[index];
    this.el.setAttribute('aria-activedescendant', o.id);
    if (scroll) {
      const h = this.desc.itemHeight || 16;
      const top = this.list.scrollTop;
      const room = this.list.clientHeight;
      if (index * h < top) this.list.scrollTop = index * h;
      else if ((index + 1) * h > top + room) this.list.scrollTop = (index + 1) * h - room;
    }
  }

  // The user's pick: the list closes, then the window's change event runs.
  pick(index) {
    this.close();
    this.onPick(index);
  }

  // A key on the box; true when the list took it (the browser's list takes its own).
  key(ev, layer, at) {
    if (this.native) return false;
    const n = this.items.length;
    const page = (this.desc.dropDownCount || 8) - 1;
    if (this.list) {
      const step = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page }[ev.key];
      if (step !== undefined) this.highlight(this.highlighted + step, true);
      else if (ev.key === 'Home') this.highlight(0, true);
      else if (ev.key === 'End') this.highlight(n - 1, true);
      else if (ev.key === 'Enter' || ev.key === 'Tab' || (ev.key === 'ArrowUp' && ev.altKey)) this.pick(this.highlighted);
      else if (ev.key === 'Escape' || ev.key === 'F4') this.close();
      else if (ev.key.length === 1) this.highlight(this.search(ev.key, this.highlighted), true);
      else return false;
      return true;
    }
    if ((ev.key === 'ArrowDown' && ev.altKey) || ev.key === 'F4' || ev.key === ' ') {
      this.open(layer, at);
      return true;
    }
    if (n === 0 || ev.altKey || ev.ctrlKey || ev.metaKey) return false;
    let next = null;
    const at0 = Math.max(0, this.itemIndex);
    if (ev.key === 'ArrowDown' || ev.key === 'ArrowRight') next = this.itemIndex < 0 ? 0 : Math.min(n - 1, at0 + 1);
    else if (ev.key === 'ArrowUp' || ev.key === 'ArrowLeft') next = Math.max(0, at0 - 1);
    else if (ev.key === 'Home') next = 0;
    else if (ev.key === 'End') next = n - 1;
    else if (ev.key === 'PageDown') next = Math.min(n - 1, at0 + page);
    else if (ev.key === 'PageUp') next = Math.max(0, at0 - page);
    else if (ev.key.length === 1) next = this.search(ev.key, this.itemIndex);
    else return false;
    if (next !== null && next >= 0) this.onPick(next);
    return true;
  }

  // The next item after `from` whose text begins with the letter (wrapping round).
  search(letter, from) {
    const n = this.items.length;
    const l = letter.toLowerCase();
    for (let k = 1; k <= n; ++k) {
      const i = (Math.max(-1, from) + k) % n;
      if (this.items[i].toLowerCase().startsWith(l)) return i;
    }
    return from;
  }
}
