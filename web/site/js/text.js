// Captions: access letters ("E&xit" shows "Exit" with the x underlined), text widths in the
// window's fonts, and the smaller font that shows an amount whole in its place.

// The caption without its access-letter marks ("&&" is one "&").
export function plainCaption(caption) {
  let out = '';
  for (let i = 0; i < caption.length; ++i) {
    if (caption[i] === '&' && i + 1 < caption.length) ++i;
    out += caption[i];
  }
  return out;
}

// The access letter of a caption, lower case; '' for none.
export function accessLetter(caption) {
  for (let i = 0; i + 1 < caption.length; ++i) {
    if (caption[i] !== '&') continue;
    if (caption[i + 1] === '&') {
      ++i;
      continue;
    }
    return caption[i + 1].toLowerCase();
  }
  return '';
}

// Fills element with the caption, its access letter underlined (text nodes only).
export function setCaption(element, caption, showAccessLetter = true) {
  element.textContent = '';
  if (!showAccessLetter) {
    element.textContent = caption;
    return;
  }
  let plain = '';
  for (let i = 0; i < caption.length; ++i) {
    if (caption[i] === '&' && i + 1 < caption.length) {
      ++i;
      if (caption[i] !== '&') {
        if (plain) element.append(plain);
        plain = '';
        const u = document.createElement('u');
        u.textContent = caption[i];
        element.append(u);
        continue;
      }
    }
    plain += caption[i];
  }
  if (plain) element.append(plain);
}

const canvas = document.createElement('canvas');
const context = canvas.getContext('2d');
const widths = new Map();

// The CSS font of a control: face, pixels, weight.
export function cssFont(face, pixels, bold) {
  const family = face === 'CourierNew' ? '"Liberation Mono"' : '"Liberation Sans"';
  return `${bold ? 'bold ' : ''}${pixels}px ${family}`;
}

// The width of a text in a font, in whole pixels as the window lays text out (its hinted
// advances come out at or just under the exact width).
export function textWidth(text, font) {
  const key = font + '\u0000' + text;
  let w = widths.get(key);
  if (w === undefined) {
    context.font = font;
    w = Math.floor(context.measureText(text).width);
    widths.set(key, w);
  }
  return w;
}

// The largest font size (from pixels down to 6) at which text fits in room.
export function wholeTextPixels(text, face, pixels, bold, room) {
  let p = pixels;
  while (p > 6 && textWidth(text, cssFont(face, p, bold)) > room) --p;
  return p;
}
