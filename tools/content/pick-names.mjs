// Keeps, for each picture, the first of its spoken-name renderings
// (CANDIDATES/name_<picture>_<k>.ogg, k = 1, 2, … in order of preference; 1 is the one
// already shipped) that a closed-set recogniser picks out of all the picture names; when
// none is, the first. The memory match cards that speak the same word get the same clip.
// Usage: node pick-names.mjs CANDIDATES_DIR ASSETS_DIR
import fs from 'node:fs';
import path from 'node:path';
import { STEADY, makeRecogniser, pool, requireTools, wordsOf } from './recognise.mjs';

const [dir, assets] = process.argv.slice(2);
await requireTools('pick-names');
const here = path.dirname(new URL(import.meta.url).pathname);
const rows = fs.readFileSync(path.join(here, 'phonics.tsv'), 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'))
  .map(([letter, name, , spoken]) => ({ letter, name, phrase: wordsOf(spoken).join(' ') }));
const recognise = await makeRecogniser(dir, 'pictures', rows.map((r) => r.phrase));
const sounds = path.join(assets, 'sounds');

const picks = await pool(rows, async (r) => {
  const candidates = fs.readdirSync(dir).filter((f) => f.startsWith(`name_${r.name}_`) && /_\d+\.ogg$/.test(f)).sort();
  if (!candidates.length) throw new Error(`pick-names: no rendering of ${r.name}`);
  for (const c of candidates) {
    if (await recognise(path.join(dir, c), STEADY) === r.phrase) return { ...r, file: c, heard: true };
  }
  return { ...r, file: candidates[0], heard: false };
});

const seen = new Map();
const notes = [];
for (const p of picks) {
  const count = seen.get(p.letter) ?? 0;
  seen.set(p.letter, count + 1);
  const targets = [`phonics_names/${p.name}.ogg`];
  if (count === 0) targets.push(`match/type3/${p.letter}.ogg`);
  if (count === 1) targets.push(`match/type4/${p.letter}.ogg`);
  for (const t of targets) fs.copyFileSync(path.join(dir, p.file), path.join(sounds, t));
  const k = p.file.match(/_(\d+)\.ogg$/)[1];
  if (k !== '1' || !p.heard) notes.push(`${p.name}: ${p.heard ? `rendering ${k}` : 'none heard right, kept 1'}`);
}
console.log(`pick-names: ${picks.filter((p) => p.heard).length} of ${picks.length} picture names heard right` +
  (notes.length ? `; ${notes.join(', ')}` : ''));
