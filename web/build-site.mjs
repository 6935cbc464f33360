// Makes the site of the browser build: everything a static web host needs, in one folder.
//
//   node web/build-site.mjs --out SITE --program DIR --assets ASSETS --web WEB [--cache DIR]
//
//   index.html              the page (web/shell.html with the program's scripts), whose
//                           Content-Security-Policy takes nothing from another host and
//                           nothing inline
//   page.HASH.css/.js       the page's own style and script (web/page.css, web/page.js)
//   site.HASH.js            what the build tells the program: its packages and file names
//   chalkdots.HASH.js/.wasm the program
//   menu.HASH.pack,         the assets in two packages: what the menu shows (loaded before
//    game.HASH.pack         the program starts; its font only the letters the menu draws)
//                           and the rest (loaded after the first frame while the menu is
//                           up, the whole font too; a scene waits for it if need be),
//                           each gzip-compressed when that makes it smaller (every Vorbis
//                           clip starts with the same 3.5 KB of headers), which the page
//                           inflates itself: a static host sends such a file as it is
//   inflate.HASH.js         the inflater for a browser without DecompressionStream (pako,
//                           Debian's node-pako)
//   manifest.webmanifest, icon-512.png, licences/   for installing, and the credits
//   sw.js                   the service worker, with this build's hash and file list
//
// Every file the page asks for once it is open carries the hash of its content in its name
// (HASH: 12 hex digits), and the page names the ones of its own build. A page of an older
// build, still open when a new one comes in, can then only ever get its own build's files:
// from the offline copy, from a host that keeps them, or else a clear error, never a file
// of the new build that its program does not match.
//
// The pictures go in as tools/content/optimise-pictures.sh leaves them (pngquant, near
// lossless), each kept in the cache folder under the hash of its original, so a second
// build only does the new ones.
//
// A package is a 4-byte little-endian length, a JSON index of [path, offset, size], and
// the files' bytes one after another.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { decodePng, encodePng, halve } from './png.mjs';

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

// What the menu (and the start-up scenes before it) draws and plays, and nothing more: on a
// slow line every byte of it holds up the first frame. The menu's pictures, the grown-ups'
// gate (its panel, keys and cross), the star and the click. The page has no quit cross, so
// no quit dialog; music plays only in the match. The rest comes while the menu is up.
const MENU = [/^index\.tsv$/, /^data\//, /^fonts\/Andika-Regular\.ttf$/,
              /^pictures\/menu\/(background|title|loading|btn_[a-z]+)\.png$/,
              /^pictures\/buttons\/(close|panel|grid_cell)\.png$/, /^pictures\/tracing\/star\.png$/,
              /^sounds\/effects\/button_click\.wav$/];
// The face goes in twice under its one name: first a cut of it with only the letters the
// menu draws (tools/content/start-font.py), then the whole face in the later package,
// which writes over it; the program reads the face again when that package is in.
const FONT = 'fonts/Andika-Regular.ttf';
// The menu's two big pictures go in the same way: first at half their width and height
// (drawn at their full size, a little soft), then whole in the later package; the program
// draws the whole one once it is in.
const STAND_INS = ['pictures/menu/background.png', 'pictures/menu/title.png'];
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

const sha = (file) => createHash('sha256').update(fs.readFileSync(file)).digest('hex');

// name -> the file to pack for it: the optimised copy of a picture, else the asset itself.
function optimisedPictures(assets, names, cacheRoot, tool) {
  const use = new Map();
  if (!cacheRoot) return use;
  const cache = path.join(cacheRoot, sha(tool).slice(0, 12));  // other settings, other copies
  const fresh = path.join(cache, 'new');
  fs.rmSync(fresh, { recursive: true, force: true });
  fs.mkdirSync(fresh, { recursive: true });
  const todo = [];
  for (const name of names.filter((n) => n.endsWith('.png'))) {
    const kept = path.join(cache, sha(path.join(assets, name)) + '.png');
    if (!fs.existsSync(kept)) {
      fs.copyFileSync(path.join(assets, name), path.join(fresh, path.basename(kept)));
      todo.push(kept);
    }
    use.set(name, kept);
  }
  if (todo.length) {
    try {
      execFileSync('bash', [tool, fresh], { stdio: 'inherit' });
      for (const kept of todo) fs.renameSync(path.join(fresh, path.basename(kept)), kept);
    } catch (e) {
      console.warn(`build-site: pictures not optimised (${e.message}); the originals go in`);
      return new Map();
    }
  }
  return use;
}

