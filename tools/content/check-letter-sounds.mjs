// Checks the letter sounds of both voices (voices/sounds_<voice>/sound_<l>) by measurement:
//   - a held sound (f l m n r s v z and the vowels) sounds for at least MIN_HELD_S;
//   - a stop (b c d g k p t, and j's onset) has at most STOP_VOICING_S of voicing after its
//     burst (speech-frames.mjs says how both are measured);
//   - each clip is within ±3 dB (BS.1770 loudness) of the same voice's letter name;
//   - the recogniser, asked which of the 25 sound classes a clip is (c and k one class),
//     names the right one for at least MIN_CLASSES_HEARD classes of each voice; a class counts
//     when every clip of it is heard right.
// Usage: node check-letter-sounds.mjs [ASSETS_DIR] [--strict]
// Prints the figures of every clip and writes them to out/letter-sounds.tsv. With --strict
// it exits 1 when any goal is missed (and 2 when a tool is missing).
import fs from 'node:fs';
import path from 'node:path';
import { CLASSES, MIN_CLASSES_HEARD, SOUNDS, VOICES, clipRel, makeSoundRecogniser, missedGoals, nameRel } from './letter-sound-list.mjs';
import { clipLoudness } from './loudness.mjs';
import { pool, requireTools } from './recognise.mjs';
import { measure } from './speech-frames.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const strict = args.includes('--strict');
const assets = path.resolve(args.find((a) => !a.startsWith('--')) ?? path.join(root, 'assets'));
const sounds = path.join(assets, 'sounds');

try {
  await requireTools('check-letter-sounds');
} catch (e) {
  console.error(e.message);
  process.exit(2);
}
const work = path.join(root, 'out', 'letter-sound-check');
fs.rmSync(work, { recursive: true, force: true });
const recognise = await makeSoundRecogniser(work);

const found = (rel) => ['.ogg', '.wav'].map((e) => path.join(sounds, rel + e)).find((f) => fs.existsSync(f));

const jobs = VOICES.flatMap((voice) => SOUNDS.map((s) => ({ voice, s })));
const rows = await pool(jobs, async ({ voice, s }) => {
  const file = found(clipRel(voice, s.letter));
  const name = found(nameRel(voice, s.letter));
  if (!file || !name) return { voice, s, missing: file ? 'letter name' : 'clip' };
  const m = await measure(file);
  const dB = (await clipLoudness(file)) - (await clipLoudness(name));
  const heard = (await recognise(file)) || '-';
  return { voice, s, ...m, dB, heard, right: heard === s.cls, fails: missedGoals(s, m, dB) };
});

const table = ['# voice\tletter\tkind\tseconds\tvoiced_after_burst_ms\tloudness_minus_name_dB\theard\tstatus'];
const problems = [];
for (const r of rows) {
  if (r.missing) { problems.push(`${r.voice} ${r.s.letter}: missing ${r.missing}`); continue; }
  const status = [...r.fails, ...(r.right ? [] : [`heard ${r.heard}`])];
  problems.push(...r.fails.map((f) => `${r.voice} ${r.s.letter}: ${f}`));
  table.push([r.voice, r.s.letter, r.s.kind, r.seconds.toFixed(3), Math.round(r.voicedAfterBurst * 1000),
    r.dB.toFixed(1), r.heard, status.length ? status.join('; ') : 'ok'].join('\t'));
}
console.log('letter sounds (seconds sounding, ms voiced after the burst, dB against the name, heard as):');
for (const voice of VOICES) {
  const mine = rows.filter((r) => r.voice === voice && !r.missing);
  console.log(`  ${voice}: ${mine.map((r) => `${r.s.letter} ${r.seconds.toFixed(2)}/${Math.round(r.voicedAfterBurst * 1000)}/` +
    `${r.dB >= 0 ? '+' : ''}${r.dB.toFixed(1)}/${r.heard}`).join('  ')}`);
  const classesRight = CLASSES.filter(([cls]) => {
    const of = rows.filter((r) => r.voice === voice && r.s.cls === cls);
    return of.every((r) => !r.missing && r.right);
  }).length;
  const missed = mine.filter((r) => !r.right).map((r) => `${r.s.letter}→${r.heard}`);
  console.log(`  ${voice}: recognised ${classesRight} of ${CLASSES.length} classes` + (missed.length ? `; missed ${missed.join(' ')}` : ''));
  if (classesRight < MIN_CLASSES_HEARD) problems.push(`${voice}: ${classesRight} of ${CLASSES.length} classes recognised, under ${MIN_CLASSES_HEARD}`);
}
fs.mkdirSync(path.join(root, 'out'), { recursive: true });
fs.writeFileSync(path.join(root, 'out', 'letter-sounds.tsv'), table.join('\n') + '\n');
console.log(problems.length ? `letter sounds: ${problems.length} problems: ${problems.join(', ')}` : 'letter sounds: every goal met');
console.log('details: out/letter-sounds.tsv');
if (strict && problems.length) process.exit(1);
