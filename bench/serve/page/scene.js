// The page's compositing of a frame's scene: the same integer steps as the server's
// (bench/serve/scene_compositor.cpp), so that its result is the server's to the bit and the
// server needs to send only where its own drawing differs from it (docs/web.md).
'use strict';

const NO_MASK = 0xffff;
const WEIGHT_BITS = 7;
const WEIGHT_MASK = (1 << WEIGHT_BITS) - 1;

// The scene's bytes: per gauge its clip, its ops and where its bytes lie (to tell a gauge
// that changed from one that did not).
function decodeScene(bytes) {
  const data = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let at = 0;
  const u16 = () => { const v = data.getUint16(at, true); at += 2; return v; };
  const i16 = () => { const v = data.getInt16(at, true); at += 2; return v; };
  const i32 = () => { const v = data.getInt32(at, true); at += 4; return v; };
  const box = () => ({ x: i16(), y: i16(), width: u16(), height: u16() });
  const affine = () => ({ xx: i32(), xy: i32(), x0: i32(), yx: i32(), yy: i32(), y0: i32() });
  const scene = { width: u16(), height: u16(), gauges: [] };
  for (let g = u16(); g > 0; --g) {
    const from = at;
    const gauge = { clip: box(), ops: [] };
    for (let n = u16(); n > 0; --n) {
      const opFrom = at;
      const op = { source: u16(), mask: u16(), limit: box(), toSource: affine(), toMask: null };
      if (op.mask !== NO_MASK) op.toMask = affine();
      op.bytes = bytes.subarray(opFrom, at);
      gauge.ops.push(op);
    }
    gauge.bytes = bytes.subarray(from, at);
    scene.gauges.push(gauge);
  }
  if (at !== bytes.length) throw new Error('a scene with bytes after its end');
  return scene;
}

