// The page's two layouts of the same controls: the 1996 window, where the screen has room for
// it and a mouse works it; and one column for a narrow screen, a desktop zoomed past the
// window's width, or a touch screen. The column is drawn from the design table: each
// container's controls in lines by their places in the window (a caption beside its field,
// an amount beside its button), the containers in reading order, the entry panels and boxes
// as sheets over the page. Nothing moves in the window's state: the same controls take the
// same events.

// The containers of the window in the order they are read in the column.
const ReadingOrder = ['gbx_YearMonthExempt', 'gbx_MaritalStatus', 'tab_TypeofPay', 'gbx_Entitlements',
  'gbx_Deductions', 'pnl_ofPays', 'pnl_ofButtons'];

// Two controls are on one line when their boxes overlap by more than this, in pixels.
const LineOverlap = 3;

export class Layout {
  constructor(form) {
    this.form = form;
    this.root = document.documentElement;
    this.stage = form.client.closest('main') ?? form.client.parentElement;
    this.narrow = false;
    // The window's own width as drawn (the wide layout is never scaled against a zoom).
    this.wideWidth = this.stage.offsetWidth;
    this.coarse = window.matchMedia('(pointer: coarse)');
    this.notebook = form.view('tab_TypeofPay');
    this.notebookRow = this.notebook?.row ?? -1;
    this.lines = [];
    const d = form.design.controls;
    const nb = this.notebookRow >= 0 ? d[this.notebookRow] : null;
    // The controls that the window lays over the notebook's pages read with the page shown.
    this.onPages = nb ? d.map((s, row) => row).filter((row) => {
      const s = d[row];
      if (s.parent !== -1 || row === this.notebookRow || !form.rows[row]) return false;
      if (s.kind === 'Panel' || s.kind === 'GroupBox') return false;
      return s.left >= nb.left && s.top >= nb.top && s.left < nb.left + nb.width && s.top < nb.top + nb.height;
    }) : [];
    this.pageArea = document.createElement('div');
    this.pageArea.className = 'narrowpage';
    window.addEventListener('resize', () => this.update());
    this.coarse.addEventListener?.('change', () => this.update());
    this.update();
  }

  // Which layout the screen asks for now; the column is laid anew when it changes.
  update() {
    const narrow = this.coarse.matches || this.root.clientWidth < this.wideWidth;
    if (narrow === this.narrow) return;
    this.narrow = narrow;
    this.root.classList.toggle('narrow', narrow);
    for (const v of this.form.rows) if (v && v.setNative) v.setNative(narrow);
    this.arrange();
  }

  // The notebook shows another page: the column takes that page's controls.
  pageShown() {
    if (this.narrow) this.arrange();
  }

  // Every control back in its container in the table's order, then (narrow) in lines.
  arrange() {
    const focused = document.activeElement;
    for (const line of this.lines) line.remove();
    this.lines = [];
    this.pageArea.remove();
    const rows = this.form.rows;
    rows.forEach((v) => {
      if (v && v.home) v.home.append(v.el);
    });
    if (this.narrow) this.column();
    if (focused && focused !== document.activeElement && focused.isConnected) focused.focus({ preventScroll: true });
  }

  column() {
    const d = this.form.design.controls;
    const rows = this.form.rows;
    // Each control's container as built, to put it back.
    rows.forEach((v) => {
      if (v && !v.home) v.home = v.el.parentElement;
    });
    // The containers in reading order, for the eye and for a screen reader alike.
    for (const name of ReadingOrder) {
      const v = this.form.view(name);
      if (v) this.form.client.append(v.el);
    }
    const byParent = new Map();
    d.forEach((s, row) => {
      if (!rows[row] || s.parent < 0 || d[s.parent].kind === 'Notebook') return;
      const list = byParent.get(s.parent) ?? [];
      list.push(row);
      byParent.set(s.parent, list);
    });
    for (const [parent, list] of byParent) this.inLines(rows[parent].contents, list, (row) => d[row]);
    if (this.notebook) {
      const page = this.form.page;
      this.notebook.el.append(this.pageArea);
      const nb = d[this.notebookRow];
      const onPage = d.map((s, row) => row).filter((row) => rows[row] && d[row].parent === this.notebookRow && d[row].page === page);
      // The page's controls and those laid over it, in one reading order, by where the window shows them.
      const place = (row) => {
        const s = d[row];
        if (s.parent === this.notebookRow) return { left: s.left + 5, top: s.top + 45, width: s.width, height: s.height };
        const v = rows[row];
        return { left: v.left - nb.left, top: v.top - nb.top, width: s.width, height: s.height };
      };
      this.inLines(this.pageArea, [...onPage, ...this.onPages], place);
    }
  }

  // Puts the controls into lines of the container: a line holds the controls whose boxes
  // overlap in height, left to right.
  inLines(container, list, place) {
    const sorted = list.map((row) => ({ row, box: place(row) })).sort((a, b) => a.box.top - b.box.top || a.box.left - b.box.left);
    let line = null;
    let bottom = -Infinity;
    for (const { row, box } of sorted) {
      if (!line || box.top >= bottom - LineOverlap) {
        if (line) this.finish(line);
        line = { rows: [] };
        bottom = -Infinity;
      }
      line.rows.push({ row, left: box.left });
      bottom = Math.max(bottom, box.top + box.height);
      line.container = container;
    }
    if (line) this.finish(line);
  }

  // A line of controls, left to right; a control and the caption naming it ("[72] Points/year",
  // "Basic Pay $1959.60") stay together when the line wraps.
  finish(line) {
    const d = this.form.design.controls;
    const e = document.createElement('div');
    e.className = 'line';
    line.rows.sort((a, b) => a.left - b.left);
    const inLine = new Set(line.rows.map((r) => r.row));
    const partner = new Map();
    for (const { row } of line.rows) {
      const label = d[row].label;
      if (label !== undefined && inLine.has(label) && !partner.has(label) && !partner.has(row)) {
        partner.set(row, label);
        partner.set(label, row);
      }
    }
    const placed = new Set();
    for (const { row } of line.rows) {
      if (placed.has(row)) continue;
      placed.add(row);
      const el = this.form.rows[row].el;
      if (!partner.has(row)) {
        e.append(el);
        continue;
      }
      const pair = document.createElement('div');
      pair.className = 'pair';
      pair.append(el, this.form.rows[partner.get(row)].el);
      placed.add(partner.get(row));
      e.append(pair);
    }
    line.container.append(e);
    this.lines.push(e);
  }
}
