// The window's controls as page elements, one kind each, made from a row of the design table
// and brought in line with the state the core sends. Every element is placed at the pixel
// the design gives it; captions are text nodes only.
import { cssFont, setCaption, plainCaption, textWidth, wholeTextPixels } from './text.js';

const Styles = Object.freeze({
  Bold: 1 << 0, Blue: 1 << 1, Red: 1 << 2, Green: 1 << 3, White: 1 << 4, Black: 1 << 5,
  RightAligned: 1 << 6, LeftAligned: 1 << 7, Courier: 1 << 8, SmallTabs: 1 << 9,
  LoweredBevels: 1 << 10, Centered: 1 << 11, WhiteBackground: 1 << 12, WordWrap: 1 << 13,
  WholeText: 1 << 14,
});

const Windowless = new Set(['Label', 'AmountLabel', 'Bevel', 'Picture']);

function colourOf(style) {
  if (style & Styles.Green) return 'rgb(0,128,0)';
  if (style & Styles.Blue) return 'rgb(0,0,255)';
  if (style & Styles.Red) return 'rgb(255,0,0)';
  if (style & Styles.White) return 'rgb(255,255,255)';
  return 'rgb(0,0,0)';
}

function make(tag, className, parent) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (parent) parent.append(e);
  return e;
}

// The font of a row: the design's face and size, bold where the row says (the System font
// is bold, as the window draws it).
export function fontOf(desc) {
  const bold = Boolean(desc.style & Styles.Bold) || desc.font === 'System';
  return { face: desc.font, pixels: desc.fontPixels, bold, css: cssFont(desc.font, desc.fontPixels, bold) };
}

function place(e, left, top, width, height) {
  e.style.left = `${left}px`;
  e.style.top = `${top}px`;
  if (width !== undefined) e.style.width = `${width}px`;
  if (height !== undefined) e.style.height = `${height}px`;
}

// A glyph picture from the site's images: two states, normal and disabled.
function glyph(parent, name) {
  const img = make('img', 'glyph', parent);
  img.alt = '';
  img.draggable = false;
  if (name) img.src = `img/${name}.svg`;
  return img;
}

// One control on the page. `origin` is where its container's client area begins.
export class Control {
  constructor(row, desc, container, origin) {
    this.row = row;
    this.desc = desc;
    this.font = fontOf(desc);
    this.text = desc.text;
    this.el = this.create();
    this.el.classList.add('ctl');
    // Labels, bevels and pictures lie beneath the windowed controls of their container (the
    // SBP panel's "(Reservists - always check this)" under chk_MAR90's caption).
    if (!Windowless.has(desc.kind)) this.el.classList.add('win');
    this.el.dataset.name = desc.name;
    this.el.id = desc.name;
    this.el.style.font = this.font.css;
    if (!(desc.kind === 'GroupBox' || desc.kind === 'RadioGroup')) this.setColour(-1);
    this.origin = origin;
    this.left = desc.left;
    this.top = desc.top;
    place(this.el, origin.x + desc.left, origin.y + desc.top, desc.width, desc.height);
    if (desc.hint && desc.showHint !== false) this.el.title = desc.hint;
    container.append(this.el);
  }

  // Where contents of this control are placed, and from where: the element's padding box
  // (a panel's single border is its CSS border, so its contents start inside it, as the
  // window places them).
  get contents() {
    return this.el;
  }

  get contentsOrigin() {
    return { x: 0, y: 0 };
  }

  create() {
    return make('div');
  }

  // The element that takes the keyboard focus; null for a control that never has it.
  get focusElement() {
    return null;
  }

  // Whether a click gives it the focus, and whether Tab stops on it.
  get takesClickFocus() {
    return this.focusElement !== null;
  }

  get tabStop() {
    return this.takesClickFocus && this.desc.tabStop;
  }

  moveTo(left, top) {
    this.left = left;
    this.top = top;
    place(this.el, this.origin.x + left, this.origin.y + top);
  }

  setText(text) {
    this.text = text;
  }

  setEnabled(enabled) {
    this.el.classList.toggle('disabled', !enabled);
    this.el.setAttribute('aria-disabled', String(!enabled));
  }

  setVisible(visible) {
    this.el.hidden = !visible;
  }

