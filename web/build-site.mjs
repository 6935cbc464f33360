// Makes the site of the browser build: everything a static web host needs, in one folder.
//
//   node web/build-site.mjs --out SITE --program DIR --assets ASSETS --web WEB
//
//   index.html              the page (web/shell.html with the program's scripts)
//   chalkdots.js/.wasm      the program
//   menu.pack, game.pack    the assets in two packages: what the menu shows (loaded before
//                           the program starts) and the rest (loaded after the first
//                           frame while the menu is up; a scene waits for it if need be)
//   manifest.webmanifest, icon-512.png, licences/   for installing, and the credits
//   sw.js                   the service worker, with this build's hash and file list
//
// A package is a 4-byte little-endian length, a JSON index of [path, offset, size], and
// the files' bytes one after another.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

function options() {
  const args = process.argv.slice(2);
  const o = {};
  for (let i = 0; i < args.length; i += 2) {
    if (!args[i].startsWith('--') || args[i + 1] === undefined) throw new Error(`bad argument ${args[i]}`);
    o[args[i].slice(2)] = args[i + 1];
  }
  for (const need of ['out', 'program', 'assets', 'web'])
    if (!o[need]) throw new Error(`missing --${need}`);
  return o;
}

// What the menu (and the start-up scenes before it) draws and plays. The rest can wait.
const MENU = [/^index\.tsv$/, /^data\//, /^fonts\/Andika-Regular\.ttf$/, /^music\//,
              /^pictures\/menu\//, /^pictures\/buttons\//, /^pictures\/tracing\/star\.png$/,
              /^sounds\/effects\//];
// Only what the program reads goes into the packages.
const SKIP = [/^licences\//, /\.txt$/, /(^|\/)\./];

function walk(dir, base = dir) {
  const out = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...walk(full, base));
    else if (entry.isFile()) out.push(path.relative(base, full).split(path.sep).join('/'));
  }
  return out;
}

function writePackage(file, assets, names) {
  let offset = 0;
  const index = names.map((name) => {
    const size = fs.statSync(path.join(assets, name)).size;
    const entry = [name, offset, size];
    offset += size;
    return entry;
  });
  const head = Buffer.from(JSON.stringify(index));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(head.length);
  const fd = fs.openSync(file, 'w');
  fs.writeSync(fd, length);
  fs.writeSync(fd, head);
  for (const name of names) fs.writeSync(fd, fs.readFileSync(path.join(assets, name)));
  fs.closeSync(fd);
}

function copy(from, to) {
  fs.mkdirSync(path.dirname(to), { recursive: true });
  fs.copyFileSync(from, to);
}

function main() {
  const o = options();
  const out = path.resolve(o.out);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });

  for (const f of ['chalkdots.js', 'chalkdots.wasm']) copy(path.join(o.program, f), path.join(out, f));

  const files = walk(o.assets).filter((f) => !SKIP.some((re) => re.test(f)));
  const menu = files.filter((f) => MENU.some((re) => re.test(f)));
  const game = files.filter((f) => !menu.includes(f));
  if (!menu.includes('index.tsv')) throw new Error(`${o.assets} has no index.tsv`);
  writePackage(path.join(out, 'menu.pack'), o.assets, menu);
  writePackage(path.join(out, 'game.pack'), o.assets, game);

  for (const f of walk(path.join(o.assets, 'licences'))) copy(path.join(o.assets, 'licences', f), path.join(out, 'licences', f));
  copy(path.join(o.assets, 'fonts', 'OFL.txt'), path.join(out, 'licences', 'Andika-OFL.txt'));
  copy(path.join(o.assets, 'pictures', 'menu', 'app_icon.png'), path.join(out, 'icon-512.png'));
  copy(path.join(o.web, 'manifest.webmanifest'), path.join(out, 'manifest.webmanifest'));

  const packages = [{ name: 'menu', file: 'menu.pack', first: true }, { name: 'game', file: 'game.pack' }];
  const scripts = `<script>Module.chalkdotsPackages = ${JSON.stringify(packages)};</script>\n` +
                  '<script async src="chalkdots.js"></script>';
  const shell = fs.readFileSync(path.join(o.web, 'shell.html'), 'utf8');
  if (shell.split('{{{ SCRIPT }}}').length !== 2) throw new Error('shell.html must have {{{ SCRIPT }}} once');
  fs.writeFileSync(path.join(out, 'index.html'), shell.replace('{{{ SCRIPT }}}', scripts));

  // The worker last: its name for the cache is the hash of everything else.
  const site = walk(out);
  const hash = createHash('sha256');
  for (const f of site) hash.update(f).update(fs.readFileSync(path.join(out, f)));
  const build = hash.digest('hex').slice(0, 16);
  const worker = fs.readFileSync(path.join(o.web, 'sw.js'), 'utf8')
    .replace("'@BUILD@'", JSON.stringify(build))
    .replace('@FILES@', JSON.stringify(['./', ...site]));
  fs.writeFileSync(path.join(out, 'sw.js'), worker);
  fs.writeFileSync(path.join(out, 'build.txt'), build + '\n');

  const size = (list) => list.reduce((n, f) => n + fs.statSync(path.join(out, f)).size, 0);
  console.log(`site: ${out} (build ${build}): ${site.length + 1} files, ${(size(walk(out)) / 1e6).toFixed(2)} MB; ` +
              `menu.pack ${(size(['menu.pack']) / 1e6).toFixed(2)} MB (${menu.length} files), ` +
              `game.pack ${(size(['game.pack']) / 1e6).toFixed(2)} MB (${game.length} files)`);
}

try {
  main();
} catch (e) {
  console.error(`build-site: ${e.message}`);
  process.exit(1);
}
