// The print pages: the print panel's report or chart as the printer gets it (Courier New's
// metric twin Liberation Mono, black; the report in portrait at 12 points, or 10 with
// "Reduce font size"; a chart in landscape, its title 12 points bold and its body 10 or 8
// points; the footer in 8 points), shown over the window for the browser to print or save as
// PDF. Lines are put in as text only. While it is up it is the layer on top: the window's key
// rules (keys.js and the core) give it the keys, and Tab goes between its two buttons.
import { make } from './controls.js';

export class PrintView {
  constructor() {
    this.el = null;
    this.buttons = [];
    this.onLayer = null; // (shown): the view came up or went
  }

  get isOpen() {
    return this.el !== null;
  }

  show(job) {
    this.close();
    const view = make('div', `printview ${job.kind}`, document.body);
    view.setAttribute('role', 'document');
    view.setAttribute('aria-label', job.label ?? (job.kind === 'chart' ? job.title : 'Pay report'));
    const bar = make('div', 'printbar', view);
    const print = make('button', 'btn', bar);
    print.type = 'button';
    print.textContent = 'Print';
    print.addEventListener('click', () => window.print());
    const close = make('button', 'btn', bar);
    close.type = 'button';
    close.textContent = 'Close';
    close.addEventListener('click', () => this.close());
    const sheet = make('div', 'sheet', view);
    if (job.reduceFont) sheet.classList.add('reduced');
    if (job.kind === 'chart') make('pre', 'title', sheet).textContent = job.title;
    make('pre', 'body', sheet).textContent = job.lines.join('\n');
    // The footer follows ten empty lines.
    if (job.footer) make('pre', 'footer', sheet).textContent = '\n'.repeat(10) + job.footer.join('\n');
    // The paper (css/print.css): landscape for a chart.
    document.body.classList.add('printing');
    document.body.classList.toggle('chart-pages', job.kind === 'chart');
    this.el = view;
    this.buttons = [print, close];
    print.focus();
    if (this.onLayer) this.onLayer(true);
  }

  // A key the view takes with its own buttons: Tab and Shift+Tab go between them; the others
  // do what they do on a button or in the page (Enter and Space press it, the arrows scroll).
  key(ev) {
    if (ev.key !== 'Tab') return;
    ev.preventDefault();
    const at = this.buttons.indexOf(document.activeElement);
    const n = this.buttons.length;
    this.buttons[at < 0 ? 0 : (at + (ev.shiftKey ? n - 1 : 1)) % n].focus();
  }

  close() {
    if (!this.el) return;
    this.el.remove();
    this.el = null;
    document.body.classList.remove('printing', 'chart-pages');
    this.buttons = [];
    if (this.onLayer) this.onLayer(false);
  }
}
