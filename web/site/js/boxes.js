// The message boxes (information and error, with an OK button or the buttons a question
// names), the question beep and the about box: modal over the window, centred on it, one at a
// time. While one is up the window takes no input; Enter or Space presses the focused button,
// Esc the last one, Tab moves between them.
import { make } from './controls.js';

let audio = null;

// The system's question beep: a short tone.
function beep() {
  try {
    audio = audio ?? new AudioContext();
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.frequency.value = 880;
    gain.gain.value = 0.05;
    osc.connect(gain).connect(audio.destination);
    osc.start();
    osc.stop(audio.currentTime + 0.12);
  } catch (e) {
    // No sound on this machine: the box still tells.
  }
}

export class Boxes {
  constructor(windowEl, title) {
    this.windowEl = windowEl;
    this.title = title;
    this.active = false;
    this.queue = [];
    this.onLayer = null; // (name, shown): a box came up or went
    document.addEventListener('keydown', (ev) => this.key(ev), true);
  }

  // Shows each box in turn (beeps as they come), then calls done.
  show(boxes, done) {
    this.queue.push(...boxes.map((b) => ({ ...b })), { kind: 'done', done });
    if (!this.active) this.next();
  }

  next() {
    while (this.queue.length) {
      const b = this.queue.shift();
      if (b.kind === 'beep') {
        beep();
        continue;
      }
      if (b.kind === 'done') {
        if (b.done) b.done();
        continue;
      }
      this.open(b);
      return;
    }
  }

  // A dialog over the window, centred on it.
  frame(className, labelText) {
    const veil = make('div', 'veil', document.body);
    const box = make('div', `dialog ${className}`, veil);
    box.setAttribute('role', className === 'about' ? 'dialog' : 'alertdialog');
    box.setAttribute('aria-modal', 'true');
    const bar = make('div', 'titlebar', box);
    bar.textContent = labelText;
    if (labelText) box.setAttribute('aria-label', labelText);
    const body = make('div', 'body', box);
    return { veil, box, body };
  }

  centre(box) {
    const w = this.windowEl.getBoundingClientRect();
    const b = box.getBoundingClientRect();
    box.style.left = `${Math.max(0, Math.trunc(w.left + (w.width - b.width) / 2))}px`;
    box.style.top = `${Math.max(0, Math.trunc(w.top + (w.height - b.height) / 2))}px`;
  }

  // The layer of the box on top came up (shown) or went.
  layer(name, shown) {
    if (shown) this.layerShown = name;
    if (this.onLayer) this.onLayer(name, shown);
  }

  open(b) {
    this.active = true;
    this.layer('messageBox', true);
    const { veil, box, body } = this.frame(b.kind, this.title);
    make('div', `icon ${b.kind}`, body).setAttribute('aria-hidden', 'true');
    const text = make('div', 'text', body);
    text.id = 'message-text';
    text.textContent = b.text;
    box.setAttribute('aria-describedby', text.id);
    const buttons = make('div', 'buttons', box);
    const choices = b.buttons ?? [{ caption: 'OK', answer: 'ok' }];
    const made = choices.map((c) => {
      const button = make('button', 'btn', buttons);
      button.type = 'button';
      button.textContent = c.caption;
      button.addEventListener('click', () => this.close(c.answer));
      return button;
    });
    const onKey = (ev) => {
      const at = ev.key === 'Escape' ? made.length - 1 : Math.max(0, made.indexOf(document.activeElement));
      this.close(choices[at].answer);
    };
    this.current = { veil, ok: made[0], buttons: made, shown: b, onKey };
    this.centre(box);
    made[0].focus();
  }

  // A box with these buttons ({caption, answer}, the first the default, the last Esc's): a
  // promise of the answer of the button pressed.
  ask(kind, text, buttons) {
    return new Promise((resolve) => this.show([{ kind, text, buttons, answered: resolve }], null));
  }

  close(answer) {
    if (!this.current) return;
    const { shown } = this.current;
    this.current.veil.remove();
    this.current = null;
    this.active = false;
    this.layer(this.layerShown, false);
    if (shown && shown.answered) shown.answered(answer);
    this.next();
    if (!this.active && this.afterClose) this.afterClose();
  }

