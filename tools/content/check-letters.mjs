// Every stroke point must land on an opaque pixel of both pictures of its character.
// Usage: node check-letters.mjs STROKES.json ASSETS_DIR   (exit 1 on a dot off its picture)
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

const [jsonPath, assets] = process.argv.slice(2);
const groups = { UPPER: 'upper', LOWER: 'lower', NUMBERS: 'numbers' };
let bad = 0, checked = 0;
for (const c of JSON.parse(fs.readFileSync(jsonPath, 'utf8'))) {
  const pts = c.strokes.flat().map(([x, y]) => [Math.round(x * 100 + 400), Math.round((5.1 - y) * 100)]);
  for (const kind of ['outline', 'colour']) {
    const png = path.join(assets, 'pictures', 'letters', groups[c.category], `${c.char}_${kind}.png`);
    const fmt = pts.map(([x, y]) => `%[fx:p{${x},${y}}.a]`).join(' ');
    const alphas = execFileSync('/usr/bin/convert', [png, '-format', fmt, 'info:'], { encoding: 'utf8' }).trim().split(/\s+/).map(Number);
    alphas.forEach((a, i) => {
      checked++;
      if (!(a > 0.99)) { bad++; console.log(`off the picture: ${c.char} ${kind} point ${i} alpha ${a}`); }
    });
  }
}
console.log(`letters: ${checked} dots checked, ${bad} off their picture`);
process.exit(bad ? 1 : 0);
