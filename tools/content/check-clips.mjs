// Listens to the shipped speech the way a machine can, offline: every letter and number
// clip of both voices and every picture name goes through pocketsphinx (Debian's
// pocketsphinx with its US English model), each against the closed set it belongs to (the
// 26 letter names, the 10 number words, all picture names). It also measures loudness
// (ITU-R BS.1770 integrated loudness, K-weighted and gated) of every picture sound against
// its spoken name, and finds picture sounds that are the same clip. "also with dither": heard
// right, too, with the recogniser's dither at three seeds (a clip only just told apart is not).
//
// Usage: node check-clips.mjs [ASSETS_DIR] [--strict]
// Writes out/clip-check.tsv (one row per clip) and prints a summary. With --strict it
// exits 1 when a picture sound is more than 3 dB off its name or two pictures share a
// sound; recognition figures are reported, never fatal (a recogniser is not a child).
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { clipLoudness as loudness } from './loudness.mjs';
import { LETTERS, NUMBERS, STEADY, letterToken, makeRecogniser, pool, requireTools, wordsOf } from './recognise.mjs';

const run = promisify(execFile);
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const strict = args.includes('--strict');
const assets = path.resolve(args.find((a) => !a.startsWith('--')) ?? path.join(root, 'assets'));
const sounds = path.join(assets, 'sounds');
const work = path.join(root, 'out', 'clip-check');
const LOUDNESS_TOLERANCE_DB = 3;

try {
  await requireTools('check-clips');
} catch (e) {
  console.error(e.message);
  process.exit(2);
}
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

// ---- what each clip should say ----
const pictures = fs.readFileSync(path.join(here, 'phonics.tsv'), 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#'))
  .map((l) => {
    const [letter, name, , spoken, sound] = l.split('\t');
    return { letter, name, spoken, sound };
  });

const letterSet = await makeRecogniser(work, 'letters', LETTERS.map(letterToken));
const numberSet = await makeRecogniser(work, 'numbers', NUMBERS);
const pictureSet = await makeRecogniser(work, 'pictures', pictures.map((p) => wordsOf(p.spoken).join(' ')));

function clipFile(rel) {
  for (const ext of ['.ogg', '.wav']) if (fs.existsSync(path.join(sounds, rel + ext))) return path.join(sounds, rel + ext);
  return null;
}

async function pcmHash(file) {
  const { stdout } = await run('sox', [file, '-t', 's16', '-'], { encoding: 'buffer', maxBuffer: 1 << 28 });
  return createHash('sha1').update(stdout).digest('hex');
}

// ---- recognition ----
const checks = [];
for (const voice of ['male', 'female']) {
  for (const L of LETTERS) checks.push({ group: `letters_${voice}`, rel: `voices/letters_${voice}/${L}`, want: letterToken(L), label: L, gram: letterSet });
  NUMBERS.forEach((w, i) => checks.push({ group: `numbers_${voice}`, rel: `voices/numbers_${voice}/${i + 1}`, want: w, label: String(i + 1), gram: numberSet }));
}
for (const p of pictures) checks.push({ group: 'picture_names', rel: `phonics_names/${p.name}`, want: wordsOf(p.spoken).join(' '), label: p.name, gram: pictureSet });

const heard = await pool(checks, async (c, i) => {
  const file = clipFile(c.rel);
  return file ? [await c.gram(file), await c.gram(file, STEADY)] : ['(missing)', ''];
});
const rows = ['# kind\tclip\texpected\theard_or_dB\tstatus'];
const groups = new Map();
checks.forEach((c, i) => {
  const [plain, steadily] = heard[i];
  const ok = plain === c.want;
  const g = groups.get(c.group) ?? { ok: 0, steady: 0, n: 0, missed: [] };
  if (steadily === c.want) g.steady++;
  g.n++;
  if (ok) g.ok++;
  else g.missed.push(`${c.label}→${plain.replace(/^letter_/, '') || '∅'}`);
  groups.set(c.group, g);
  rows.push(`recognition\t${c.rel}\t${c.want}\t${plain}\t${ok ? (steadily === c.want ? 'ok' : 'ok-unsteady') : 'missed'}`);
});
console.log('closed-set recognition (pocketsphinx, en-us):');
for (const [name, g] of groups) {
  console.log(`  ${name.padEnd(16)} ${g.ok} of ${g.n} (${g.steady} also with dither)${g.missed.length ? `  missed: ${g.missed.join(' ')}` : ''}`);
}

// ---- loudness: picture sound against its spoken name ----
const withSound = pictures.filter((p) => p.sound !== '-');
const levels = await pool(withSound, async (p) => {
  const nameFile = clipFile(`phonics_names/${p.name}`);
  const soundFile = clipFile(`phonics_sounds/${p.name}_sound`);
  if (!nameFile || !soundFile) return null;
  return { name: await loudness(nameFile), sound: await loudness(soundFile), hash: await pcmHash(soundFile) };
});
let off = 0, lo = Infinity, hi = -Infinity;
const outside = [];
withSound.forEach((p, i) => {
  const l = levels[i];
  if (!l) { off++; outside.push(`${p.name} (missing clip)`); return; }
  const d = l.sound - l.name;
  lo = Math.min(lo, d); hi = Math.max(hi, d);
  const ok = Math.abs(d) <= LOUDNESS_TOLERANCE_DB;
  if (!ok) { off++; outside.push(`${p.name} ${d > 0 ? '+' : ''}${d.toFixed(1)}`); }
  rows.push(`loudness\tphonics_sounds/${p.name}_sound\t${l.name.toFixed(1)} LUFS (name)\t${l.sound.toFixed(1)} LUFS (${d >= 0 ? '+' : ''}${d.toFixed(1)} dB)\t${ok ? 'ok' : 'off'}`);
});
const soundLevels = levels.filter(Boolean).map((l) => l.sound);
console.log(`picture sound minus its name: ${lo.toFixed(1)} .. ${hi.toFixed(1)} dB; ` +
  `${withSound.length - off} of ${withSound.length} within ±${LOUDNESS_TOLERANCE_DB} dB` +
  (outside.length ? `; off: ${outside.join(', ')}` : ''));
console.log(`picture sounds: ${Math.min(...soundLevels).toFixed(1)} .. ${Math.max(...soundLevels).toFixed(1)} LUFS ` +
  `(spread ${(Math.max(...soundLevels) - Math.min(...soundLevels)).toFixed(1)} dB)`);

// ---- one clip for two pictures ----
const byHash = new Map();
withSound.forEach((p, i) => {
  if (!levels[i]) return;
  byHash.set(levels[i].hash, [...(byHash.get(levels[i].hash) ?? []), p.name]);
});
const shared = [...byHash.values()].filter((names) => names.length > 1);
console.log(shared.length ? `shared picture sounds: ${shared.map((s) => s.join(' = ')).join('; ')}` : 'shared picture sounds: none');
for (const s of shared) rows.push(`shared\t${s.join(',')}\t-\t-\tshared`);

fs.writeFileSync(path.join(root, 'out', 'clip-check.tsv'), rows.join('\n') + '\n');
console.log('details: out/clip-check.tsv');
if (strict && (off > 0 || shared.length > 0)) process.exit(1);
