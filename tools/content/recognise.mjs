// Closed-set speech recognition with Debian's pocketsphinx and its US English model,
// offline: a clip is matched against a fixed list of phrases (a JSGF grammar) and the
// phrase it hears is returned ('' when it hears none).
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
export const MODEL = '/usr/share/pocketsphinx/model/en-us';
export const LETTERS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');
export const NUMBERS = ['one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten'];
// The letter names in CMU phones (the dictionary's own "a" is the article, "uh").
const LETTER_PHONES = {
  A: 'EY', B: 'B IY', C: 'S IY', D: 'D IY', E: 'IY', F: 'EH F', G: 'JH IY', H: 'EY CH', I: 'AY',
  J: 'JH EY', K: 'K EY', L: 'EH L', M: 'EH M', N: 'EH N', O: 'OW', P: 'P IY', Q: 'K Y UW',
  R: 'AA R', S: 'EH S', T: 'T IY', U: 'Y UW', V: 'V IY', W: 'D AH B AH L Y UW', X: 'EH K S',
  Y: 'W AY', Z: 'Z IY',
};
export const letterToken = (L) => `letter_${L.toLowerCase()}`;

export async function requireTools(who) {
  for (const tool of ['sox', 'pocketsphinx_continuous', 'festival']) {
    try {
      await run('sh', ['-c', `command -v ${tool}`]);
    } catch {
      throw new Error(`${who}: ${tool} is missing (tools/install-deps.sh sox pocketsphinx pocketsphinx-en-us festival)`);
    }
  }
  if (!fs.existsSync(path.join(MODEL, 'en-us', 'mdef'))) {
    throw new Error(`${who}: the English model is missing (tools/install-deps.sh pocketsphinx-en-us)`);
  }
}

let cmu = null;
function cmuDict() {
  if (cmu) return cmu;
  cmu = new Map();
  for (const line of fs.readFileSync(path.join(MODEL, 'cmudict-en-us.dict'), 'utf8').split('\n')) {
    const sp = line.indexOf(' ');
    if (sp > 0 && !line.slice(0, sp).includes('(')) cmu.set(line.slice(0, sp), line.slice(sp + 1).trim());
  }
  return cmu;
}

