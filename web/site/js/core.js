// The calculator's core in WebAssembly: the window's state model (the same MainForm as the
// desktop window) behind a few functions that take numbers and texts and answer in JSON.
import createQuendrilCore from './quendril-core.js';
import { compiledCore } from './core-fetch.js';

// The kinds of event the core takes (as the window's widgets raise them).
export const Event = Object.freeze({
  Click: 0,
  SelectItem: 1,
  SetChecked: 2,
  SetText: 3,
  Exit: 4,
  Enter: 5,
  KeyUp: 6,
  MenuClick: 7,
  SetPageIndex: 8,
  TimerReserve: 9,
});

export class Core {
  constructor(module) {
    this.m = module;
  }

  // The core made from the module compiled since the page started (core-fetch.js).
  static async load() {
    const compiled = await compiledCore;
    let failed;
    const failure = new Promise((resolve, reject) => {
      failed = reject;
    });
    const module = createQuendrilCore({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), failed);
        return {};
      },
    });
    return new Core(await Promise.race([module, failure]));
  }

  // A text into the core's memory for the length of one call.
  withText(text, call) {
    if (text === null || text === undefined) return call(0);
    const size = this.m.lengthBytesUTF8(text) + 1;
    const at = this.m._malloc(size);
    try {
      this.m.stringToUTF8(text, at, size);
      return call(at);
    } finally {
      this.m._free(at);
    }
  }

  // Bytes (a Uint8Array) into the core's memory for the length of one call.
  withBytes(bytes, call) {
    const at = this.m._malloc(Math.max(1, bytes.length));
    try {
      this.m.HEAPU8.set(bytes, at);
      return call(at, bytes.length);
    } finally {
      this.m._free(at);
    }
  }

  json(at) {
    return JSON.parse(this.m.UTF8ToString(at));
  }

  design() {
    return this.json(this.m._qd_design());
  }

  // Starts the window on the bytes of User.dat (null: no entries kept yet). Bytes it cannot
  // read are set aside by the page under setAsideName, which the box names.
  start(bytes, setAsideName = 'user95.dat') {
    return this.withText(setAsideName, (nameAt) => {
      if (!bytes) return this.json(this.m._qd_start(0, 0, 0, nameAt));
      return this.withBytes(bytes, (at, n) => this.json(this.m._qd_start(at, n, 1, nameAt)));
    });
  }

  // What a picked file holds, changing nothing: {refused: text} or {read: text}.
  readFile(bytes, name) {
    return this.withText(name, (nameAt) =>
      this.withBytes(bytes, (at, n) => this.json(this.m._qd_read_file(at, n, nameAt))));
  }

  // Opens the bytes of a user data file the user picked.
  open(bytes, name) {
    return this.withText(name, (nameAt) =>
      this.withBytes(bytes, (at, n) => this.json(this.m._qd_open(at, n, nameAt))));
  }

  event(kind, control, argument = 0, text = null) {
    return this.withText(text, (at) => this.json(this.m._qd_event(kind, control, argument, at)));
  }

  // The window closed by the user, with the focus on row (-1: none).
  close(row) {
    return this.json(this.m._qd_close(row));
  }

  // The tab goes away, with the focus on row.
  endSession(row) {
    return this.json(this.m._qd_end_session(row));
  }

  // The significand bits of the core's extended real (64 where it is the x87 format).
  extendedDigits() {
    return this.m._qd_extended_digits();
  }

  // A key going down (or up) as the window's rules take it, from its keyboard event:
  // {taker, layer, closedLayer, keyFocus, ...an answer}.
  key(ev, up = false) {
    const flags = [up, ev.shiftKey, ev.ctrlKey, ev.altKey, ev.repeat].map((f) => (f ? 1 : 0));
    return this.withText(ev.key, (at) => this.json(this.m._qd_key(at, ...flags)));
  }

  // A layer over the window ('messageBox', 'printView', 'aboutBox', 'menu') came up or went.
  showLayer(name, shown) {
    return this.withText(name, (at) => this.json(this.m._qd_layer(at, shown ? 1 : 0)));
  }

  // The page gave the focus to row itself (-1: none).
  focusShown(row) {
    this.m._qd_focus_shown(row);
  }

  // The control Tab reaches from row (backwards: Shift+Tab); -1 for none.
  nextTabStop(row, backwards) {
    return this.m._qd_next_tab_stop(row, backwards ? 1 : 0);
  }

  // How the amount of control row is computed ({amount: true, text}), or every amount of the
  // page ({amount: false, text}) when row shows none.
  explain(row) {
    return this.json(this.m._qd_explain(row));
  }

  print(dateText) {
    return this.withText(dateText, (at) => this.json(this.m._qd_print(at)));
  }
}

// A text of code points U+0000 to U+00FF (as the core sends a file's bytes) and its bytes.
export function codePointsToBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
}

export function bytesToCodePoints(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  return text;
}
