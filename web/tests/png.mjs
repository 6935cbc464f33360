// A PNG's pixels, for the screenshots the tests look at: 8-bit RGB or RGBA, not interlaced
// (what the browsers' screenshots are). { width, height, rgba: Uint8Array }.
import zlib from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error(`a PNG of a kind not read here (depth ${depth}, colour ${colour})`);
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up[i];
      const c = i >= channels ? up[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 0xff;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0, j = 0; i < rows.length; i += channels, j += 4) {
    rgba[j] = rows[i];
    rgba[j + 1] = rows[i + 1];
    rgba[j + 2] = rows[i + 2];
    rgba[j + 3] = channels === 4 ? rows[i + 3] : 255;
  }
  return { width, height, rgba };
}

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
