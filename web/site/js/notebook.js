// tab_TypeofPay: the tabbed notebook. A click on a tab, the arrow keys on the focused tab bar
// and Ctrl+Tab / Ctrl+Shift+Tab ask for another page; the page changes only when the window's
// state has taken the page-change event (onAsk), so the event always comes before the switch.
import { Control, make, place } from './controls.js';
import { cssFont, textWidth } from './text.js';

// Where the pages' contents begin within the notebook, as the window places them.
export const PageOrigin = Object.freeze({ x: 5, y: 45 });
const TabHeight = 20;
const TabSpace = 10; // room around a tab's caption

export class Notebook extends Control {
  create() {
    const e = make('div', 'tab');
    this.pane = make('div', 'pane', e);
    this.bar = make('div', 'bar', e);
    this.bar.setAttribute('role', 'tablist');
    this.bar.tabIndex = -1;
    const font = cssFont('MSSansSerif', 11, false);
    this.bar.style.font = font;
    this.tabs = [];
    this.pages = [];
    let x = 0;
    (this.desc.items ?? []).forEach((caption, i) => {
      const w = textWidth(caption, font) + TabSpace;
      const t = make('div', 'tabitem', this.bar);
      t.setAttribute('role', 'tab');
      t.id = `${this.desc.name}_tab${i}`;
      t.dataset.index = String(i);
      t.textContent = caption;
      place(t, x, 0, w, TabHeight);
      this.tabs.push(t);
      const p = make('div', 'page', e);
      p.setAttribute('role', 'tabpanel');
      p.id = `${this.desc.name}_page${i}`;
      p.setAttribute('aria-labelledby', t.id);
      t.setAttribute('aria-controls', p.id);
      this.pages.push(p);
      x += w;
    });
    this.onAsk = () => {};
    this.showPage(this.desc.itemIndex ?? 0);
    return e;
  }

  get focusElement() {
    return this.bar;
  }

  // The tab bar takes the focus from Tab only, not from a click.
  get takesClickFocus() {
    return false;
  }

  get tabStop() {
    return true;
  }

  // Where the controls of page i go, and from where.
  pageContainer(i) {
    return this.pages[i];
  }

  showPage(index) {
    this.index = index;
    this.pages.forEach((p, i) => (p.hidden = i !== index));
    this.tabs.forEach((t, i) => {
      t.classList.toggle('current', i === index);
      t.setAttribute('aria-selected', String(i === index));
    });
    this.bar.setAttribute('aria-activedescendant', this.tabs[index]?.id ?? '');
  }

  setAccessibleName(name) {
    this.bar.setAttribute('aria-label', name);
  }

  // A key while the focus is on the tab bar; true when taken.
  key(ev) {
    const n = this.tabs.length;
    if (ev.key === 'ArrowRight' || ev.key === 'ArrowDown') this.onAsk(Math.min(n - 1, this.index + 1));
    else if (ev.key === 'ArrowLeft' || ev.key === 'ArrowUp') this.onAsk(Math.max(0, this.index - 1));
    else if (ev.key === 'Home') this.onAsk(0);
    else if (ev.key === 'End') this.onAsk(n - 1);
    else return false;
    return true;
  }

  // Ctrl+Tab and Ctrl+Shift+Tab, from anywhere in the notebook: the next or previous page,
  // round the end.
  cycle(backwards) {
    const n = this.tabs.length;
    this.onAsk((this.index + (backwards ? n - 1 : 1)) % n);
  }
}
