// Loudness of a clip as a listener hears it: ITU-R BS.1770 integrated loudness in LUFS
// (K-weighted at 48 kHz, 400 ms blocks every 100 ms, absolute gate -70 LUFS, relative
// gate 10 LU under the mean). A clip shorter than one block counts as one block.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

function biquad(s, b, a) {
  const y = new Float64Array(s.length);
  let x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (let n = 0; n < s.length; n++) {
    const v = b[0] * s[n] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
    x2 = x1; x1 = s[n]; y2 = y1; y1 = v; y[n] = v;
  }
  return y;
}

export function integratedLoudness(samples48k) {
  const k = biquad(biquad(samples48k, [1.53512485958697, -2.69169618940638, 1.19839281085285],
    [1, -1.69065929318241, 0.73248077421585]), [1, -2, 1], [1, -1.99004745483398, 0.99007225036621]);
  const block = 19200, hop = 4800;
  const powers = [];
  if (k.length <= block) {
    powers.push(k.reduce((s, v) => s + v * v, 0) / Math.max(1, k.length));
  } else {
    for (let start = 0; start + block <= k.length; start += hop) {
      let s = 0;
      for (let n = start; n < start + block; n++) s += k[n] * k[n];
      powers.push(s / block);
    }
  }
  const lufs = (p) => -0.691 + 10 * Math.log10(p);
  const mean = (ps) => ps.reduce((s, v) => s + v, 0) / ps.length;
  const loud = powers.filter((p) => lufs(p) > -70);
  if (!loud.length) return -Infinity;
  const relative = lufs(mean(loud)) - 10;
  return lufs(mean(loud.filter((p) => lufs(p) > relative)));
}

export async function clipLoudness(file) {
  const { stdout } = await run('sox', [file, '-t', 'f32', '-r', '48000', '-c', '1', '-'],
    { encoding: 'buffer', maxBuffer: 1 << 28 });
  return integratedLoudness(new Float32Array(stdout.buffer, stdout.byteOffset, stdout.length / 4));
}
