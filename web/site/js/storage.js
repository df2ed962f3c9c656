// The entries' storage: the text of User.dat under one key of the browser's local storage
// (each byte one character U+0000 to U+00FF), the damaged texts set aside beside it as the
// desktop renames an unreadable file (user95.dat, then user95-1.dat and on, never one over
// another), and the entries an Open replaced, for Undo Open. Every access is guarded: where
// the browser keeps no site data (a privacy setting) reading gives nothing and writing false.

export const EntriesKey = 'quendril.User.dat';
export const ReplacedKey = 'quendril.replaced-by-open';
const SetAsidePrefix = 'quendril.set-aside.';
const LastSetAsideNumber = 999; // as the desktop: user95.dat to user95-999.dat

// The browser's local storage, or null where it keeps none for this page (reading the
// property throws where site data is blocked).
function area() {
  try {
    return window.localStorage ?? null;
  } catch (e) {
    return null;
  }
}

// Whether the browser keeps anything for this page.
export function storageKept() {
  const a = area();
  if (!a) return false;
  try {
    a.getItem(EntriesKey);
    return true;
  } catch (e) {
    return false;
  }
}

export function readText(key) {
  try {
    return area()?.getItem(key) ?? null;
  } catch (e) {
    return null;
  }
}

// False when the browser refused (storage full or turned off).
export function writeText(key, text) {
  const a = area();
  if (!a) return false;
  try {
    a.setItem(key, text);
    return true;
  } catch (e) {
    return false;
  }
}

export function removeText(key) {
  try {
    area()?.removeItem(key);
  } catch (e) {
    // Nothing is kept to remove.
  }
}

function setAsideName(n) {
  return n === 0 ? 'user95.dat' : `user95-${n}.dat`;
}

// The name the next damaged text is set aside under: the first one not taken.
export function nextSetAsideName() {
  for (let n = 0; n <= LastSetAsideNumber; ++n) {
    const name = setAsideName(n);
    if (readText(SetAsidePrefix + name) === null) return name;
  }
  return setAsideName(LastSetAsideNumber);
}

// Keeps a damaged text under its name; false when the browser refused it.
export function setAside(name, text) {
  if (readText(SetAsidePrefix + name) !== null) return false;
  return writeText(SetAsidePrefix + name, text);
}

// The texts set aside, as [name, text] in the order they were set aside.
export function setAsideTexts() {
  const out = [];
  for (let n = 0; n <= LastSetAsideNumber; ++n) {
    const name = setAsideName(n);
    const text = readText(SetAsidePrefix + name);
    if (text === null) break;
    out.push([name, text]);
  }
  return out;
}

// Calls changed(key) when another tab (or the browser's own clearing of the site's data)
// changes the storage; key is null when everything was cleared.
export function watchStorage(changed) {
  window.addEventListener('storage', (ev) => {
    if (ev.storageArea && ev.storageArea !== area()) return;
    changed(ev.key);
  });
}
