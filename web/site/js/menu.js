// The main menu: the menu bar over the client area and its drop-down menus, from the design
// table, with the page's own items for the entries file. A click or Alt with a menu's access
// letter opens a menu; the arrow keys, Enter, Esc and the items' access letters work in it.
import { make } from './controls.js';
import { accessLetter, setCaption } from './text.js';

export class MenuBar {
  // extra: items the page adds, {parent: menu name, before: item name, caption, id, run}.
  constructor(design, bar, layer, extra) {
    this.design = design.menu;
    this.bar = bar;
    this.layer = layer;
    this.state = this.design.map((m) => ({ checked: false, enabled: m.enabled !== false }));
    this.onChoose = () => {};
    this.open = []; // the open menus, outermost first: {row, el, items, current}
    this.children = new Map();
    this.design.forEach((m, row) => {
      const list = this.children.get(m.parent) ?? [];
      list.push({ row, caption: m.caption });
      this.children.set(m.parent, list);
    });
    for (const x of extra) {
      const parent = this.design.findIndex((m) => m.name === x.parent);
      const list = this.children.get(parent);
      const at = list.findIndex((c) => c.row >= 0 && this.design[c.row].name === x.before);
      list.splice(at < 0 ? list.length : at, 0, { row: -1, caption: x.caption, extra: x });
    }
    bar.setAttribute('role', 'menubar');
    this.titles = (this.children.get(-1) ?? []).map((item, i) => {
      const t = make('div', 'menutitle', bar);
      t.setAttribute('role', 'menuitem');
      t.setAttribute('aria-haspopup', 'menu');
      t.id = this.design[item.row].name;
      setCaption(t, item.caption);
      t.addEventListener('mousedown', (ev) => {
        ev.preventDefault();
        if (this.open.length && this.open[0].row === item.row) this.close();
        else this.openTitle(i, false);
      });
      t.addEventListener('mouseenter', () => {
        if (this.open.length && this.open[0].row !== item.row) this.openTitle(i, false);
      });
      return { el: t, row: item.row };
    });
  }

  get isOpen() {
    return this.open.length > 0;
  }

  setState(menuRows, state) {
    this.state = state;
    for (const t of this.titles) {
      const enabled = this.state[t.row].enabled;
      t.el.classList.toggle('disabled', !enabled);
      t.el.setAttribute('aria-disabled', String(!enabled));
    }
  }

  enabled(item) {
    return item.row < 0 ? true : this.state[item.row].enabled;
  }

  // Opens top-level menu i; with the keyboard its first item is highlighted.
  openTitle(i, keyboard) {
    this.close();
    const t = this.titles[i];
    if (!t || !this.state[t.row].enabled) return;
    t.el.classList.add('active');
    t.el.setAttribute('aria-expanded', 'true');
    this.activeTitle = i;
    const r = t.el.getBoundingClientRect();
    const base = this.layer.getBoundingClientRect();
    const scale = base.width / this.layer.offsetWidth || 1;
    this.openMenu(t.row, (r.left - base.left) / scale, (r.bottom - base.top) / scale, keyboard);
  }

  openMenu(row, x, y, keyboard) {
    const el = make('div', 'menu', this.layer);
    el.setAttribute('role', 'menu');
    el.style.left = `${x}px`;
    el.style.top = `${y}px`;
    el.addEventListener('mousedown', (ev) => ev.preventDefault());
    const level = this.open.length;
    const items = (this.children.get(row) ?? []).map((item, i) => {
      if (item.caption === '-') {
        make('div', 'sep', el).setAttribute('role', 'separator');
        return null;
      }
      const e = make('div', 'item', el);
      const desc = item.row >= 0 ? this.design[item.row] : {};
      e.setAttribute('role', desc.checkable ? 'menuitemcheckbox' : 'menuitem');
      e.id = desc.name ?? item.extra.id;
      make('span', 'mark', e);
      setCaption(make('span', 'cap', e), item.caption);
      if ((item.row >= 0 && this.children.has(item.row))) {
        e.classList.add('sub');
        e.setAttribute('aria-haspopup', 'menu');
      }
      if (item.row >= 0) {
        const st = this.state[item.row];
        if (desc.checkable) {
          e.classList.toggle('checked', st.checked);
          e.setAttribute('aria-checked', String(st.checked));
        }
        e.classList.toggle('disabled', !st.enabled);
        e.setAttribute('aria-disabled', String(!st.enabled));
      }
      e.addEventListener('mouseenter', () => this.highlight(level, i, false));
      e.addEventListener('click', () => this.choose(level, i));
      return { ...item, el: e };
    });
    this.open.push({ row, el, items, current: -1 });
    if (keyboard) this.highlight(level, this.step(level, -1, 1), false);
  }