  key(ev) {
    if (!this.active) return;
    ev.stopImmediatePropagation();
    const order = this.current && this.current.order;
    if (order && ev.key === 'Tab') {
      ev.preventDefault();
      const at = order.indexOf(document.activeElement);
      order[(at + (ev.shiftKey ? order.length - 1 : 1)) % order.length].focus();
      return;
    }
    if (this.current && this.current.passes && this.current.passes(ev)) return;
    if (['Enter', 'Escape', ' '].includes(ev.key)) {
      ev.preventDefault();
      if (!ev.repeat) (this.current.onKey ?? (() => this.close()))(ev);
    } else if (ev.key === 'Tab') {
      ev.preventDefault();
      const list = this.current.buttons ?? [];
      if (list.length > 1) {
        const at = list.indexOf(document.activeElement);
        list[(at + (ev.shiftKey ? list.length - 1 : 1)) % list.length].focus();
      }
    }
  }

  // "How is this amount computed?": the steps of one amount or of every amount of the page in
  // a text to read, select, copy and print (print: called with the text, the box closed); Esc
  // or Close closes it.
  explain(text, print) {
    this.active = true;
    ++this.count;
    const title = 'How is this amount computed?';
    const { veil, box, body } = this.frame('explain', title);
    box.setAttribute('role', 'dialog');
    const area = make('textarea', 'explain-text', body);
    area.readOnly = true;
    area.wrap = 'off';
    area.cols = 82;
    area.rows = 24;
    area.spellcheck = false;
    area.value = text;
    area.setAttribute('aria-label', title);
    const buttons = make('div', 'buttons', box);
    const copy = make('button', 'btn', buttons);
    copy.type = 'button';
    copy.textContent = 'Copy';
    copy.addEventListener('click', () => {
      area.select();
      if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => document.execCommand('copy'));
      else document.execCommand('copy');
    });
    const printButton = make('button', 'btn', buttons);
    printButton.type = 'button';
    printButton.textContent = 'Print';
    printButton.addEventListener('click', () => {
      this.close();
      print(text);
    });
    const ok = make('button', 'btn', buttons);
    ok.type = 'button';
    ok.textContent = 'Close';
    ok.addEventListener('click', () => this.close());
    // Keys stay the text's (select, copy, move); Esc closes, Tab goes between the text and the
    // buttons.
    this.current = {
      veil,
      ok,
      onKey: (ev) => { if (ev.key === 'Escape') this.close(); },
      passes: (ev) => ev.key !== 'Escape',
      order: [area, copy, printButton, ok],
    };
    this.centre(box);
    area.focus();
  }

  // The about box: the program's name, version and time stamp, and OK. timeStamp is a promise
  // of the stamp's text: the box shows at once and the stamp as soon as it is known.
  about(version, timeStamp) {
    this.active = true;
    this.layer('aboutBox', true);
    const { veil, box, body } = this.frame('about', 'Quendril'); // the title the window's about box has
    box.setAttribute('aria-label', 'About Quendril');
    const emblem = make('img', 'emblem', body);
    emblem.src = 'img/emblem.svg';
    emblem.alt = '';
    const place = (e, l, t, w, h) => Object.assign(e.style, { left: `${l}px`, top: `${t}px`, width: `${w}px`, height: `${h}px` });
    place(emblem, 5, 8, 32, 32);
    const name = make('div', 'product', body);
    name.textContent = 'Quendril';
    place(name, 42, 12, 205, 18);
    const mark = make('div', 'trademark', body);
    mark.textContent = '\u2122';
    place(mark, 248, 8, 8, 13);
    place(make('div', 'line', body), 42, 35, 218, 4);
    const panel = make('div', 'panel', body);
    place(panel, 4, 50, 257, 63);
    const line = (text, l, t, w, centred) => {
      const e = make('div', centred ? 'small centred' : 'small', panel);
      e.textContent = text;
      place(e, l, t, w, 14);
      return e;
    };
    line(`Version ${version}`, 77, 4, 56, false);
    const stamp = line('', 144, 4, 48, false);
    stamp.classList.add('stamp');
    timeStamp.then((text) => { stamp.textContent = text; });
    line('Military pay for 1996', 47, 17, 163, true);
    line('Rates effective 1 January 1996', 36, 31, 185, true);
    line('For planning estimates only', 48, 44, 162, true);
    const ok = make('button', 'btn okbig', body);
    ok.type = 'button';
    ok.textContent = 'OK';
    place(ok, 94, 120, 77, 26);
    ok.addEventListener('click', () => this.close());
    this.current = { veil, ok };
    this.centre(box);
    ok.focus();
  }
}