// The menu's cut of the face, kept in the cache folder under the hash of the face and the
// tool; null where it cannot be made (no python3 or fontTools): the whole face goes first.
function startFont(assets, cacheRoot, tool) {
  const full = path.join(assets, FONT);
  const dir = cacheRoot || fs.mkdtempSync(path.join(os.tmpdir(), 'chalkdots-font-'));
  const kept = path.join(dir, `start-${sha(full).slice(0, 12)}-${sha(tool).slice(0, 12)}.ttf`);
  if (fs.existsSync(kept)) return kept;
  fs.mkdirSync(dir, { recursive: true });
  // Debian's python first: its fonttools package is where tools/install-deps.sh web puts it.
  let why = '';
  for (const python of ['/usr/bin/python3', 'python3']) {
    try {
      execFileSync(python, [tool, full, kept + '.new'], { stdio: ['ignore', 'inherit', 'pipe'] });
      fs.renameSync(kept + '.new', kept);
      return kept;
    } catch (e) {
      why = (e.stderr && e.stderr.toString().trim().split('\n').pop()) || e.message;
    }
  }
  console.warn(`build-site: no cut of the face for the menu (${why}); the whole face goes first`);
  return null;
}

// name -> a half-size copy of that picture, optimised as the others, kept in the cache
// folder under the hash of its original; a picture that cannot be halved goes whole.
function standIns(assets, names, cacheRoot, tool) {
  const made = new Map();
  const dir = path.join(cacheRoot || fs.mkdtempSync(path.join(os.tmpdir(), 'chalkdots-half-')), 'half-' + sha(tool).slice(0, 12));
  fs.mkdirSync(dir, { recursive: true });
  for (const name of names) {
    const kept = path.join(dir, sha(path.join(assets, name)) + '.png');
    try {
      if (!fs.existsSync(kept)) {
        const fresh = path.join(dir, 'new');
        fs.rmSync(fresh, { recursive: true, force: true });
        fs.mkdirSync(fresh);
        const file = path.join(fresh, path.basename(kept));
        fs.writeFileSync(file, encodePng(halve(decodePng(fs.readFileSync(path.join(assets, name))))));
        execFileSync('bash', [tool, fresh], { stdio: 'inherit' });
        fs.renameSync(file, kept);
        fs.rmSync(fresh, { recursive: true, force: true });
      }
      made.set(name, kept);
    } catch (e) {
      console.warn(`build-site: ${name} goes whole before the menu (${e.message})`);
    }
  }
  return made;
}

const PAKO = '/usr/share/nodejs/pako/dist/pako_inflate.min.js';
const PAKO_LICENCE = '/usr/share/doc/node-pako/copyright';

// Returns 'gzip' when the package went in compressed, else null.
function writePackage(file, assets, names, use = new Map()) {
  const source = (name) => use.get(name) || path.join(assets, name);
  let offset = 0;
  const index = names.map((name) => {
    const size = fs.statSync(source(name)).size;
    const entry = [name, offset, size];
    offset += size;
    return entry;
  });
  const head = Buffer.from(JSON.stringify(index));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(head.length);
  const bytes = Buffer.concat([length, head, ...names.map((name) => fs.readFileSync(source(name)))]);
  const packed = zlib.gzipSync(bytes, { level: 9 });
  const compress = packed.length < bytes.length * 0.95;
  fs.writeFileSync(file, compress ? packed : bytes);
  return compress ? 'gzip' : null;
}

