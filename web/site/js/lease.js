// One tab writes the entries, as one window writes a folder's User.dat. Where the browser
// has the Web Locks API (a secure context: https, or this machine's own address) the writer
// is the tab that holds the entries' lock; elsewhere (a page served over plain http from
// another host) it is the tab that holds a lease in local storage and renews it while it is
// open. A tab that does not hold it waits, and takes over when the holder closes, or stops
// renewing because it crashed, without a reload.
import { readText, removeText, watchStorage, writeText } from './storage.js';

const LockName = 'quendril-entries';
export const LeaseKey = 'quendril.writer-lease';
const RenewMs = 1000; // the holder renews its lease this often
const LeaseMs = 5000; // a lease not renewed for this long is the crashed holder's
const SettleMs = 150; // two tabs taking a free lease at once: the one whose claim stayed wins

function leaseOf(text) {
  const [id, until] = (text ?? '').split(' ');
  return { id, until: Number(until) };
}

export class Writer {
  // onTaken: called once when this tab, first a reader, becomes the writer; onLost: called
  // when another tab took the lease from this one (the holder was frozen too long to renew).
  constructor(onTaken, onLost) {
    this.onTaken = onTaken;
    this.onLost = onLost;
    this.holds = false;
    this.id = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  }

  // A promise of whether this tab writes now: true, false, or null where the browser keeps
  // no site data (nothing is written by any tab).
  start(storageKept) {
    if (!storageKept) return Promise.resolve(null);
    if (navigator.locks) return this.startLock();
    return this.startLease();
  }

  startLock() {
    return new Promise((resolve) => {
      const held = (lock) => {
        if (lock === null) return undefined;
        return new Promise((done) => { this.unlock = done; }); // held until the tab goes or releases it
      };
      navigator.locks.request(LockName, { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        if (lock === null) {
          // The next in line: granted when the tab that holds it goes.
          navigator.locks.request(LockName, (next) => {
            if (this.released) return undefined; // the tab ended while it waited
            this.taken();
            return held(next);
          }).catch(() => {});
        } else {
          this.holds = true;
        }
        return held(lock);
      }).catch(() => resolve(this.startLease()));
    });
  }

  async startLease() {
    this.lease = true;
    // A lease removed is a holder gone: take over now. Storage cleared (key null) is not: the
    // holder writes its lease back, and the others look again at their next turn.
    watchStorage((key) => {
      if (key !== LeaseKey && key !== null) return;
      if (this.holds) this.check();
      else if (key !== null) this.tryTake();
    });
    setInterval(() => (this.holds ? this.renew() : this.tryTake()), RenewMs);
    const took = await this.claim();
    this.holds = took;
    return took;
  }

  // Takes the lease when it is free or its holder stopped renewing it.
  async claim() {
    const now = leaseOf(readText(LeaseKey));
    if (now.id && now.id !== this.id && now.until > Date.now()) return false;
    if (!writeText(LeaseKey, `${this.id} ${Date.now() + LeaseMs}`)) return false;
    await new Promise((r) => { setTimeout(r, SettleMs); });
    return leaseOf(readText(LeaseKey)).id === this.id;
  }

  async tryTake() {
    if (this.holds || this.taking || this.released) return;
    this.taking = true;
    try {
      if (await this.claim()) this.taken();
    } finally {
      this.taking = false;
    }
  }

  taken() {
    this.holds = true;
    this.onTaken();
  }

  renew() {
    if (this.check()) writeText(LeaseKey, `${this.id} ${Date.now() + LeaseMs}`);
  }

  // Whether this tab still holds the lease: after a clearing of the storage it writes its
  // lease back; a lease another tab holds means this one stops writing.
  check() {
    if (!this.lease || !this.holds) return this.holds;
    const now = leaseOf(readText(LeaseKey));
    if (!now.id) {
      writeText(LeaseKey, `${this.id} ${Date.now() + LeaseMs}`);
    } else if (now.id !== this.id) {
      this.holds = false;
      this.onLost();
    }
    return this.holds;
  }

  // The tab goes: another may write (called after its last write).
  release() {
    if (this.lease && this.holds && leaseOf(readText(LeaseKey)).id === this.id) removeText(LeaseKey);
    if (this.unlock) this.unlock();
    this.unlock = null;
    this.released = true;
    this.holds = false;
  }
}
