// Sets every picture sound to the loudness of the picture's spoken name, so that a tap
// sounds as loud after the name as the name itself. A sound too peaky to be raised so far
// goes through sox's limiter. Runs after voices.sh and sounds.sh; rewrites the sound clips.
// Usage: node level-sounds.mjs ASSETS_DIR WORK_DIR
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { clipLoudness } from './loudness.mjs';

const run = promisify(execFile);
const here = path.dirname(new URL(import.meta.url).pathname);
const [assets, work] = process.argv.slice(2);
const sounds = path.join(assets, 'sounds');
const tmp = path.join(work, 'level');
fs.rmSync(tmp, { recursive: true, force: true });
fs.mkdirSync(tmp, { recursive: true });
const HEADROOM_DB = 1.5; // the limiter keeps peaks this far under full scale
const CLOSE_ENOUGH_DB = 0.5;

const rows = fs.readFileSync(path.join(here, 'phonics.tsv'), 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'))
  .filter((r) => r[4] !== '-').map((r) => r[1]);

function found(rel) {
  for (const ext of ['.ogg', '.wav']) if (fs.existsSync(path.join(sounds, rel + ext))) return path.join(sounds, rel + ext);
  throw new Error(`level-sounds: missing ${rel}`);
}

async function level(name) {
  const target = await clipLoudness(found(`phonics_names/${name}`));
  const file = found(`phonics_sounds/${name}_sound`);
  const source = path.join(tmp, `${name}.wav`);
  await run('sox', [file, source]);
  const start = await clipLoudness(source);
  let gain = target - start, now = start;
  const out = path.join(tmp, `${name}_out${path.extname(file)}`);
  for (let step = 0; step < 4 && Math.abs(target - now) > CLOSE_ENOUGH_DB; step++) {
    await run('sox', ['-R', source, ...(file.endsWith('.ogg') ? ['-C', '4'] : ['-b', '16']), out,
      'gain', '-l', (gain + HEADROOM_DB).toFixed(2), 'gain', (-HEADROOM_DB).toFixed(2)]);
    now = await clipLoudness(out);
    gain += target - now;
  }
  if (fs.existsSync(out)) fs.renameSync(out, file);
  return `${name} ${(now - target).toFixed(1)}`;
}

const names = [...rows];
const results = [];
await Promise.all(Array.from({ length: Math.min(os.cpus().length, names.length) }, async () => {
  while (names.length) results.push(await level(names.shift()));
}));
console.log(`level-sounds: ${results.length} picture sounds set to their name's loudness`);
