// The main window on the page: every control of the design table made and placed once, then
// brought in line with each change of the window's state that the core reports. The page
// decides nothing: it shows the state.
import { Control, controlClass, make } from './controls.js';
import { ComboBox } from './combo.js';
import { Notebook, PageOrigin } from './notebook.js';
import { plainCaption } from './text.js';
import { Announcer } from './announce.js';
import { Layout } from './layout.js';

export class Form {
  constructor(design, client) {
    this.design = design;
    this.client = client;
    this.rows = [];
    this.byName = new Map();
    // The state of every control as the page shows it (the design's, until the core says).
    this.state = design.controls.map((s) => ({
      text: s.text,
      items: s.items ?? [],
      itemIndex: s.itemIndex ?? -1,
      visible: s.visible !== false,
      enabled: s.enabled !== false,
      checked: Boolean(s.checked),
      hint: s.hint ?? '',
    }));
    this.menu = design.menu.map((m) => ({ checked: false, enabled: m.enabled !== false }));
    this.page = 0;
    this.helpContext = design.window.helpContext;
    this.popupLayer = make('div', 'popups', client);
    design.controls.forEach((desc, row) => this.build(desc, row));
    // The lists drop down over every control and past the window's edges, as the window's
    // do: their layer lies over the client area, outside what it clips.
    this.popupLayer.remove();
    client.after(this.popupLayer);
    this.popupLayer.style.left = `${client.offsetLeft}px`;
    this.popupLayer.style.top = `${client.offsetTop}px`;
    for (const v of this.rows) if (v && v.fit) v.fit();
    this.linkNames();
    this.refit();
    this.announcer = new Announcer(this, client.closest('main') ?? document.body);
    this.layout = new Layout(this);
  }

  build(desc, row) {
    let Kind = controlClass(desc.kind);
    if (desc.kind === 'ComboBox') Kind = ComboBox;
    if (desc.kind === 'Notebook') Kind = Notebook;
    if (!Kind) {
      this.rows.push(null);
      return;
    }
    let container = this.client;
    let origin = { x: 0, y: 0 };
    if (desc.parent >= 0) {
      const parent = this.rows[desc.parent];
      if (parent instanceof Notebook) {
        container = parent.pageContainer(desc.page);
        origin = PageOrigin;
      } else {
        container = parent.contents;
        origin = parent.contentsOrigin;
      }
    }
    const v = new Kind(row, desc, container, origin);
    if (!(desc.visible ?? true)) v.setVisible(false);
    this.rows.push(v);
    this.byName.set(desc.name, v);
  }

  view(name) {
    return this.byName.get(name);
  }

  row(name) {
    return this.byName.get(name)?.row ?? -1;
  }

  // What a screen reader calls the controls that a caption beside them names, and the
  // amounts' room up to the caption that names them.
  linkNames() {
    this.namedBy = new Map();
    this.design.controls.forEach((s, row) => {
      const v = this.rows[row];
      if (!v) return;
      if (s.label !== undefined) {
        const list = this.namedBy.get(s.label) ?? [];
        list.push(row);
        this.namedBy.set(s.label, list);
        this.rename(row);
        if (s.kind === 'AmountLabel' && this.design.controls[s.label].parent === s.parent) {
          // An amount grows to the left no further than 3 pixels from the caption naming it.
          v.limitOf = () => {
            const by = this.rightOf(s.label);
            return by < v.origin.x + v.left + s.width - 1 ? by + 3 : undefined;
          };
        }
      } else if (s.accessibleName) {
        v.setAccessibleName(s.accessibleName);
      }
    });
  }

  // The right edge (last pixel) of a control as laid out, within its container.
  rightOf(row) {
    const v = this.rows[row];
    const s = v.desc;
    let width = s.width;
    if (s.autoSize && v.el.style.width) width = parseInt(v.el.style.width, 10);
    return v.origin.x + v.left + width - 1;
  }

