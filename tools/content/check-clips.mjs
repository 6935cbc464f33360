// Listens to the shipped speech the way a machine can, offline: every letter and number
// clip of both voices and every picture name goes through pocketsphinx (Debian's
// pocketsphinx with its US English model), each against the closed set it belongs to (the
// 26 letter names, the 10 number words, all picture names). It also measures loudness
// (ITU-R BS.1770 integrated loudness, K-weighted and gated) of every picture sound against
// its spoken name, and finds picture sounds that are the same clip.
//
// Usage: node check-clips.mjs [ASSETS_DIR] [--strict]
// Writes out/clip-check.tsv (one row per clip) and prints a summary. With --strict it
// exits 1 when a picture sound is more than 3 dB off its name or two pictures share a
// sound; recognition figures are reported, never fatal (a recogniser is not a child).
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const strict = args.includes('--strict');
const assets = path.resolve(args.find((a) => !a.startsWith('--')) ?? path.join(root, 'assets'));
const sounds = path.join(assets, 'sounds');
const work = path.join(root, 'out', 'clip-check');
const model = '/usr/share/pocketsphinx/model/en-us';
const jobs = Number(process.env.JOBS) || os.cpus().length;
const LOUDNESS_TOLERANCE_DB = 3;

for (const tool of ['sox', 'pocketsphinx_continuous', 'festival']) {
  try {
    await run('sh', ['-c', `command -v ${tool}`]);
  } catch {
    console.error(`check-clips: ${tool} is missing (tools/install-deps.sh sox pocketsphinx pocketsphinx-en-us festival)`);
    process.exit(2);
  }
}
if (!fs.existsSync(path.join(model, 'en-us', 'mdef'))) {
  console.error('check-clips: the English model is missing (tools/install-deps.sh pocketsphinx-en-us)');
  process.exit(2);
}
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

// ---- what each clip should say ----
const LETTERS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');
// The letter names in CMU phones (the dictionary's own "a" is the article, "uh").
const LETTER_PHONES = {
  A: 'EY', B: 'B IY', C: 'S IY', D: 'D IY', E: 'IY', F: 'EH F', G: 'JH IY', H: 'EY CH', I: 'AY',
  J: 'JH EY', K: 'K EY', L: 'EH L', M: 'EH M', N: 'EH N', O: 'OW', P: 'P IY', Q: 'K Y UW',
  R: 'AA R', S: 'EH S', T: 'T IY', U: 'Y UW', V: 'V IY', W: 'D AH B AH L Y UW', X: 'EH K S',
  Y: 'W AY', Z: 'Z IY',
};
const NUMBERS = ['one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten'];

