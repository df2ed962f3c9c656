// The polite live region: after a pick or an entry changes the pay, a screen reader hears the
// new Month / Annual / Payday amounts once, when they have settled (not on every key typed).
import { make } from './controls.js';

// How long the amounts must stay the same before they are said, in milliseconds.
const SettleTime = 600;
const Amounts = ['pnl_ofPays1', 'pnl_ofPays2', 'pnl_ofPays3'];

export class Announcer {
  constructor(form, parent) {
    this.form = form;
    this.rows = new Set(Amounts.map((name) => form.row(name)).filter((row) => row >= 0));
    this.region = make('div', 'unseen', parent);
    this.region.id = 'announce';
    this.region.setAttribute('role', 'status');
    this.region.setAttribute('aria-live', 'polite');
    this.region.setAttribute('aria-atomic', 'true');
    this.said = null;
    this.timer = null;
  }

  // The amounts as they are heard: "Month $2345.67, Annual $28148.04, Payday $1172.84".
  text() {
    return [...this.rows].map((row) => this.form.rows[row].el.getAttribute('aria-label') ?? '').join(', ');
  }

  // The amounts the page starts with are not news.
  settle() {
    this.said = this.text();
  }

  // The amounts changed: they are said once they stay as they are.
  changed() {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      const text = this.text();
      if (text === this.said) return;
      this.said = text;
      this.region.textContent = text;
    }, SettleTime);
  }
}