  // The window's colour of the caption; its name (data-colour) lets a user who asks for more
  // contrast see the white notes and the red and green captions darker.
  setColour(colour) {
    const css = colour < 0 ? colourOf(this.desc.style) : `#${colour.toString(16).padStart(6, '0')}`;
    this.el.style.color = css;
    const named = { 'rgb(255,255,255)': 'white', '#ffffff': 'white', 'rgb(255,0,0)': 'red', '#ff0000': 'red',
      'rgb(0,128,0)': 'green', '#008000': 'green', 'rgb(0,0,255)': 'blue', '#0000ff': 'blue' }[css];
    if (named) this.el.dataset.colour = named;
    else delete this.el.dataset.colour;
  }

  setHint(hint) {
    if (this.desc.showHint === false) return;
    if (hint) this.el.title = hint;
    else this.el.removeAttribute('title');
  }

  // A label or panel named for a screen reader ("Basic Pay $1959.60") is a group, a role
  // that keeps the name (a plain element's name is dropped).
  setAccessibleName(name) {
    if (!this.el.hasAttribute('role')) this.el.setAttribute('role', 'group');
    this.el.setAttribute('aria-label', name);
  }

  // The caption that names other controls (a label, a button).
  get caption() {
    return plainCaption(this.text);
  }
}

// A label whose width follows its caption: at least the design width, anchored at its left
// edge, or its right edge when right-aligned (amounts).
class Label extends Control {
  create() {
    const e = make('div', 'lbl');
    if (this.desc.style & Styles.WordWrap) e.classList.add('wrap');
    if (this.desc.style & Styles.RightAligned) e.classList.add('right');
    e.textContent = this.desc.text;
    return e;
  }

  setText(text) {
    super.setText(text);
    this.el.textContent = text;
    this.fit();
  }

  // Lays the label out for its caption; `limit` is the leftmost pixel an amount may reach.
  fit() {
    const s = this.desc;
    if (!s.autoSize || s.style & Styles.WordWrap) return;
    if (!(s.style & Styles.RightAligned)) {
      // The design's width for the designed caption (sized to it then); a new caption sizes
      // the label to its own width, as the window's labels size themselves.
      const own = this.text === s.text ? s.width : textWidth(this.text, this.font.css);
      this.el.style.width = `${own}px`;
      return;
    }
    const width = Math.max(s.width, textWidth(this.text, this.font.css));
    {
      const right = this.origin.x + this.left + s.width;
      let left = right - width;
      if (this.limit !== undefined) left = Math.min(Math.max(left, this.limit), right - s.width);
      this.el.style.left = `${left}px`;
      this.el.style.width = `${right - left}px`;
      this.wholeText(right - left);
    }
  }

  wholeText(room) {
    if (!(this.desc.style & Styles.WholeText)) return;
    const p = wholeTextPixels(this.text, this.font.face, this.font.pixels, this.font.bold, room);
    this.el.style.fontSize = p === this.font.pixels ? '' : `${p}px`;
  }
}

// A panel (the pop-up panels, the results, the headers): bevel rings and a caption.
class Panel extends Control {
  create() {
    const s = this.desc;
    const e = make('div', s.kind === 'PanelHeader' ? 'pnl header' : 'pnl');
    if (s.singleBorder) e.classList.add('single');
    const bw = s.bevelWidth ?? 1;
    const rings = (s.bevelOuter ? bw : 0) + (s.borderWidth ?? 0) + (s.bevelInner ? bw : 0);
    let inset = s.singleBorder ? 1 : 0;
    if (s.bevelOuter) {
      const o = make('div', `ring ${s.bevelOuter}`, e);
      place(o, inset, inset);
      o.style.right = o.style.bottom = `${inset}px`;
      o.style.borderWidth = `${bw}px`;
      inset += bw;
    }
    inset += s.borderWidth ?? 0;
    if (s.bevelInner) {
      const i = make('div', `ring ${s.bevelInner}`, e);
      place(i, inset, inset);
      i.style.right = i.style.bottom = `${inset}px`;
      i.style.borderWidth = `${bw}px`;
    }
    this.room = s.width - 2 * rings - (s.singleBorder ? 2 : 0);
    this.captionEl = make('div', 'cap', e);
    const edge = rings + (s.singleBorder ? 1 : 0);
    place(this.captionEl, edge, edge);
    this.captionEl.style.right = this.captionEl.style.bottom = `${edge}px`;
    if (s.style & Styles.RightAligned) this.captionEl.classList.add('right');
    else if (s.style & Styles.LeftAligned) this.captionEl.classList.add('left');
    this.captionEl.textContent = s.text;
    return e;
  }

