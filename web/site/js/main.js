// The page: loads the core, draws the window from the design table and connects the two. The
// entries live in the browser's storage as the text of User.dat, written after every change
// (storage.js); one tab at a time writes them, as one window at a time writes a folder's file
// (lease.js), and a tab that waits takes over when the writer closes.
import { Core, codePointsToBytes, bytesToCodePoints } from './core.js';
import { Form } from './form.js';
import { MenuBar } from './menu.js';
import { Boxes } from './boxes.js';
import { Controller } from './keys.js';
import { PrintView } from './print.js';
import * as store from './storage.js';
import { Writer } from './lease.js';
import { keepForOffline } from './offline.js';
// The about box's major.minor, written by the build from the project's one version.
import { Version } from './version.js';

// The about box's time stamp: when the program file (the compiled core) was last modified, as the server
// that sent it says, kept as the file system keeps a file's time (even seconds, years 1980 to
// 2107): the short date and the time without a zone, the date alone at midnight; "" when the
// server names no time.
export function TimeStampText(time) {
  if (!(time instanceof Date) || Number.isNaN(time.getTime())) return '';
  const year = time.getFullYear();
  if (year < 1980 || year > 2107) return '';
  const kept = new Date(time.getTime());
  kept.setMilliseconds(0);
  kept.setSeconds(kept.getSeconds() - (kept.getSeconds() % 2));
  const date = new Intl.DateTimeFormat(undefined, { dateStyle: 'short' }).format(kept);
  if (kept.getHours() === 0 && kept.getMinutes() === 0 && kept.getSeconds() === 0) return date;
  return `${date} ${new Intl.DateTimeFormat(undefined, { timeStyle: 'medium' }).format(kept)}`;
}

let programFileTime = null;
function ProgramFileTimeText() {
  if (!programFileTime) {
    programFileTime = fetch(new URL('./quendril-core.wasm', import.meta.url), { method: 'HEAD' })
      .then((reply) => TimeStampText(new Date(reply.headers.get('Last-Modified') || NaN)))
      .catch(() => '');
  }
  return programFileTime;
}
// A user data file is some 2 KB; anything past this is not one.
export const LargestFile = 1024 * 1024;

export const AlreadyOpenText = 'The Quendril calculator is already open in another tab of this browser. '
  + 'The entries you make in this tab will not be saved; when that tab closes, this one keeps the entries.';
export const TakenOverText = 'The other tab of the Quendril calculator has closed. This tab now keeps the entries, '
  + 'and shows the ones that tab kept.';
export const LostText = 'Another tab of the Quendril calculator now keeps the entries. '
  + 'The entries you make in this tab will not be saved.';
export const NoStorageText = 'This browser keeps no data for this page (its site data is blocked), so your entries '
  + 'are not kept here. Use File, Save User.dat to keep them in a file and File, Open User.dat to bring them back.';
export const ClearedText = 'The browser\'s data for this page was cleared while the page was open. '
  + 'The entries shown are kept again.';
export const TooLargeText = (name) => `${name} is not a Quendril user data file (it is larger than 1 MB). `
  + 'The entries you have are kept as they are.';
export const VanishedText = (name) => `${name} could not be read (it was moved, changed or removed after it was picked). `
  + 'The entries you have are kept as they are.';
export const AskOpenText = (said) => `${said} Replace the entries you have with the ones it holds? `
  + 'File, Undo Open brings yours back.';
export const NothingToUndoText = 'No file has replaced the entries, so there is nothing to undo.';
export const NoSetAsideText = 'No damaged entries have been set aside in this browser.';
export const NotSavedText = 'The browser refused to keep the entries (its storage is full or turned off). '
  + 'Use File, Save User.dat to keep them in a file.';