const pictures = fs.readFileSync(path.join(here, 'phonics.tsv'), 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#'))
  .map((l) => {
    const [letter, name, , spoken, sound] = l.split('\t');
    return { letter, name, spoken, sound };
  });

// ---- pronunciation dictionary: CMU's, and Festival's letter-to-sound rules for the rest ----
const cmu = new Map();
for (const line of fs.readFileSync(path.join(model, 'cmudict-en-us.dict'), 'utf8').split('\n')) {
  const sp = line.indexOf(' ');
  if (sp > 0 && !line.slice(0, sp).includes('(')) cmu.set(line.slice(0, sp), line.slice(sp + 1).trim());
}
function wordsOf(text) {
  return text.toLowerCase().replace(/[^a-z' -]/g, ' ').split(/\s+/).filter(Boolean)
    .flatMap((w) => (cmu.has(w) ? [w] : w.split('-').filter(Boolean)));
}
const dict = new Map();
for (const L of LETTERS) dict.set(`letter_${L.toLowerCase()}`, LETTER_PHONES[L]);
const unknown = new Set();
for (const w of [...NUMBERS, ...pictures.flatMap((p) => wordsOf(p.spoken))]) {
  if (cmu.has(w)) dict.set(w, cmu.get(w));
  else unknown.add(w);
}
if (unknown.size) {
  const scm = path.join(work, 'lookup.scm');
  fs.writeFileSync(scm, [...unknown].map((w) => `(print (lex.lookup "${w}" nil))`).join('\n'));
  const { stdout } = await run('festival', ['-b', scm]);
  for (const line of stdout.split('\n')) {
    const m = line.match(/^\("([^"]+)"/);
    if (!m) continue;
    const phones = line.slice(m[0].length).match(/\(\(([a-z ]+)\) [0-9]\)/g)
      .map((syl) => syl.replace(/[()0-9]/g, '').trim()).join(' ').split(' ')
      .filter((ph) => ph && ph !== 'pau')
      .map((ph) => (ph === 'ax' ? 'AH' : ph.toUpperCase()));
    dict.set(m[1], phones.join(' '));
  }
}
fs.writeFileSync(path.join(work, 'words.dict'), [...dict].map(([w, p]) => `${w} ${p}`).join('\n') + '\n');

function grammar(file, phrases) {
  const body = [...new Set(phrases)].join(' | ');
  fs.writeFileSync(path.join(work, file), `#JSGF V1.0;\ngrammar ${path.parse(file).name};\npublic <item> = ${body};\n`);
  return path.join(work, file);
}
const letterGrammar = grammar('letters.gram', LETTERS.map((L) => `letter_${L.toLowerCase()}`));
const numberGrammar = grammar('numbers.gram', NUMBERS);
const pictureGrammar = grammar('pictures.gram', pictures.map((p) => wordsOf(p.spoken).join(' ')));

// ---- clip decoding and measuring ----
async function pool(items, fn) {
  const out = new Array(items.length);
  let next = 0;
  await Promise.all(Array.from({ length: Math.min(jobs, items.length) }, async () => {
    while (next < items.length) {
      const i = next++;
      out[i] = await fn(items[i], i);
    }
  }));
  return out;
}
function clipFile(rel) {
  for (const ext of ['.ogg', '.wav']) if (fs.existsSync(path.join(sounds, rel + ext))) return path.join(sounds, rel + ext);
  return null;
}

async function recognise(file, gram, i) {
  const wav = path.join(work, `r${i}.wav`);
  await run('sox', [file, '-r', '16000', '-c', '1', '-b', '16', wav]);
  const { stdout } = await run('pocketsphinx_continuous', ['-infile', wav, '-jsgf', gram,
    '-dict', path.join(work, 'words.dict'), '-hmm', path.join(model, 'en-us'), '-logfn', '/dev/null']);
  fs.rmSync(wav);
  return stdout.trim().replace(/\s+/g, ' ');
}

// K-weighting filters at 48 kHz (ITU-R BS.1770-4), then 400 ms blocks every 100 ms,
// absolute gate -70 LUFS, relative gate 10 LU under the ungated mean. A clip shorter than
// one block is one block.
async function loudness(file) {
  const { stdout } = await run('sox', [file, '-t', 'f32', '-r', '48000', '-c', '1', '-'],
    { encoding: 'buffer', maxBuffer: 1 << 28 });
  const x = new Float32Array(stdout.buffer, stdout.byteOffset, stdout.length / 4);
  const biquad = (s, b, a) => {
    const y = new Float64Array(s.length);
    let x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (let n = 0; n < s.length; n++) {
      const v = b[0] * s[n] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
      x2 = x1; x1 = s[n]; y2 = y1; y1 = v; y[n] = v;
    }
    return y;
  };
  const k = biquad(biquad(x, [1.53512485958697, -2.69169618940638, 1.19839281085285],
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

async function pcmHash(file) {
  const { stdout } = await run('sox', [file, '-t', 's16', '-'], { encoding: 'buffer', maxBuffer: 1 << 28 });
  return createHash('sha1').update(stdout).digest('hex');
}

// ---- recognition ----
const checks = [];
for (const voice of ['male', 'female']) {
  for (const L of LETTERS) checks.push({ group: `letters_${voice}`, rel: `voices/letters_${voice}/${L}`, want: `letter_${L.toLowerCase()}`, label: L, gram: letterGrammar });
  NUMBERS.forEach((w, i) => checks.push({ group: `numbers_${voice}`, rel: `voices/numbers_${voice}/${i + 1}`, want: w, label: String(i + 1), gram: numberGrammar }));
}
for (const p of pictures) checks.push({ group: 'picture_names', rel: `phonics_names/${p.name}`, want: wordsOf(p.spoken).join(' '), label: p.name, gram: pictureGrammar });

const heard = await pool(checks, async (c, i) => {
  const file = clipFile(c.rel);
  return file ? recognise(file, c.gram, i) : '(missing)';
});
const rows = ['# kind\tclip\texpected\theard_or_dB\tstatus'];
const groups = new Map();
checks.forEach((c, i) => {
  const ok = heard[i] === c.want;
  const g = groups.get(c.group) ?? { ok: 0, n: 0, missed: [] };
  g.n++;
  if (ok) g.ok++;
  else g.missed.push(`${c.label}→${heard[i].replace(/^letter_/, '') || '∅'}`);
  groups.set(c.group, g);
  rows.push(`recognition\t${c.rel}\t${c.want}\t${heard[i]}\t${ok ? 'ok' : 'missed'}`);
});
console.log('closed-set recognition (pocketsphinx, en-us):');
for (const [name, g] of groups) {
  console.log(`  ${name.padEnd(16)} ${g.ok} of ${g.n}${g.missed.length ? `  missed: ${g.missed.join(' ')}` : ''}`);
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