  setText(text) {
    super.setText(text);
    this.captionEl.textContent = text;
    if (this.desc.style & Styles.WholeText) {
      const p = wholeTextPixels(text, this.font.face, this.font.pixels, this.font.bold, this.room);
      this.captionEl.style.fontSize = p === this.font.pixels ? '' : `${p}px`;
    }
  }
}

class GroupBox extends Control {
  create() {
    const e = make('div', 'gbx');
    make('div', 'frame', e);
    this.titleEl = make('div', 'title', e);
    this.titleEl.style.color = colourOf(this.desc.style);
    this.titleEl.textContent = this.desc.text;
    if (!this.desc.text) this.titleEl.hidden = true;
    e.setAttribute('role', 'group');
    if (this.desc.text) e.setAttribute('aria-label', this.desc.text);
    return e;
  }

  setText(text) {
    super.setText(text);
    this.titleEl.textContent = text;
    this.titleEl.hidden = !text;
  }
}

class Bevel extends Control {
  create() {
    return make('div', 'bvl');
  }
}

class Picture extends Control {
  create() {
    const e = make('div', 'pic');
    glyph(e, this.desc.glyph);
    return e;
  }
}

// An edit: entry fields (green bold) and read-only fields, which Tab skips.
class Edit extends Control {
  create() {
    const e = make('div', 'edt');
    this.input = make('input', '', e);
    this.input.type = 'text';
    this.input.spellcheck = false;
    this.input.autocomplete = 'off';
    this.input.tabIndex = -1;
    this.input.value = this.desc.text;
    this.input.style.font = 'inherit';
    this.input.style.color = 'inherit';
    if (this.desc.kind === 'ReadOnlyEdit') this.input.readOnly = true;
    // The limit is on typing; a read-only field shows longer texts.
    if (this.desc.kind === 'Edit' && this.desc.maxLength) this.input.maxLength = this.desc.maxLength;
    if (this.desc.kind === 'MaskedEdit') {
      this.input.maxLength = this.desc.maxLength || 4;
      this.input.inputMode = 'numeric'; // points are digits: the numeric keypad
    }
    this.input.dataset.name = this.desc.name;
    return e;
  }

  get focusElement() {
    return this.input;
  }

  setText(text) {
    super.setText(text);
    let shown = text;
    // The four digit places of the points field: the digits, right-justified.
    if (this.desc.kind === 'MaskedEdit') shown = text.replace(/ /g, '').padStart(this.desc.maxLength || 4, ' ');
    if (this.input.value !== shown && this.input.value !== text) this.input.value = shown;
  }

  setEnabled(enabled) {
    super.setEnabled(enabled);
    this.input.disabled = !enabled;
  }

  setAccessibleName(name) {
    this.input.setAttribute('aria-label', name);
  }
}

// A check box or radio button: the indicator and the caption.
class Check extends Control {
  create() {
    const radio = this.desc.kind === 'RadioButton';
    const e = make('div', radio ? 'opt' : 'chk');
    this.indicator = make('span', 'ind', e);
    this.captionEl = make('span', 'cap', e);
    setCaption(this.captionEl, this.desc.text);
    e.tabIndex = -1;
    e.setAttribute('role', radio ? 'radio' : 'checkbox');
    this.checked = Boolean(this.desc.checked);
    e.classList.toggle('checked', this.checked);
    e.setAttribute('aria-checked', String(this.checked));
    return e;
  }

  get focusElement() {
    return this.el;
  }

  setText(text) {
    super.setText(text);
    setCaption(this.captionEl, text);
  }

  setChecked(checked) {
    this.checked = checked;
    this.el.classList.toggle('checked', checked);
    this.el.setAttribute('aria-checked', String(checked));
  }
}

// A glyph button: a small picture at the left of the caption (or centred with it).
class Button extends Control {
  create() {
    const e = make('button', 'btn');
    e.type = 'button';
    e.tabIndex = -1;
    this.face = make('span', 'face', e);
    this.picture = glyph(this.face, this.desc.glyph);
    if (!this.desc.glyph) this.picture.hidden = true;
    this.captionEl = make('span', 'cap', this.face);
    setCaption(this.captionEl, this.desc.text);
    this.layout();
    this.glyphName = this.desc.glyph;
    this.nameOptionState(e, this.desc.text);
    return e;
  }