// A text of bytes (code points U+0000 to U+00FF) downloaded as a file of that name.
function download(name, text) {
  const blob = new Blob([codePointsToBytes(text)], { type: 'application/octet-stream' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

class Page {
  constructor(core, design, writer, writing) {
    this.core = core;
    this.design = design;
    this.writer = writer;
    this.writing = writing; // true: this tab writes; false: another tab does; null: nothing is kept
    this.userDat = null;
    this.ended = false;
    this.replaced = null; // the entries the last Open replaced, for Undo Open
    this.setAsideHere = []; // [name, text] of damaged texts the browser did not keep
    const win = document.getElementById('window');
    const client = document.getElementById('client');
    client.style.width = `${design.window.clientWidth}px`;
    client.style.height = `${design.window.clientHeight}px`;
    document.getElementById('titlebar').textContent = design.window.caption;
    document.title = design.window.caption;
    this.form = new Form(design, client);
    this.boxes = new Boxes(win, design.window.caption);
    const item = (caption, id, run) => ({ parent: 'mnu_File', before: 'mnu_PrintReport', caption, id, run });
    this.menu = new MenuBar(design, document.getElementById('menubar'), win, [
      item('&Open User.dat...', 'mnu_OpenUserDat', () => this.pickFile()),
      item('&Undo Open', 'mnu_UndoOpen', () => this.undoOpen()),
      item('&Save User.dat...', 'mnu_SaveUserDat', () => this.saveFile()),
      item('Save user&95.dat...', 'mnu_SaveSetAside', () => this.saveSetAside()),
      { parent: 'mnu_Help', before: null, caption: 'Ho&w is this amount computed?', id: 'mnu_ExplainAmounts', run: () => this.explain(-1) },
    ]);
    this.printView = new PrintView();
    this.controller = new Controller({
      core,
      form: this.form,
      menu: this.menu,
      boxes: this.boxes,
      printView: this.printView,
      commands: (list) => this.commands(list),
      onEntries: (text) => this.keep(text),
    });
    // "How is this amount computed?": the context menu of an amount, and Ctrl+E for the amount
    // with the focus or under the mouse (every amount of the page over none).
    client.addEventListener('contextmenu', (ev) => {
      const row = this.rowOf(ev.target);
      if (row < 0 || this.boxes.active) return;
      const reply = this.core.explain(row);
      if (!reply.amount) return;
      ev.preventDefault();
      this.boxes.explain(reply.text, (text) => this.printExplanation(text));
    });
    client.addEventListener('pointerover', (ev) => { this.pointed = ev.target; });
    client.addEventListener('pointerleave', () => { this.pointed = null; });
    window.addEventListener('keydown', (ev) => {
      if (!ev.ctrlKey || ev.altKey || ev.shiftKey || ev.key.toLowerCase() !== 'e' || this.boxes.active) return;
      ev.preventDefault();
      ev.stopImmediatePropagation();
      const focused = this.rowOf(document.activeElement);
      this.explain(focused >= 0 && this.core.explain(focused).amount ? focused : this.rowOf(this.pointed));
    }, true);
    const picker = document.getElementById('openfile');
    picker.addEventListener('change', () => this.openPicked(picker));
    window.addEventListener('resize', () => this.fitWidth());
    // Closing or reloading the tab keeps what is typed, as ending the session does; then the
    // tab lets another one write.
    window.addEventListener('pagehide', () => {
      if (!this.ended) {
        const reply = this.core.endSession(this.controller.focus);
        if (reply.userDat !== undefined) this.keep(reply.userDat);
      }
      this.writer.release();
    });
    // A tab brought back from the browser's back-forward cache gave up writing when it was
    // left: it starts again, as the writer or as the tab that waits.
    window.addEventListener('pageshow', (ev) => {
      if (ev.persisted) window.location.reload();
    });
    // Entries cleared under the page are written back as soon as it sees it.
    store.watchStorage((key) => {
      if (key === null || key === store.EntriesKey) this.keepAgain();
    });
    setInterval(() => this.keepAgain(), 1000);
    this.fitWidth();
  }

  // The design row of the control an element belongs to; -1 for none.
  rowOf(el) {
    for (let e = el; e && e !== document.body; e = e.parentElement) {
      const name = e.dataset && e.dataset.name;
      if (name) return this.design.controls.findIndex((c) => c.name === name);
    }
    return -1;
  }

  // The box with the steps of the amount of row, or of every amount of the page.
  explain(row) {
    if (this.boxes.active) return;
    this.boxes.explain(this.core.explain(row).text, (text) => this.printExplanation(text));
  }

  // The explanation as a print page, for the browser to print.
  printExplanation(text) {
    this.printView.show({ kind: 'report', label: 'How is this amount computed?', lines: text.replace(/\n$/, '').split('\n') });
  }

  start() {
    this.startOn(store.readText(store.EntriesKey));
    if (this.writing === false) this.boxes.show([{ kind: 'information', text: AlreadyOpenText }], null);
    if (this.writing === null) this.boxes.show([{ kind: 'information', text: NoStorageText }], null);
    const first = this.design.window.firstFocus;
    if (first >= 0 && this.controller.focus < 0 && this.form.usable(first)) this.controller.giveFocus(first);
  }

  // The window started on a stored text (null: none). A text the core cannot read is set
  // aside under its own name before the defaults are written, and its box offers it.
  startOn(stored) {
    const name = this.writing ? store.nextSetAsideName() : 'user95.dat';
    const reply = this.core.start(stored === null ? null : codePointsToBytes(stored), name);
    if (reply.setAside) {
      if (!this.writing || !store.setAside(reply.setAside, stored)) this.setAsideHere.push([reply.setAside, stored]);
      for (const b of reply.boxes) {
        if (b.kind !== 'information') continue;
        b.buttons = [{ caption: 'OK', answer: 'ok' }, { caption: `Save ${reply.setAside}...`, answer: 'save' }];
        b.answered = (answer) => {
          if (answer === 'save') download(reply.setAside, stored);
        };
      }
    }
    this.controller.show(reply);
  }

  // The entries' new text: kept in the browser's storage at once by the tab that writes.
  keep(text) {
    this.userDat = text;
    if (!this.writing || !this.writer.check()) return;
    if (!store.writeText(store.EntriesKey, text)) {
      if (!this.storageWarned) this.boxes.show([{ kind: 'error', text: NotSavedText }], null);
      this.storageWarned = true;
    }
  }

  // The stored entries are not the ones shown (the browser's data was cleared): written back.
  keepAgain() {
    if (!this.writing || this.ended || this.userDat === null) return;
    if (store.readText(store.EntriesKey) === this.userDat || !this.writer.check()) return;
    if (!store.writeText(store.EntriesKey, this.userDat)) return;
    if (!this.clearedTold) this.boxes.show([{ kind: 'information', text: ClearedText }], null);
    this.clearedTold = true;
  }

  // The tab that wrote closed: this one writes from now on, starting on what that one kept.
  takeOver() {
    this.writing = true;
    const stored = store.readText(store.EntriesKey);
    if (stored === null) this.keep(this.userDat);
    else this.startOn(stored);
    this.boxes.show([{ kind: 'information', text: TakenOverText }], null);
  }

  lostWriter() {
    this.writing = false;
    this.boxes.show([{ kind: 'information', text: LostText }], null);
  }

  // A narrow screen shows the whole window, scaled to its width.
  fitWidth() {
    const stage = document.getElementById('stage');
    stage.style.transform = '';
    const need = stage.offsetWidth;
    const room = document.documentElement.clientWidth;
    if (need > room && room > 0) stage.style.transform = `scale(${room / need})`;
  }

  pickFile() {
    const picker = document.getElementById('openfile');
    picker.value = '';
    picker.click();
  }

  // A picked file is read, and its entries replace the ones shown only when the user says so.
  async openPicked(picker) {
    const file = picker.files && picker.files[0];
    if (!file) return;
    if (file.size > LargestFile) {
      this.boxes.show([{ kind: 'error', text: TooLargeText(file.name) }], null);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      this.boxes.show([{ kind: 'error', text: VanishedText(file.name) }], null);
      return;
    }
    const read = this.core.readFile(bytes, file.name);
    if (read.refused) {
      this.boxes.show([{ kind: 'error', text: read.refused }], null);
      return;
    }
    const answer = await this.boxes.ask('information', AskOpenText(read.read),
      [{ caption: 'Yes', answer: 'yes' }, { caption: 'No', answer: 'no' }]);
    if (answer !== 'yes') return;
    if (this.userDat !== null) {
      this.replaced = this.userDat;
      if (this.writing) store.writeText(store.ReplacedKey, this.userDat);
    }
    this.controller.show(this.core.open(bytes, file.name));
  }

  // The entries the last Open replaced, back (after a reload too: the writing tab keeps them).
  undoOpen() {
    const text = this.replaced ?? (this.writing ? store.readText(store.ReplacedKey) : null);
    if (text === null) {
      this.boxes.show([{ kind: 'information', text: NothingToUndoText }], null);
      return;
    }
    this.replaced = null;
    if (this.writing) store.removeText(store.ReplacedKey);
    this.controller.show(this.core.start(codePointsToBytes(text)));
  }

  saveFile() {
    if (this.userDat !== null) download('User.dat', this.userDat);
  }

  // The damaged texts set aside, each downloaded under its name.
  saveSetAside() {
    const texts = [...(this.writing ? store.setAsideTexts() : []), ...this.setAsideHere];
    if (!texts.length) this.boxes.show([{ kind: 'information', text: NoSetAsideText }], null);
    for (const [name, text] of texts) download(name, text);
  }

  helpPage(context) {
    const topic = this.design.helpTopics.find((t) => t.context === context);
    return topic ? topic.page : 'index.html';
  }

  // Help opens in one window of its own, reused by every later call (the window's help has
  // one viewer too); a help window the user closed is opened again.
  openHelp(page) {
    const url = new URL(`help/${page}`, document.baseURI).href;
    if (this.helpWindow && !this.helpWindow.closed) {
      this.helpWindow.location.href = url;
      this.helpWindow.focus();
      return;
    }
    this.helpWindow = window.open(url, 'quendril-help');
  }

  // What the state asks the page to carry out after an event.
  commands(list) {
    for (const c of list) {
      switch (c.name) {
      case 'help': this.openHelp(this.helpPage(c.context)); break;
      case 'helpSearch': this.openHelp('index.html'); break;
      case 'helpOnHelp': this.openHelp(this.design.helpOnHelp); break;
      case 'about': this.boxes.about(Version, ProgramFileTimeText()); break;
      case 'printSetup':
        this.boxes.show([{ kind: 'information', text: 'The printer, paper and margins are chosen in the browser\'s print dialog.' }], null);
        break;
      case 'print': {
        const dateText = new Intl.DateTimeFormat(undefined, { dateStyle: 'short' }).format(new Date());
        const reply = this.core.print(dateText);
        this.controller.show(reply);
        if (reply.print) this.printView.show(reply.print);
        break;
      }
      case 'close': {
        const reply = this.core.close(this.controller.focus);
        this.controller.show(reply);
        if (reply.ends) this.end();
        break;
      }
      default: break;
      }
    }
  }

  // The window closed: its entries are kept already; the page says how to start again.
  end() {
    this.ended = true;
    this.writer.release(); // another tab of the page may write now
    document.getElementById('stage').hidden = true;
    const note = document.getElementById('loading');
    note.textContent = 'Quendril has closed. Your entries are kept in this browser; reload the page to start again.';
    note.hidden = false;
    window.close();
  }
}

async function main() {
  const note = document.getElementById('loading');
  try {
    let page = null;
    const writer = new Writer(() => page?.takeOver(), () => page?.lostWriter());
    const [core, writing] = await Promise.all([Core.load(), writer.start(store.storageKept())]);
    await document.fonts.load('11px "Liberation Sans"');
    await document.fonts.load('bold 11px "Liberation Sans"');
    page = new Page(core, core.design(), writer, writing);
    note.hidden = true;
    page.start();
    if (writing === false && writer.holds) page.takeOver(); // the writer went while this one loaded
    window.quendril = page; // for the page's own tests
    performance.mark('quendril-ready');
    document.documentElement.dataset.ready = 'true';
    keepForOffline();
  } catch (e) {
    note.textContent = `The calculator could not start: ${e.message}`;
    throw e;
  }
}

main();

export { bytesToCodePoints };
