// The points of the round characters (and the bowl of a), laid on smooth curves: ellipses and arcs of them,
// joined where their tangents agree, with the dots spread evenly along the way. Prints
// the C++ arrays that catalogue/stroke_geometry.cpp holds for them (paste them over the
// old ones, then run the catalogue tests: the stroke checker must stay quiet).
// Point counts, directions, starts and shared points are those the checker asks for.
// Usage: node round-strokes.mjs
const TAU = 2 * Math.PI;
const rad = (deg) => (deg * Math.PI) / 180;

// A piece of curve: p(t) for t in [0, 1], walked in drawing order.
function ellipseArc(cx, cy, a, b, fromDeg, toDeg) {
  const t0 = rad(fromDeg), t1 = rad(toDeg);
  return (t) => {
    const u = t0 + (t1 - t0) * t;
    return [cx + a * Math.cos(u), cy + b * Math.sin(u)];
  };
}
const line = (p, q) => (t) => [p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t];

// Points at even steps of the angle of an ellipse: closer together where it bends most
// (the top and bottom of a tall one), so that the curve through them follows it there.
function byAngle(cx, cy, a, b, fromDeg, intervals, turnDeg = 360) {
  const out = [];
  for (let k = 0; k <= intervals; k++) out.push(ellipseArc(cx, cy, a, b, fromDeg, fromDeg + turnDeg)(k / intervals));
  return out;
}

// Points spread evenly by length along pieces laid end to end: `intervals` gaps, and
// optionally starting `offset` (a fraction of the whole length) along the way, wrapping
// round (for a closed curve whose dots must fall on chosen places).
function spread(pieces, intervals, offset = 0) {
  const steps = 4000;
  const samples = [];
  let length = 0, prev = null;
  for (const piece of pieces)
    for (let i = 0; i <= steps; i++) {
      const p = piece(i / steps);
      if (prev) length += Math.hypot(p[0] - prev[0], p[1] - prev[1]);
      samples.push([length, p]);
      prev = p;
    }
  const at = (s) => {
    if (offset !== 0) s = ((s % length) + length) % length;
    s = Math.min(Math.max(s, 0), length);
    let lo = 0, hi = samples.length - 1;
    while (hi - lo > 1) {
      const mid = (lo + hi) >> 1;
      if (samples[mid][0] <= s) lo = mid; else hi = mid;
    }
    const [sa, pa] = samples[lo], [sb, pb] = samples[hi];
    const f = sb > sa ? (s - sa) / (sb - sa) : 0;
    return [pa[0] + (pb[0] - pa[0]) * f, pa[1] + (pb[1] - pa[1]) * f];
  };
  const out = [];
  for (let k = 0; k <= intervals; k++) out.push(at(offset * length + (k * length) / intervals));
  return out;
}

const round3 = (v) => Math.round(v * 1000) / 1000 + 0;  // + 0: no "-0"
const snap = (pts) => pts.map(([x, y]) => [round3(x), round3(y)]);
function closeLoop(pts) {  // the last dot is the first one again, exactly
  pts[pts.length - 1] = [...pts[0]];
  return pts;
}

const strokes = {
  // O: an upright ellipse from its top; dots at the top, left, bottom and right.
  capO_0: closeLoop(snap(spread([ellipseArc(0, 1.13, 2.16, 2.45, 90, 450)], 12))),
  // C: the same ellipse's arc, open on the right.
  capC_0: snap(spread([ellipseArc(0.1, 1.12, 1.85, 2.37, 35, 325)], 10)),
  // G: the arc down round the bottom and up to the middle of the right side, then the bar.
  capG_0: snap(spread([ellipseArc(0, 1.06, 2.0, 2.36, 35, 360)], 11)),
  capG_1: [[0.6, 1.06], [2, 1.06]],
  // Q: the O's ellipse with its tail.
  capQ_0: closeLoop(snap(spread([ellipseArc(-0.07, 1.155, 2.15, 2.425, 90, 450)], 17))),
  capQ_1: [[0.48, 0.05], [1.06, -0.53], [1.64, -1.1], [2.23, -1.68]],
  // S: the upper ellipse anticlockwise from its upper right to its foot, where the lower
  // ellipse takes over clockwise: both run level there, so the spine has no corner.
  capS_0: snap(spread([ellipseArc(0, 2.28, 1.45, 1.1, 45, 270), ellipseArc(0, -0.03, 1.6, 1.21, 90, -140)], 12)),
  // a: the bowl on an ellipse whose ends lie on the stem's side.
  low_a_0: snap(spread([ellipseArc(0.249, 1.09, 1.639, 1.47, 41.8, 318.2)], 8)),
  low_c_0: snap(spread([ellipseArc(0.05, 1.1, 1.35, 1.64, 35, 325)], 7)),
  low_o_0: closeLoop(snap(spread([ellipseArc(0, 1.135, 1.53, 1.615, 90, 450)], 11))),
  low_s_0: snap(spread([ellipseArc(0, 1.96, 1.12, 0.78, 45, 270), ellipseArc(0, 0.32, 1.3, 0.86, 90, -140)], 11)),
  // 6: down a tall arc to the left side of the loop, which it meets upright, then round
  // the loop and back to that point (dot 5).
  num6_0: (() => {
    const stem = snap(spread([ellipseArc(0.598, 0.17, 1.748, 2.92, 60.8, 180)], 5));
    const loop = snap(spread([ellipseArc(0.05, 0.17, 1.2, 1.2, 180, 540)], 8));
    loop[0] = stem[5];
    loop[8] = stem[5];
    return [...stem, ...loop.slice(1)];
  })(),
  // 8: two stacked circles touching at the waist; each stroke is half of one and half of
  // the other. The lowest dot is the bottom of the lower circle.
  num8_0: snap(spread([ellipseArc(0, 2.175, 0.925, 0.925, 90, 270), ellipseArc(0, 0.07, 1.18, 1.18, 90, -90)], 7)),
  num8_1: snap(spread([ellipseArc(0, 0.07, 1.18, 1.18, -90, -270), ellipseArc(0, 2.175, 0.925, 0.925, -90, 90)], 7)),
  // 9: a loop from its upper right, then down: back along the loop's right side and on
  // straight down.
  num9_0: closeLoop(snap(spread([ellipseArc(0, 1.93, 1.13, 1.13, 40, 400)], 9))),
  num9_1: snap(spread([ellipseArc(0, 1.93, 1.13, 1.13, 40, 0), line([1.13, 1.93], [1.13, -1.05])], 5)),
  // The 0 of 10: a tall ellipse, its dots at even steps of angle from 72 degrees, so the
  // ninth falls on the rightmost point.
  num10_2: closeLoop(snap(byAngle(1.82, 1.065, 1.33, 2.115, 72, 10))),
};

const num = (v) => (Number.isInteger(v) ? String(v) : `${v}f`);
for (const [name, pts] of Object.entries(strokes)) {
  const cells = pts.map(([x, y]) => `{${num(x)}, ${num(y)}, 10}`);
  const rows = [];
  for (let i = 0; i < cells.length; i += 4) rows.push('    ' + cells.slice(i, i + 4).join(', '));
  console.log(`constexpr Vec3 ${name}[] = {\n${rows.join(',\n')}};`);
}