// Renames out/NAME.EXT to NAME.HASH.EXT, HASH from its content; returns the new name.
function nameByContent(out, file) {
  const dot = file.lastIndexOf('.');
  const named = `${file.slice(0, dot)}.${sha(path.join(out, file)).slice(0, 12)}${file.slice(dot)}`;
  fs.renameSync(path.join(out, file), path.join(out, named));
  return named;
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

  // The program's script asks for chalkdots.wasm by that name; the page's Module.locateFile
  // turns it into the hashed one (Module.chalkdotsFiles, below).
  const named = {};
  for (const f of ['chalkdots.js', 'chalkdots.wasm']) {
    copy(path.join(o.program, f), path.join(out, f));
    named[f] = nameByContent(out, f);
  }

  const files = walk(o.assets).filter((f) => !SKIP.some((re) => re.test(f)));
  const menu = files.filter((f) => MENU.some((re) => re.test(f)));
  const game = files.filter((f) => !menu.includes(f));
  if (!menu.includes('index.tsv')) throw new Error(`${o.assets} has no index.tsv`);
  const tools = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../tools/content');
  const use = optimisedPictures(o.assets, files, o.cache, path.join(tools, 'optimise-pictures.sh'));
  const menuUse = new Map(use);
  const cut = menu.includes(FONT) ? startFont(o.assets, o.cache, path.join(tools, 'start-font.py')) : null;
  if (cut) {
    menuUse.set(FONT, cut);
    game.unshift(FONT);
  }
  const halves = standIns(o.assets, STAND_INS.filter((f) => menu.includes(f)), o.cache, path.join(tools, 'optimise-pictures.sh'));
  for (const [name, half] of halves) {
    menuUse.set(name, half);
    game.unshift(name);
  }
  const packages = [{ name: 'menu', file: 'menu.pack', first: true }, { name: 'game', file: 'game.pack' }];
  for (const [pkg, names, from] of [[packages[0], menu, menuUse], [packages[1], game, use]]) {
    const compression = writePackage(path.join(out, pkg.file), o.assets, names, from);
    if (compression) pkg.compression = compression;
    pkg.file = nameByContent(out, pkg.file);
  }
  if (packages.some((p) => p.compression)) {
    for (const f of [PAKO, PAKO_LICENCE])
      if (!fs.existsSync(f)) throw new Error(`${f} is missing (tools/install-deps.sh web installs node-pako)`);
    copy(PAKO, path.join(out, 'inflate.js'));
    named['inflate.js'] = nameByContent(out, 'inflate.js');
    copy(PAKO_LICENCE, path.join(out, 'licences', 'pako.txt'));
  }

  for (const f of walk(path.join(o.assets, 'licences'))) copy(path.join(o.assets, 'licences', f), path.join(out, 'licences', f));
  copy(path.join(o.assets, 'fonts', 'OFL.txt'), path.join(out, 'licences', 'Andika-OFL.txt'));
  // The icon as the packages have it (optimised): a browser fetches it while the program
  // is still coming in.
  copy(use.get('pictures/menu/app_icon.png') || path.join(o.assets, 'pictures', 'menu', 'app_icon.png'), path.join(out, 'icon-512.png'));
  copy(path.join(o.web, 'manifest.webmanifest'), path.join(out, 'manifest.webmanifest'));

  // The page's policy takes no inline script or style: the page's own style and script,
  // and what this build tells the program, are files (named by their content) too.
  for (const f of ['page.css', 'page.js']) {
    copy(path.join(o.web, f), path.join(out, f));
    named[f] = nameByContent(out, f);
  }
  fs.writeFileSync(path.join(out, 'site.js'), `'use strict';\nModule.chalkdotsPackages = ${JSON.stringify(packages)};\n` +
                                              `Module.chalkdotsFiles = ${JSON.stringify(named)};\n`);
  named['site.js'] = nameByContent(out, 'site.js');
  // What the menu needs is asked for at once, side by side, not one after the other: the
  // program's scripts too, which the parser would only find once the page's script has run.
  const preload = [named['chalkdots.wasm'], ...packages.filter((p) => p.first).map((p) => p.file)]
    .map((f) => `<link rel="preload" href="${f}" as="fetch" crossorigin="anonymous">`)
    .concat([named['site.js'], named['chalkdots.js']].map((f) => `<link rel="preload" href="${f}" as="script">`)).join('\n');
  const scripts = `<script src="${named['site.js']}"></script>\n` +
                  `<script async src="${named['chalkdots.js']}"></script>`;
  let shell = fs.readFileSync(path.join(o.web, 'shell.html'), 'utf8');
  for (const [from, to] of [['{{{ SCRIPT }}}', scripts], ['href="page.css"', `href="${named['page.css']}"`],
                            ['src="page.js"', `src="${named['page.js']}"`]]) {
    if (shell.split(from).length !== 2) throw new Error(`shell.html must have ${from} once`);
    shell = shell.replace(from, to);
  }
  if (/<script>|<style>|\son[a-z]+=/.test(shell)) throw new Error('shell.html has inline script or style, which its policy refuses');
  fs.writeFileSync(path.join(out, 'index.html'), shell.replace('</title>', '</title>\n' + preload));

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
              `${packages[0].file} ${(size([packages[0].file]) / 1e6).toFixed(2)} MB (${menu.length} files), ` +
              `${packages[1].file} ${(size([packages[1].file]) / 1e6).toFixed(2)} MB (${game.length} files)`);
}

try {
  main();
} catch (e) {
  console.error(`build-site: ${e.message}`);
  process.exit(1);
}
