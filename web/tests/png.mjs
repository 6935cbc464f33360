// A PNG's pixels, for the screenshots the tests look at (web/png.mjs, which the site
// build uses too), and what the tests read off them.
export { decodePng } from '../png.mjs';

// How many colours (5 bits a channel) each quarter of the rectangle [x0, y0, x1, y1) has,
// top left, top right, bottom left, bottom right.
export function quarterColours({ width, rgba }, [x0, y0, x1, y1]) {
  const [mx, my] = [Math.floor((x0 + x1) / 2), Math.floor((y0 + y1) / 2)];
  return [[x0, y0, mx, my], [mx, y0, x1, my], [x0, my, mx, y1], [mx, my, x1, y1]].map(([ax, ay, bx, by]) => {
    const seen = new Set();
    for (let y = ay; y < by; y += 3)
      for (let x = ax; x < bx; x += 3) {
        const i = (y * width + x) * 4;
        seen.add((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | rgba[i + 2] >> 3);
      }
    return seen.size;
  });
}

// The mean colour [r, g, b] of each cell of a `cols` x `rows` grid over the rectangle
// [x0, y0, x1, y1), row by row from the top left.
export function cellMeans({ width, rgba }, [x0, y0, x1, y1], cols, rows) {
  const out = [];
  for (let cy = 0; cy < rows; ++cy)
    for (let cx = 0; cx < cols; ++cx) {
      const [ax, bx] = [x0 + Math.floor((x1 - x0) * cx / cols), x0 + Math.floor((x1 - x0) * (cx + 1) / cols)];
      const [ay, by] = [y0 + Math.floor((y1 - y0) * cy / rows), y0 + Math.floor((y1 - y0) * (cy + 1) / rows)];
      const sum = [0, 0, 0];
      let n = 0;
      for (let y = ay; y < by; y += 2)
        for (let x = ax; x < bx; x += 2, ++n) {
          const i = (y * width + x) * 4;
          sum[0] += rgba[i];
          sum[1] += rgba[i + 1];
          sum[2] += rgba[i + 2];
        }
      out.push(sum.map((v) => v / Math.max(n, 1)));
    }
  return out;
}