function intersection(a, b) {
  const left = Math.max(a.x, b.x), top = Math.max(a.y, b.y);
  const right = Math.min(a.x + a.width, b.x + b.width);
  const bottom = Math.min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return null;
  return { x: left, y: top, width: right - left, height: bottom - top };
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// a * b / 255, rounded as the server rounds it.
function times(a, b) {
  const t = a * b + 0x80;
  return ((t >> 8) + t) >> 8;
}

// Where the sample point of device pixel (x, y)'s centre lies, one coordinate, as a 32-bit
// integer: the whole part of the product exactly, its half-pixel part rounded down.
function start(a, b, c, x, y) {
  return (a * x + b * y + c + Math.floor((a * 0x8000 + b * 0x8000 + 0x8000) / 65536) - 0x8000) | 0;
}

// A picture's pixel, clear outside it.
function pixelAt(p, x, y) {
  return x >= 0 && y >= 0 && x < p.width && y < p.height ? p.pixels[y * p.width + x] : 0;
}

// The pixels k = 0 .. count - 1 of a row whose sample point, start + k * step, can touch a
// picture `size` pixels long (its 2 x 2 neighbourhood overlaps it), widened by one on each
// side: every other pixel of the row samples nothing but clear pixels.
function reach(start, step, size, range) {
  const low = -65536, high = size * 65536;  // the sample's whole part in -1 .. size - 1
  if (step === 0) {
    if (start < low || start >= high) range[1] = range[0];
    return;
  }
  let from = (low - start) / step, to = (high - start) / step;
  if (from > to) [from, to] = [to, from];
  range[0] = Math.max(range[0], Math.floor(from) - 1);
  range[1] = Math.min(range[1], Math.ceil(to) + 1);
}

function drawOp(op, box, width, out, pictures) {
  const source = pictures[op.source];
  const mask = op.mask === NO_MASK ? null : pictures[op.mask];
  if (!source || (op.mask !== NO_MASK && !mask)) throw new Error('a picture the page lacks');
  const s = op.toSource, m = op.toMask;
  const sw = source.width, sh = source.height;
  const range = [0, 0];
  for (let y = box.y; y < box.y + box.height; ++y) {
    const sx0 = start(s.xx, s.xy, s.x0, box.x, y), sy0 = start(s.yx, s.yy, s.y0, box.x, y);
    range[0] = 0;
    range[1] = box.width;
    reach(sx0, s.xx, sw, range);
    reach(sy0, s.yx, sh, range);
    if (range[0] >= range[1]) continue;
    const first = range[0];
    let sx = (sx0 + first * s.xx) | 0, sy = (sy0 + first * s.yx) | 0;
    let mx = 0, my = 0;
    if (mask) {
      mx = (start(m.xx, m.xy, m.x0, box.x, y) + first * m.xx) | 0;
      my = (start(m.yx, m.yy, m.y0, box.x, y) + first * m.yx) | 0;
    }
    let at = y * width + box.x + first;
    for (let x = first; x < range[1]; ++x, ++at) {
      const x1 = sx >> 16, y1 = sy >> 16;
      const tl = pixelAt(source, x1, y1), tr = pixelAt(source, x1 + 1, y1);
      const bl = pixelAt(source, x1, y1 + 1), br = pixelAt(source, x1 + 1, y1 + 1);
      let a, r, g, b;
      if (tl === tr && tl === bl && tl === br) {
        // Four equal neighbours mix to themselves, whatever the weights.
        a = tl >>> 24;
        r = (tl >>> 16) & 255;
        g = (tl >>> 8) & 255;
        b = tl & 255;
      } else {
        const dx = ((sx >> (16 - WEIGHT_BITS)) & WEIGHT_MASK) << (8 - WEIGHT_BITS);
        const dy = ((sy >> (16 - WEIGHT_BITS)) & WEIGHT_MASK) << (8 - WEIGHT_BITS);
        const wbr = dx * dy, wtr = (dx << 8) - wbr, wbl = (dy << 8) - wbr;
        const wtl = 65536 - (dx << 8) - (dy << 8) + wbr;
        a = ((tl >>> 24) * wtl + (tr >>> 24) * wtr + (bl >>> 24) * wbl + (br >>> 24) * wbr) >>> 16;
        r = (((tl >>> 16) & 255) * wtl + ((tr >>> 16) & 255) * wtr + ((bl >>> 16) & 255) * wbl +
             ((br >>> 16) & 255) * wbr) >>> 16;
        g = (((tl >>> 8) & 255) * wtl + ((tr >>> 8) & 255) * wtr + ((bl >>> 8) & 255) * wbl +
             ((br >>> 8) & 255) * wbr) >>> 16;
        b = ((tl & 255) * wtl + (tr & 255) * wtr + (bl & 255) * wbl + (br & 255) * wbr) >>> 16;
      }
      sx = (sx + s.xx) | 0;
      sy = (sy + s.yx) | 0;
      if (mask) {
        if ((a | r | g | b) !== 0) {
          const alpha = sampleAlpha(mask, mx, my);
          a = times(a, alpha);
          r = times(r, alpha);
          g = times(g, alpha);
          b = times(b, alpha);
        }
        mx = (mx + m.xx) | 0;
        my = (my + m.yx) | 0;
      }
      if ((a | r | g | b) === 0) continue;
      if (a === 255) {
        out[at] = (r << 16) | (g << 8) | b;
        continue;
      }
      const keep = 255 - a, d = out[at];
      out[at] = ((r + times((d >>> 16) & 255, keep)) << 16) |
                ((g + times((d >>> 8) & 255, keep)) << 8) | (b + times(d & 255, keep));
    }
  }
}

function sampleAlpha(p, x, y) {
  const x1 = x >> 16, y1 = y >> 16;
  const dx = ((x >> (16 - WEIGHT_BITS)) & WEIGHT_MASK) << (8 - WEIGHT_BITS);
  const dy = ((y >> (16 - WEIGHT_BITS)) & WEIGHT_MASK) << (8 - WEIGHT_BITS);
  const wbr = dx * dy, wtr = (dx << 8) - wbr, wbl = (dy << 8) - wbr;
  const wtl = 65536 - (dx << 8) - (dy << 8) + wbr;
  const tl = pixelAt(p, x1, y1), tr = pixelAt(p, x1 + 1, y1);
  const bl = pixelAt(p, x1, y1 + 1), br = pixelAt(p, x1 + 1, y1 + 1);
  return (tl * wtl + tr * wtr + bl * wbl + br * wbr) >>> 16;
}

// Composites every gauge's part inside `box`, from black, into `out` (0x00RRGGBB).
function compositeBox(scene, box, out, pictures) {
  const inside = intersection(box, { x: 0, y: 0, width: scene.width, height: scene.height });
  if (!inside) return;
  for (let y = inside.y; y < inside.y + inside.height; ++y) {
    out.fill(0, y * scene.width + inside.x, y * scene.width + inside.x + inside.width);
  }
  for (const gauge of scene.gauges) {
    for (const op of gauge.ops) {
      const clipped = intersection(op.limit, gauge.clip);
      const part = clipped && intersection(clipped, inside);
      if (part) drawOp(op, part, scene.width, out, pictures);
    }
  }
}

// The boxes that differ between two versions of a gauge: where the ops that changed lie,
// before and after (the whole clip when the gauge changed in more than its ops' places),
// boxes that overlap taken together.
function changedBoxes(gauge, old) {
  const boxes = [];
  const c = gauge.clip, o = old.clip;
  if (c.x !== o.x || c.y !== o.y || c.width !== o.width || c.height !== o.height ||
      gauge.ops.length !== old.ops.length) {
    boxes.push(c, o);
  } else {
    gauge.ops.forEach((op, i) => {
      if (sameBytes(op.bytes, old.ops[i].bytes)) return;
      for (const limit of [op.limit, old.ops[i].limit]) {
        const inside = intersection(limit, c);
        if (inside) boxes.push(inside);
      }
    });
  }
  return merged(boxes);
}

function merged(boxes) {
  const out = [];
  for (let box of boxes) {
    for (let i = 0; i < out.length;) {
      if (intersection(out[i], box)) {
        const left = Math.min(box.x, out[i].x), top = Math.min(box.y, out[i].y);
        const right = Math.max(box.x + box.width, out[i].x + out[i].width);
        const bottom = Math.max(box.y + box.height, out[i].y + out[i].height);
        box = { x: left, y: top, width: right - left, height: bottom - top };
        out.splice(i, 1);
        i = 0;
      } else {
        ++i;
      }
    }
    out.push(box);
  }
  return out;
}

// Composites what differs from `before` (everything when the two differ in size or
// gauges) and returns the boxes composited afresh.
function compositeScene(scene, before, out, pictures) {
  if (!before || before.width !== scene.width || before.height !== scene.height ||
      before.gauges.length !== scene.gauges.length) {
    out.fill(0);
    const all = { x: 0, y: 0, width: scene.width, height: scene.height };
    compositeBox(scene, all, out, pictures);
    return [all];
  }
  let boxes = [];
  scene.gauges.forEach((gauge, g) => {
    if (!sameBytes(gauge.bytes, before.gauges[g].bytes)) {
      boxes = boxes.concat(changedBoxes(gauge, before.gauges[g]));
    }
  });
  boxes = merged(boxes);
  for (const box of boxes) compositeBox(scene, box, out, pictures);
  return boxes;
}
