// Letter pictures drawn from the tracing geometry itself, so every dot lies on its picture.
// Input: JSON array of {"char","category","index","strokes":[[[x,y,z],...],...]}.
// Output: SVG sources and a rsvg-convert job list (see pictures.mjs).
// Frame: 800 x 800 px, 100 px per world unit, picture centre at world (0, 1.1), y up.
// Usage: node letters.mjs STROKES.json ASSETS_DIR WORK_DIR
import fs from 'node:fs';
import path from 'node:path';

const [jsonPath, assets, work] = process.argv.slice(2);
const chars = JSON.parse(fs.readFileSync(jsonPath, 'utf8'));

export const SIZE = 800;
const PX = 100;
const CX = 0, CY = 1.1;
const CORE = 66;   // px: the traced track
const EDGE = 9;    // px: dark rim on each side

const groups = { UPPER: 'upper', LOWER: 'lower', NUMBERS: 'numbers' };
const bright = ['#e53935', '#fb8c00', '#f4b400', '#43a047', '#00acc1', '#1e88e5', '#5e35b1', '#d81b60'];
const deep = ['#8e1b18', '#a65300', '#7a5a00', '#1f5e22', '#006874', '#0d4f94', '#311b7a', '#880e3d'];

const toPx = ([x, y]) => [(x - CX) * PX + SIZE / 2, (CY - y) * PX + SIZE / 2];
const same = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]) < 0.5;
const f = (v) => v.toFixed(1);
const unit = ([x, y]) => { const l = Math.hypot(x, y) || 1; return [x / l, y / l]; };

// A smooth curve through every point, in cubic Bezier pieces.
// A stroke whose ends meet is closed, so its start has no kink; a stroke that carries on
// from another one in the same direction (the two halves of 8) takes its neighbour's
// points as the tangents at that end, so the join has none either.
function strokePath(points, before = null, after = null) {
  const p = [];
  for (const q of points.map(toPx)) if (!p.length || !same(p[p.length - 1], q)) p.push(q);
  if (p.length === 1) return { dot: p[0] };
  const closed = p.length > 2 && same(p[0], points.map(toPx)[points.length - 1]) && same(p[0], p[p.length - 1]);
  const pts = closed ? p.slice(0, -1) : p;
  const n = pts.length;
  const outside = (i) => (i < 0 && before ? toPx(before) : i >= n && after ? toPx(after) : null);
  const at = (i) => closed ? pts[(i + n) % n] : outside(i) || pts[Math.max(0, Math.min(n - 1, i))];
  const segs = closed ? n : n - 1;
  let d = `M${f(pts[0][0])} ${f(pts[0][1])}`;
  for (let i = 0; i < segs; i++) {
    const p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Catmull-Rom's tangents, with handles as long as a circular arc between them needs
    // (a third of the chord on a straight run, more as it bends): sparse dots round a
    // loop give a round loop, not a polygon with rounded corners.
    const t1 = unit([p2[0] - p0[0], p2[1] - p0[1]]), t2 = unit([p3[0] - p1[0], p3[1] - p1[1]]);
    const chord = Math.hypot(p2[0] - p1[0], p2[1] - p1[1]);
    const bend = Math.acos(Math.max(-1, Math.min(1, t1[0] * t2[0] + t1[1] * t2[1])));
    const handle = chord / (3 * Math.cos(bend / 4) ** 2);
    const c1 = [p1[0] + t1[0] * handle, p1[1] + t1[1] * handle];
    const c2 = [p2[0] - t2[0] * handle, p2[1] - t2[1] * handle];
    d += ` C${f(c1[0])} ${f(c1[1])} ${f(c2[0])} ${f(c2[1])} ${f(p2[0])} ${f(p2[1])}`;
  }
  return { d: closed ? d + ' Z' : d };
}

// Two strokes that make one loop between them, each starting where the other ends (the
// halves of 8): each takes the other's points as its tangents at both joins, so the loop
// has no corner there. Other strokes that meet keep their corners (M, W, Y, the stem of 9).
const eq = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]) < 1e-6;
function carriedOn(strokes, s) {
  const me = strokes[s];
  if (me.length < 2 || eq(me[0], me[me.length - 1])) return [null, null];
  const other = strokes.find((o, k) => k !== s && o.length > 1 && eq(o[0], me[me.length - 1]) && eq(o[o.length - 1], me[0]));
  return other ? [other[other.length - 2], other[1]] : [null, null];
}

function layer(shapes, width, colour, extra = '') {
  return shapes.map((s) => s.dot
    ? `<circle cx="${f(s.dot[0])}" cy="${f(s.dot[1])}" r="${width / 2}" fill="${colour}" ${extra}/>`
    : `<path d="${s.d}" fill="none" stroke="${colour}" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round" ${extra}/>`).join('');
}

function svg(body) {
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${SIZE} ${SIZE}" width="${SIZE}" height="${SIZE}">${body}</svg>`;
}

const jobs = [];
for (const c of chars) {
  const group = groups[c.category];
  if (!group) throw new Error(`unknown category ${c.category} for ${c.char}`);
  const shapes = c.strokes.map((points, s) => strokePath(points, ...carriedOn(c.strokes, s)));
  // Edges first, then the fills over all of them: overlapping strokes merge cleanly.
  const outline = svg(
    layer(shapes, CORE + 2 * EDGE, '#37474f') +
    layer(shapes, CORE, '#fbfcfd') +
    layer(shapes.filter((s) => !s.dot), 5, '#b0bec5', 'stroke-dasharray="14 14"'));
  const k = c.index % bright.length;
  const colour = svg(
    layer(shapes, CORE + 2 * EDGE, deep[k]) +
    layer(shapes, CORE, bright[k]) +
    `<g transform="translate(-9 -9)" opacity="0.35">${layer(shapes, 12, '#ffffff')}</g>`);
  for (const [kind, text] of [['outline', outline], ['colour', colour]]) {
    const name = `${c.char}_${kind}`;
    const src = path.join(work, 'svg', 'letters', group, `${name}.svg`);
    fs.mkdirSync(path.dirname(src), { recursive: true });
    fs.writeFileSync(src, text);
    jobs.push([src, SIZE, SIZE, path.join(assets, 'pictures', 'letters', group, `${name}.png`)].join('\t'));
  }
}
fs.mkdirSync(work, { recursive: true });
fs.writeFileSync(path.join(work, 'letters.jobs'), jobs.join('\n') + '\n');
console.log(`letters: ${chars.length} characters`);