  // The name from the pattern: %1 the naming caption, %2 the control's own ("%1 %2": "Basic
  // Pay $1959.60"), spaces run together as the window's names have them.
  rename(row) {
    const s = this.design.controls[row];
    const caption = plainCaption(this.state[s.label].text);
    let name = caption;
    if (s.accessibleName) {
      name = s.accessibleName.replace('%1', caption).replace('%2', plainCaption(this.state[row].text ?? ''));
      name = name.replace(/\s+/g, ' ').trim();
    }
    this.rows[row].setAccessibleName(name);
  }

  // Whether a control's name holds its own caption (an amount), so that a new amount renames it.
  namedByOwnCaption(row) {
    const s = this.design.controls[row];
    return s.label !== undefined && Boolean(s.accessibleName) && s.accessibleName.includes('%2');
  }

  // A control can be used when it and every container around it are enabled and shown, and
  // it is not on a notebook page other than the one shown.
  usable(row) {
    for (let r = row; r >= 0; r = this.design.controls[r].parent) {
      const st = this.state[r];
      if (!st.visible || !st.enabled) return false;
      const s = this.design.controls[r];
      if (s.parent >= 0 && this.design.controls[s.parent].kind === 'Notebook' && s.page !== this.page) return false;
    }
    return true;
  }

  // Enabled as drawn: a control in a disabled container looks disabled.
  enabledAsShown(row) {
    for (let r = row; r >= 0; r = this.design.controls[r].parent) if (!this.state[r].enabled) return false;
    return true;
  }

  // Takes the changes of one answer of the core and shows them.
  apply(reply) {
    const renamed = new Set();
    let enabling = false;
    for (const [row, d] of reply.controls) {
      const st = this.state[row];
      const v = this.rows[row];
      Object.assign(st, d);
      if (!v) continue;
      if ('items' in d && v.setItems) v.setItems(d.items);
      if ('itemIndex' in d && v.setItemIndex) v.setItemIndex(d.itemIndex);
      if ('itemIndex' in d && v instanceof Notebook) v.showPage(d.itemIndex);
      if ('text' in d) {
        v.setText(d.text);
        for (const named of this.namedBy.get(row) ?? []) renamed.add(named);
        if (this.namedByOwnCaption(row)) renamed.add(row);
      }
      if ('checked' in d && v.setChecked) v.setChecked(d.checked);
      if ('visible' in d) v.setVisible(d.visible);
      if ('enabled' in d) enabling = true;
      if ('hint' in d) v.setHint(d.hint);
      if ('fontColor' in d) v.setColour(d.fontColor);
      if ('glyph' in d && v.setGlyph) v.setGlyph(d.glyph);
      if ('left' in d) v.moveTo(d.left, d.top);
    }
    for (const [row, d] of reply.menu) Object.assign(this.menu[row], d);
    if (reply.page !== undefined && reply.page !== this.page) {
      this.page = reply.page;
      this.rows[this.row('tab_TypeofPay')].showPage(reply.page);
      this.layout.pageShown();
    } else if (this.firstApply !== false) {
      this.layout.pageShown();
    }
    if (reply.helpContext !== undefined) this.helpContext = reply.helpContext;
    for (const row of renamed) this.rename(row);
    if (renamed.size) this.refit();
    if (this.firstApply !== false) this.announcer.settle();
    else if (reply.controls.some(([row, d]) => 'text' in d && this.announcer.rows.has(row))) this.announcer.changed();
    if (enabling || this.firstApply !== false) this.showEnabled();
    this.firstApply = false;
  }

  // Amount labels follow the width of the captions that name them.
  refit() {
    for (const v of this.rows) {
      if (!v || !v.limitOf) continue;
      v.limit = v.limitOf();
      v.fit();
    }
  }

  showEnabled() {
    this.rows.forEach((v, row) => {
      if (v) v.setEnabled(this.enabledAsShown(row));
    });
  }
}

export { Control };