// The words of a spoken text as the dictionary knows them ("x-ray" stays whole, "yo-yo"
// splits when only its halves are known).
export function wordsOf(text) {
  const d = cmuDict();
  return text.toLowerCase().replace(/[^a-z' -]/g, ' ').split(/\s+/).filter(Boolean)
    .flatMap((w) => (d.has(w) ? [w] : w.split('-').filter(Boolean)));
}

// A recogniser for these phrases: writes its dictionary (CMU's, Festival's letter-to-sound
// rules for words CMU lacks, and the 26 letter names) and grammar into dir.
export async function makeRecogniser(dir, name, phrases) {
  fs.mkdirSync(dir, { recursive: true });
  const d = cmuDict();
  const dict = new Map();
  for (const L of LETTERS) dict.set(letterToken(L), LETTER_PHONES[L]);
  const unknown = new Set();
  for (const w of phrases.flatMap((p) => p.split(' '))) {
    if (dict.has(w)) continue;
    if (d.has(w)) dict.set(w, d.get(w));
    else unknown.add(w);
  }
  if (unknown.size) {
    const scm = path.join(dir, `${name}-lookup.scm`);
    fs.writeFileSync(scm, [...unknown].map((w) => `(print (lex.lookup "${w}" nil))`).join('\n'));
    const { stdout } = await run('festival', ['-b', scm]);
    for (const line of stdout.split('\n')) {
      const m = line.match(/^\("([^"]+)"/);
      if (!m) continue;
      const phones = (line.slice(m[0].length).match(/\(\(([a-z ]+)\) [0-9]\)/g) ?? [])
        .map((syl) => syl.replace(/[()0-9]/g, '').trim()).join(' ').split(' ')
        .filter((ph) => ph && ph !== 'pau')
        .map((ph) => (ph === 'ax' ? 'AH' : ph.toUpperCase()));
      dict.set(m[1], phones.join(' '));
    }
  }
  return recogniserFor(dir, name, dict, phrases);
}

// A recogniser whose words are given with their phones ([[word, 'PH ONES'], ...]; a second
// pronunciation is written word(2)), for things that are not dictionary words: the letter sounds.
export function makePhoneRecogniser(dir, name, entries) {
  fs.mkdirSync(dir, { recursive: true });
  return recogniserFor(dir, name, new Map(entries), entries.map(([w]) => w.replace(/\(\d+\)$/, '')));
}

function recogniserFor(dir, name, dict, phrases) {
  const dictFile = path.join(dir, `${name}.dict`);
  const gramFile = path.join(dir, `${name}.gram`);
  fs.writeFileSync(dictFile, [...dict].map(([w, p]) => `${w} ${p}`).join('\n') + '\n');
  fs.writeFileSync(gramFile, `#JSGF V1.0;\ngrammar ${name};\npublic <item> = ${[...new Set(phrases)].join(' | ')};\n`);
  let serial = 0;
  // Heard as a child hears it: in silence (the recogniser needs a moment before the word).
  // sox -R: the same conversion every run (sox dithers at random otherwise, and this
  // recogniser can change its mind over noise that small). With seeds, the clip is also
  // heard with the recogniser's own dither of each seed, and only a phrase heard every
  // time counts ('' otherwise).
  return async function recognise(file, seeds = []) {
    const wav = path.join(dir, `${name}-${process.pid}-${serial++}.wav`);
    await run('sox', ['-R', file, '-r', '16000', '-c', '1', '-b', '16', wav, 'pad', '0.3', '0.3']);
    try {
      const hear = async (extra) => {
        const { stdout } = await run('pocketsphinx_continuous', ['-infile', wav, '-jsgf', gramFile,
          '-dict', dictFile, '-hmm', path.join(MODEL, 'en-us'), '-logfn', '/dev/null', ...extra]);
        return stdout.trim().replace(/\s+/g, ' ');
      };
      const plain = await hear([]);
      for (const seed of seeds) {
        if (await hear(['-dither', 'yes', '-seed', String(seed)]) !== plain) return '';
      }
      return plain;
    } finally {
      fs.rmSync(wav, { force: true });
    }
  };
}

// Where each phone of a known phone sequence lies in a clip: the recogniser's forced
// alignment, each phone a word of a one-sentence grammar. Returns [{ phone, start, end }]
// in seconds of the clip, or null when the recogniser cannot fit the sequence to it.
let alignments = 0;
export async function alignPhones(dir, file, phones) {
  fs.mkdirSync(dir, { recursive: true });
  const base = path.join(dir, `align-${process.pid}-${alignments++}`);
  const words = phones.map((ph, i) => `p${i}`);
  fs.writeFileSync(`${base}.dict`, phones.map((ph, i) => `${words[i]} ${ph}`).join('\n') + '\n');
  fs.writeFileSync(`${base}.gram`, `#JSGF V1.0;\ngrammar align;\npublic <all> = ${words.join(' ')};\n`);
  const PAD = 0.3;
  await run('sox', ['-R', file, '-r', '16000', '-c', '1', '-b', '16', `${base}.wav`, 'pad', String(PAD), String(PAD)]);
  try {
    const { stdout } = await run('pocketsphinx_continuous', ['-infile', `${base}.wav`, '-jsgf', `${base}.gram`,
      '-dict', `${base}.dict`, '-hmm', path.join(MODEL, 'en-us'), '-logfn', '/dev/null', '-time', 'yes']);
    const found = new Map();
    for (const line of stdout.split('\n')) {
      const m = line.match(/^p(\d+) ([\d.]+) ([\d.]+)/);
      if (m) found.set(Number(m[1]), { start: Number(m[2]) - PAD, end: Number(m[3]) + 0.01 - PAD });
    }
    if (found.size !== phones.length) return null;
    return phones.map((phone, i) => ({ phone, ...found.get(i) }));
  } finally {
    for (const ext of ['dict', 'gram', 'wav']) fs.rmSync(`${base}.${ext}`, { force: true });
  }
}

// Seeds for a choice that must hold up: a rendering is kept only when it is heard right
// without dither and with each of these.
export const STEADY = [1, 2, 3];

// Runs fn over items, jobs at a time; results in item order.
export async function pool(items, fn, jobs = Number(process.env.JOBS) || os.cpus().length) {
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
