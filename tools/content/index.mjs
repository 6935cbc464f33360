// Writes assets/index.tsv: one line per picture, sound, music clip and font, with the
// sizes and lengths the headless platform needs without decoding anything.
// Usage: node index.mjs ASSETS_DIR
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

const assets = process.argv[2];
const files = [];
(function walk(dir) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) walk(p); else files.push(path.relative(assets, p));
  }
})(assets);
files.sort();

function pngSize(file) {
  const b = fs.readFileSync(file);
  if (b.toString('latin1', 1, 4) !== 'PNG' || b.toString('latin1', 12, 16) !== 'IHDR') {
    throw new Error(`${file}: not a PNG`);
  }
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

const rows = [];
const clips = files.filter((f) => /\.(ogg|wav)$/.test(f));
const lengths = new Map();
if (clips.length) {
  const out = execFileSync('soxi', ['-D', ...clips], { cwd: assets, encoding: 'utf8', maxBuffer: 1 << 24 });
  out.trim().split('\n').forEach((s, i) => lengths.set(clips[i], Number(s)));
}
for (const f of files) {
  const ext = path.extname(f);
  const name = path.basename(f, ext);
  if (ext === '.png') {
    const [w, h] = pngSize(path.join(assets, f));
    rows.push(['picture', f, name, w, h, 0]);
  } else if (ext === '.ogg' || ext === '.wav') {
    const kind = f.startsWith('music/') ? 'music' : 'sound';
    rows.push([kind, f, name, 0, 0, lengths.get(f).toFixed(6)]);
  } else if (ext === '.ttf') {
    rows.push(['font', f, name, 0, 0, 0]);
  } else if (ext === '.tsv' && f.startsWith('data/')) {
    rows.push(['data', f, name, 0, 0, 0]);
  }
}
const header = '# kind\tpath\tname\twidth\theight\tseconds';
fs.writeFileSync(path.join(assets, 'index.tsv'), [header, ...rows.map((r) => r.join('\t'))].join('\n') + '\n');
console.log(`index: ${rows.length} assets`);
