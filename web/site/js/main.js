// The page: loads the core, draws the window from the design table and connects the two. The
// entries live in the browser's storage as the text of User.dat, written after every change;
// one tab at a time keeps them, as one window at a time keeps a folder's file.
import { Core, codePointsToBytes, bytesToCodePoints } from './core.js';
import { Form } from './form.js';
import { MenuBar } from './menu.js';
import { Boxes } from './boxes.js';
import { Controller } from './keys.js';
import { PrintView } from './print.js';
// The about box's major.minor, written by the build from the project's one version.
import { Version } from './version.js';

const StorageKey = 'quendril.User.dat';
const LockName = 'quendril-entries';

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
  + 'The entries you make in this tab will not be saved.';
export const TooLargeText = (name) => `${name} is not a Quendril user data file (it is larger than 1 MB). `
  + 'The entries you have are kept as they are.';
export const NotSavedText = 'The browser refused to keep the entries (its storage is full or turned off). '
  + 'Use File, Save User.dat to keep them in a file.';

// Whether this tab keeps the entries: it holds the lock for as long as it is open.
function takeEntriesLock() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.locks.request(LockName, { ifAvailable: true }, (lock) => {
      resolve(lock !== null);
      if (lock === null) return undefined;
      return new Promise(() => {}); // held until the tab goes
    });
  });
}

function readStored() {
  try {
    const text = localStorage.getItem(StorageKey);
    return text === null ? null : codePointsToBytes(text);
  } catch (e) {
    return null;
  }
}

class Page {
  constructor(core, design, keeper) {
    this.core = core;
    this.design = design;
    this.keeper = keeper;
    this.userDat = null;
    this.ended = false;
    const win = document.getElementById('window');
    const client = document.getElementById('client');
    client.style.width = `${design.window.clientWidth}px`;
    client.style.height = `${design.window.clientHeight}px`;
    document.getElementById('titlebar').textContent = design.window.caption;
    document.title = design.window.caption;
    this.form = new Form(design, client);
    this.boxes = new Boxes(win, design.window.caption);
    this.menu = new MenuBar(design, document.getElementById('menubar'), win, [
      { parent: 'mnu_File', before: 'mnu_PrintReport', caption: '&Open User.dat...', id: 'mnu_OpenUserDat', run: () => this.pickFile() },
      { parent: 'mnu_File', before: 'mnu_PrintReport', caption: '&Save User.dat...', id: 'mnu_SaveUserDat', run: () => this.saveFile() },
    ]);
    this.printView = new PrintView();
    this.controller = new Controller({
      core,
      form: this.form,
      menu: this.menu,
      boxes: this.boxes,
      commands: (list) => this.commands(list),
      onEntries: (text) => this.keep(text),
    });
    const picker = document.getElementById('openfile');
    picker.addEventListener('change', () => this.openPicked(picker));
    window.addEventListener('resize', () => this.fitWidth());
    // Closing or reloading the tab keeps what is typed, as ending the session does.
    window.addEventListener('pagehide', () => {
      if (this.ended) return;
      const reply = this.core.endSession(this.controller.focus);
      if (reply.userDat !== undefined) this.keep(reply.userDat);
    });
    this.fitWidth();
  }

  start() {
    const reply = this.core.start(readStored());
    this.controller.show(reply);
    if (!this.keeper) this.boxes.show([{ kind: 'information', text: AlreadyOpenText }], null);
    const first = this.design.window.firstFocus;
    if (first >= 0 && this.controller.focus < 0 && this.form.usable(first)) this.controller.giveFocus(first);
  }

  // The entries' new text: kept in the browser's storage at once.
  keep(text) {
    this.userDat = text;
    if (!this.keeper) return;
    try {
      localStorage.setItem(StorageKey, text);
    } catch (e) {
      if (!this.storageWarned) this.boxes.show([{ kind: 'error', text: NotSavedText }], null);
      this.storageWarned = true;
    }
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

  async openPicked(picker) {
    const file = picker.files && picker.files[0];
    if (!file) return;
    if (file.size > LargestFile) {
      this.boxes.show([{ kind: 'error', text: TooLargeText(file.name) }], null);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    this.controller.show(this.core.open(bytes, file.name));
  }

  saveFile() {
    if (this.userDat === null) return;
    const blob = new Blob([codePointsToBytes(this.userDat)], { type: 'application/octet-stream' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'User.dat';
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  helpPage(context) {
    const topic = this.design.helpTopics.find((t) => t.context === context);
    return topic ? topic.page : 'index.html';
  }

  openHelp(page) {
    window.open(`help/${page}`, 'quendril-help', 'noopener');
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
    const [core, keeper] = await Promise.all([Core.load(), takeEntriesLock()]);
    await document.fonts.load('11px "Liberation Sans"');
    await document.fonts.load('bold 11px "Liberation Sans"');
    const page = new Page(core, core.design(), keeper);
    note.hidden = true;
    page.start();
    window.quendril = page; // for the page's own tests
    performance.mark('quendril-ready');
    document.documentElement.dataset.ready = 'true';
  } catch (e) {
    note.textContent = `The calculator could not start: ${e.message}`;
    throw e;
  }
}

main();

export { bytesToCodePoints };