  // The next usable item from index `from` in direction dir (round the end).
  step(level, from, dir) {
    const items = this.open[level].items;
    const n = items.length;
    for (let k = 1; k <= n; ++k) {
      const i = (((from + dir * k) % n) + n) % n;
      if (items[i] && this.enabled(items[i])) return i;
    }
    return from;
  }

  highlight(level, i, openSub) {
    while (this.open.length > level + 1) this.open.pop().el.remove();
    const m = this.open[level];
    m.current = i;
    m.items.forEach((it, k) => it && it.el.classList.toggle('current', k === i));
    const item = m.items[i];
    if (!item) return;
    if (openSub && (item.row >= 0 && this.children.has(item.row)) && this.enabled(item)) {
      const r = item.el.getBoundingClientRect();
      const base = this.layer.getBoundingClientRect();
      const scale = base.width / this.layer.offsetWidth || 1;
      this.openMenu(item.row, (r.right - base.left) / scale - 3, (r.top - base.top) / scale - 3, true);
    }
  }

  choose(level, i) {
    const item = this.open[level]?.items[i];
    if (!item || !this.enabled(item)) return;
    if ((item.row >= 0 && this.children.has(item.row))) {
      this.highlight(level, i, true);
      return;
    }
    this.close();
    if (item.extra) item.extra.run();
    else this.onChoose(item.row);
  }

  close() {
    while (this.open.length) this.open.pop().el.remove();
    for (const t of this.titles) {
      t.el.classList.remove('active');
      t.el.removeAttribute('aria-expanded');
    }
    this.activeTitle = -1;
  }

  // The help context of the highlighted item, for F1 while a menu is open; 0 for none.
  highlightedHelpContext() {
    const m = this.open[this.open.length - 1];
    const item = m && m.items[m.current];
    return item && item.row >= 0 ? this.design[item.row].helpContext ?? 0 : 0;
  }

  // Opens the top-level menu of this row (the one Alt and its access letter open).
  openRow(row) {
    const i = this.titles.findIndex((t) => t.row === row);
    if (i >= 0) this.openTitle(i, true);
  }

  // A key while a menu is open; true when taken (every key is, while a menu is open).
  key(ev) {
    const level = this.open.length - 1;
    const m = this.open[level];
    switch (ev.key) {
    case 'ArrowDown': this.highlight(level, this.step(level, m.current, 1), false); break;
    case 'ArrowUp': this.highlight(level, this.step(level, m.current < 0 ? 0 : m.current, -1), false); break;
    case 'ArrowRight': {
      const item = m.items[m.current];
      if (item && (item.row >= 0 && this.children.has(item.row))) this.highlight(level, m.current, true);
      else this.openTitle((this.activeTitle + 1) % this.titles.length, true);
      break;
    }
    case 'ArrowLeft':
      if (level > 0) this.open.pop().el.remove();
      else this.openTitle((this.activeTitle + this.titles.length - 1) % this.titles.length, true);
      break;
    case 'Enter':
    case ' ':
      if (m.current >= 0) this.choose(level, m.current);
      break;
    case 'Escape':
      if (level > 0) this.open.pop().el.remove();
      else this.close();
      break;
    default:
      if (ev.key.length === 1 && !ev.ctrlKey) {
        const letter = ev.key.toLowerCase();
        const i = m.items.findIndex((it) => it && accessLetter(it.caption) === letter);
        if (i >= 0) this.choose(level, i);
      }
    }
    return true;
  }
}