  // An option button's LED says whether its option is on; its name says so too ("Pay raise,
  // on"), as the window's does for a screen reader.
  nameOptionState(el = this.el, text = this.text) {
    if (this.glyphName !== 'led-on' && this.glyphName !== 'led-off') return;
    el.setAttribute('aria-label', `${plainCaption(text ?? '')}, ${this.glyphName === 'led-on' ? 'on' : 'off'}`);
  }

  // The glyph at its margin (or the glyph and caption centred together), 4 pixels apart.
  layout() {
    const s = this.desc;
    const glyphWidth = s.glyph ? 16 : 0;
    const spacing = s.glyph && this.text ? 4 : 0;
    const w = textWidth(plainCaption(this.text), this.font.css);
    const margin = s.glyphMargin ?? -1;
    const x = margin < 0 ? Math.trunc((s.width - glyphWidth - spacing - w) / 2) : margin;
    this.face.style.left = `${x}px`;
    this.captionEl.style.marginLeft = `${spacing}px`;
  }

  get focusElement() {
    return this.el;
  }

  setText(text) {
    super.setText(text);
    setCaption(this.captionEl, text);
    this.layout();
    this.nameOptionState();
  }

  setGlyph(name) {
    this.picture.hidden = !name;
    if (name) this.picture.src = `img/${name}.svg`;
    this.glyphName = name;
    this.nameOptionState();
  }

  setEnabled(enabled) {
    super.setEnabled(enabled);
    this.el.disabled = !enabled;
  }
}

// A box of radio items (gbx_BASDays): the items fill the columns top to bottom below the
// caption line.
class RadioGroup extends Control {
  create() {
    const e = make('div', 'gbx rgp');
    make('div', 'frame', e);
    this.titleEl = make('div', 'title', e);
    this.titleEl.style.color = colourOf(this.desc.style);
    this.titleEl.textContent = this.desc.text;
    this.titleEl.hidden = !this.desc.text;
    e.setAttribute('role', 'radiogroup');
    this.items = [];
    this.setItems(this.desc.items ?? [], e);
    this.setItemIndex(this.desc.itemIndex ?? -1);
    return e;
  }

  setItems(items, parent = this.el) {
    for (const item of this.items) item.remove();
    this.items = [];
    const s = this.desc;
    const n = items.length;
    const columns = Math.max(1, s.columns ?? 1);
    const perColumn = Math.ceil(n / columns);
    const itemWidth = Math.trunc((s.width - 10) / columns);
    const textHeight = 15;
    const room = s.height - textHeight - 5;
    const itemHeight = Math.trunc(room / perColumn);
    const topMargin = textHeight + 1 + Math.trunc((room % perColumn) / 2);
    items.forEach((text, i) => {
      const e = make('div', 'opt', parent);
      e.dataset.item = String(i);
      e.tabIndex = -1;
      e.setAttribute('role', 'radio');
      e.style.color = 'rgb(0,0,0)';
      make('span', 'ind', e);
      make('span', 'cap', e).textContent = text;
      place(e, Math.trunc(i / perColumn) * itemWidth + 8, (i % perColumn) * itemHeight + topMargin, itemWidth, itemHeight);
      this.items.push(e);
    });
  }

  setItemIndex(index) {
    this.itemIndex = index;
    this.items.forEach((e, i) => {
      e.classList.toggle('checked', i === index);
      e.setAttribute('aria-checked', String(i === index));
    });
  }

  get focusElement() {
    return this.items[Math.max(0, this.itemIndex)] ?? null;
  }
}

const Kinds = {
  Label: Label,
  AmountLabel: Label,
  Panel: Panel,
  PanelHeader: Panel,
  GroupBox: GroupBox,
  Bevel: Bevel,
  Picture: Picture,
  Edit: Edit,
  ReadOnlyEdit: Edit,
  MaskedEdit: Edit,
  CheckBox: Check,
  RadioButton: Check,
  GlyphButton: Button,
  RadioGroup: RadioGroup,
};

// The class of a kind of control; null for the kinds the page does not draw (the memo, the
// timer, the print setup dialog) and for the lists and the notebook (their own modules).
export function controlClass(kind) {
  return Kinds[kind] ?? null;
}

export { Styles, make, place };
