// Keeps, for each letter and voice, the first of its renderings (CANDIDATES/<voice>_<L>_<k>.ogg,
// k = 1, 2, … in order of preference) that a closed-set recogniser hears as that letter and
// not as one of the other 25; when none is, the first. The female one is also the capital
// card's clip of the memory match. Prints the letters that needed another rendering.
// Usage: node pick-letters.mjs CANDIDATES_DIR ASSETS_DIR
import fs from 'node:fs';
import path from 'node:path';
import { LETTERS, STEADY, letterToken, makeRecogniser, pool, requireTools } from './recognise.mjs';

const [dir, assets] = process.argv.slice(2);
await requireTools('pick-letters');
const recognise = await makeRecogniser(dir, 'letters', LETTERS.map(letterToken));
const sounds = path.join(assets, 'sounds');

const jobs = ['female', 'male'].flatMap((voice) => LETTERS.map((L) => ({ voice, L })));
const picks = await pool(jobs, async ({ voice, L }) => {
  const candidates = fs.readdirSync(dir).filter((f) => f.startsWith(`${voice}_${L}_`) && f.endsWith('.ogg')).sort();
  if (!candidates.length) throw new Error(`pick-letters: no rendering of ${voice} ${L}`);
  for (const c of candidates) {
    if (await recognise(path.join(dir, c), STEADY) === letterToken(L)) return { voice, L, file: c, heard: true };
  }
  return { voice, L, file: candidates[0], heard: false };
});

const notes = [];
for (const { voice, L, file, heard } of picks) {
  const targets = [`voices/letters_${voice}/${L}.ogg`, ...(voice === 'female' ? [`match/type1/${L}.ogg`] : [])];
  for (const t of targets) {
    fs.mkdirSync(path.dirname(path.join(sounds, t)), { recursive: true });
    fs.copyFileSync(path.join(dir, file), path.join(sounds, t));
  }
  const k = file.match(/_(\d+)\.ogg$/)[1];
  if (k !== '1' || !heard) notes.push(`${voice} ${L}: ${heard ? `rendering ${k}` : 'none heard right, kept 1'}`);
}
console.log(`pick-letters: ${picks.filter((p) => p.heard).length} of ${picks.length} letter clips heard right` +
  (notes.length ? `; ${notes.join(', ')}` : ''));
