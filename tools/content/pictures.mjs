// Writes the SVG sources of every picture except the letters, plus a job list for
// rsvg-convert: "<svg path>\t<width>\t<height>\t<png path>" per line.
// Usage: node pictures.mjs ASSETS_DIR WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const here = path.dirname(new URL(import.meta.url).pathname);
const [assets, work] = process.argv.slice(2);
const noto = require('@iconify-json/noto/icons.json');
const pics = path.join(assets, 'pictures');
const svgDir = path.join(work, 'svg');
const jobs = [];

const FONT = "font-family=\"Andika\" font-weight=\"bold\"";

function emit(group, name, w, h, svg) {
  const src = path.join(svgDir, group, `${name}.svg`);
  fs.mkdirSync(path.dirname(src), { recursive: true });
  fs.writeFileSync(src, svg);
  jobs.push([src, w, h, path.join(pics, group, `${name}.png`)].join('\t'));
}

function doc(vw, vh, body, defs = '') {
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${vw} ${vh}" width="${vw}" height="${vh}">` +
    (defs ? `<defs>${defs}</defs>` : '') + body + '</svg>';
}

// Emoji artwork as an inner <svg> placed at (x, y) with size s.
function emojiBody(name) {
  const icon = noto.icons[name] ?? noto.icons[noto.aliases?.[name]?.parent];
  if (!icon) throw new Error(`no Noto icon named ${name}`);
  return icon.body;
}
function artBody(name) {
  const text = fs.readFileSync(path.join(here, 'art', `${name}.svg`), 'utf8');
  return text.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
}
function place(body, x, y, s) {
  return `<svg x="${x}" y="${y}" width="${s}" height="${s}" viewBox="0 0 128 128">${body}</svg>`;
}
// One piece of art: a Noto icon name, draw:FILE, or compose:PART@x,y,size+PART@... (parts
// drawn in order on the 128 box, each a Noto name or draw:FILE).
function thing(art) {
  if (art.startsWith('compose:')) {
    return art.slice(8).split('+').map((part) => {
      const [name, at] = part.split('@');
      const [x, y, s] = (at ?? '0,0,128').split(',').map(Number);
      if (![x, y, s].every(Number.isFinite)) throw new Error(`bad compose part ${part}`);
      return place(thing(name), x, y, s);
    }).join('');
  }
  return art.startsWith('draw:') ? artBody(art.slice(5)) : emojiBody(art);
}

const phonics = fs.readFileSync(path.join(here, 'phonics.tsv'), 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#')).map((l) => {
    const [letter, name, art, spoken, sound] = l.split('\t');
    return { letter, name, art, spoken, sound };
  });

// Bright, friendly colours; each letter gets one by its index.
const palette = ['#e53935', '#fb8c00', '#f4b400', '#43a047', '#00acc1', '#1e88e5', '#5e35b1', '#d81b60'];
const dark = ['#8e1b18', '#a65300', '#7a5a00', '#1f5e22', '#006874', '#0d4f94', '#311b7a', '#880e3d'];
const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');

// ---- phonic pictures: 512 px, transparent ----
for (const p of phonics) {
  emit('phonics', p.name, 512, 512, doc(128, 128, thing(p.art)));
}

// ---- memory match ----
function cardFrame(i, inner) {
  const c = palette[i % palette.length];
  return doc(256, 256,
    `<rect x="6" y="6" width="244" height="244" rx="28" fill="${c}"/>` +
    `<rect x="16" y="16" width="224" height="224" rx="20" fill="#fffdf7"/>` + inner);
}
letters.forEach((L, i) => {
  const c = palette[i % palette.length];
  const d = dark[i % dark.length];
  const big = (ch) => `<text x="128" y="${ch === ch.toLowerCase() ? 178 : 190}" text-anchor="middle" ${FONT} font-size="${ch === ch.toLowerCase() ? 190 : 180}" fill="${c}" stroke="${d}" stroke-width="5" paint-order="stroke">${ch}</text>`;
  emit('match/faces/type1', L, 256, 256, cardFrame(i, big(L)));
  emit('match/faces/type2', L, 256, 256, cardFrame(i, big(L.toLowerCase())));
  const own = phonics.filter((p) => p.letter === L);
  emit('match/faces/type3', L, 256, 256, cardFrame(i, place(thing(own[0].art), 36, 36, 184)));
  const word = own[1].name;
  const size = word.length > 7 ? 34 : 42;
  emit('match/faces/type4', L, 256, 256, cardFrame(i,
    place(thing(own[1].art), 58, 26, 140) +
    `<text x="128" y="222" text-anchor="middle" ${FONT} font-size="${size}" fill="#333"><tspan fill="#e53935">${word[0]}</tspan>${word.slice(1)}</text>`));
});

emit('match/ui', 'card_back', 256, 256, doc(256, 256,
  `<rect x="6" y="6" width="244" height="244" rx="28" fill="#3949ab"/>` +
  `<rect x="18" y="18" width="220" height="220" rx="20" fill="url(#back)" stroke="#c5cae9" stroke-width="4"/>` +
  `<circle cx="128" cy="128" r="62" fill="#ffca28" stroke="#fff" stroke-width="6"/>` +
  `<text x="128" y="160" text-anchor="middle" ${FONT} font-size="96" fill="#3949ab">?</text>`,
  `<pattern id="back" width="32" height="32" patternUnits="userSpaceOnUse"><rect width="32" height="32" fill="#5c6bc0"/><circle cx="16" cy="16" r="5" fill="#7986cb"/><circle cx="0" cy="0" r="5" fill="#7986cb"/><circle cx="32" cy="0" r="5" fill="#7986cb"/><circle cx="0" cy="32" r="5" fill="#7986cb"/><circle cx="32" cy="32" r="5" fill="#7986cb"/></pattern>`));

function pill(w, h, fill, edge, label, size) {
  return doc(w, h,
    `<rect x="4" y="8" width="${w - 8}" height="${h - 12}" rx="${(h - 12) / 2}" fill="${edge}"/>` +
    `<rect x="4" y="4" width="${w - 8}" height="${h - 14}" rx="${(h - 14) / 2}" fill="${fill}"/>` +
    `<rect x="${h / 4}" y="10" width="${w - h / 2}" height="${(h - 14) / 3}" rx="${(h - 14) / 6}" fill="#fff" opacity="0.25"/>` +
    `<text x="${w / 2}" y="${h / 2 + size * 0.32}" text-anchor="middle" ${FONT} font-size="${size}" fill="#fff" stroke="${edge}" stroke-width="3" paint-order="stroke">${label}</text>`);
}
// Narrow enough for three in a row on an upright phone, each 48 px high.
emit('match/ui', 'mode_easy', 280, 112, pill(280, 112, '#43a047', '#1f5e22', 'Easy', 52));
emit('match/ui', 'mode_medium', 280, 112, pill(280, 112, '#fb8c00', '#a65300', 'Medium', 52));
emit('match/ui', 'mode_hard', 280, 112, pill(280, 112, '#e53935', '#8e1b18', 'Hard', 52));
emit('match/ui', 'level_panel', 360, 112, pill(360, 112, '#5e35b1', '#311b7a', '', 52));

function roundButton(fill, edge, icon) {
  return doc(160, 160,
    `<circle cx="80" cy="84" r="72" fill="${edge}"/><circle cx="80" cy="78" r="72" fill="${fill}"/>` +
    `<ellipse cx="80" cy="40" rx="46" ry="20" fill="#fff" opacity="0.22"/>` + icon);
}
const note = `<path d="M66 44 L110 34 V98" stroke="#fff" stroke-width="10" fill="none" stroke-linejoin="round"/>` +
  `<ellipse cx="56" cy="104" rx="16" ry="12" fill="#fff"/><ellipse cx="100" cy="98" rx="16" ry="12" fill="#fff"/>` +
  `<path d="M66 104 V44" stroke="#fff" stroke-width="10"/>`;
emit('match/ui', 'music_on', 160, 160, roundButton('#00acc1', '#006874', note));
emit('match/ui', 'music_off', 160, 160, roundButton('#90a4ae', '#546e7a',
  note + `<path d="M36 36 L124 124" stroke="#e53935" stroke-width="14" stroke-linecap="round"/>`));

// ---- buttons shared by the scenes ----
const arrow = (flip) => `<path d="M56 78 L96 44 V62 H116 V94 H96 V112 Z" fill="#fff" ${flip ? 'transform="translate(160 0) scale(-1 1)"' : ''}/>`;
emit('buttons', 'previous', 160, 160, roundButton('#fb8c00', '#a65300', arrow(false)));
emit('buttons', 'next', 160, 160, roundButton('#fb8c00', '#a65300', arrow(true)));
emit('buttons', 'next_level', 160, 160, roundButton('#43a047', '#1f5e22', arrow(true)));
emit('buttons', 'home', 160, 160, roundButton('#1e88e5', '#0d4f94',
  `<path d="M80 36 L126 78 H112 V118 H92 V94 H68 V118 H48 V78 H34 Z" fill="#fff"/>`));
emit('buttons', 'grid', 160, 160, roundButton('#5e35b1', '#311b7a',
  [0, 1, 2].flatMap((r) => [0, 1, 2].map((c) => `<rect x="${44 + c * 26}" y="${42 + r * 26}" width="20" height="20" rx="5" fill="#fff"/>`)).join('')));
emit('buttons', 'restart', 160, 160, roundButton('#43a047', '#1f5e22',
  `<path d="M112 80 A32 32 0 1 1 102 56" stroke="#fff" stroke-width="13" fill="none" stroke-linecap="round"/><path d="M88 36 L120 42 L106 70 Z" fill="#fff"/>`));
emit('buttons', 'close', 160, 160, roundButton('#e53935', '#8e1b18',
  `<path d="M54 52 L106 104 M106 52 L54 104" stroke="#fff" stroke-width="16" stroke-linecap="round"/>`));
emit('buttons', 'done', 160, 160, roundButton('#43a047', '#1f5e22',
  `<path d="M50 84 L72 106 L114 58" stroke="#fff" stroke-width="16" fill="none" stroke-linecap="round" stroke-linejoin="round"/>`));
emit('buttons', 'yes', 240, 112, pill(240, 112, '#43a047', '#1f5e22', 'Yes', 56));
emit('buttons', 'no', 240, 112, pill(240, 112, '#e53935', '#8e1b18', 'No', 56));
emit('buttons', 'grid_cell', 128, 128, doc(128, 128,
  `<rect x="4" y="8" width="120" height="116" rx="22" fill="#c5cae9"/><rect x="4" y="4" width="120" height="114" rx="22" fill="#ffffff" stroke="#7986cb" stroke-width="4"/>`));
emit('buttons', 'panel', 1200, 800, doc(1200, 800,
  `<rect x="10" y="22" width="1180" height="768" rx="60" fill="#3949ab" opacity="0.35"/>` +
  `<rect x="10" y="10" width="1180" height="768" rx="60" fill="#fffdf7" stroke="#7986cb" stroke-width="10"/>`));

// ---- menu ----
function menuButton(fill, edge, label, extra = '') {
  return doc(480, 300,
    `<rect x="10" y="22" width="460" height="268" rx="48" fill="${edge}"/>` +
    `<rect x="10" y="10" width="460" height="262" rx="48" fill="${fill}"/>` +
    `<rect x="40" y="22" width="400" height="70" rx="35" fill="#fff" opacity="0.2"/>` + extra +
    (label ? `<text x="240" y="${150 + 48}" text-anchor="middle" ${FONT} font-size="150" fill="#fff" stroke="${edge}" stroke-width="8" paint-order="stroke">${label}</text>` : ''));
}
emit('menu', 'btn_upper', 480, 300, menuButton('#e53935', '#8e1b18', 'ABC'));
emit('menu', 'btn_lower', 480, 300, menuButton('#1e88e5', '#0d4f94', 'abc'));
emit('menu', 'btn_numbers', 480, 300, menuButton('#43a047', '#1f5e22', '123'));
const miniCard = (x, y, r, fill, ch) =>
  `<g transform="translate(${x} ${y}) rotate(${r})"><rect x="-52" y="-70" width="104" height="140" rx="16" fill="#fffdf7" stroke="${fill}" stroke-width="8"/>` +
  `<text x="0" y="34" text-anchor="middle" ${FONT} font-size="96" fill="${fill}">${ch}</text></g>`;
emit('menu', 'btn_match', 480, 300, menuButton('#8e24aa', '#4a148c', '',
  miniCard(150, 150, -12, '#fb8c00', 'A') + miniCard(240, 140, 0, '#00acc1', '?') + miniCard(330, 150, 12, '#fb8c00', 'A')));
emit('menu', 'quit_dialog', 900, 560, doc(900, 560,
  `<rect x="10" y="26" width="880" height="524" rx="56" fill="#311b7a" opacity="0.4"/>` +
  `<rect x="10" y="10" width="880" height="524" rx="56" fill="#fffdf7" stroke="#5e35b1" stroke-width="10"/>` +
  `<text x="450" y="200" text-anchor="middle" ${FONT} font-size="84" fill="#5e35b1">Leave the game?</text>` +
  place(emojiBody('waving-hand'), 390, 250, 120)));
emit('menu', 'loading', 600, 140, doc(600, 140,
  `<rect x="6" y="6" width="588" height="128" rx="64" fill="#fffdf7" stroke="#5e35b1" stroke-width="6"/>` +
  `<text x="300" y="92" text-anchor="middle" ${FONT} font-size="68" fill="#5e35b1">Loading…</text>`));
emit('menu', 'title', 1200, 300, doc(1200, 300,
  [...'Chalkdots'].map((ch, i) => `<text x="${150 + i * 112}" y="220" text-anchor="middle" ${FONT} font-size="190" fill="${palette[i % palette.length]}" stroke="#fff" stroke-width="14" paint-order="stroke" transform="rotate(${i % 2 ? 4 : -4} ${150 + i * 112} 160)">${ch}</text>`).join('')));
const appIcon = doc(512, 512,
  `<rect width="512" height="512" rx="110" fill="url(#ig)"/>` +
  `<path d="M256 100 L130 412 M256 100 L382 412 M176 300 H336" stroke="#fff" stroke-width="46" stroke-linecap="round" fill="none"/>` +
  [[256, 100], [130, 412], [382, 412], [176, 300], [336, 300]].map(([x, y], i) =>
    `<circle cx="${x}" cy="${y}" r="34" fill="${palette[(i * 2 + 1) % palette.length]}" stroke="#fff" stroke-width="10"/>`).join(''),
  `<linearGradient id="ig" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7e57c2"/><stop offset="1" stop-color="#3949ab"/></linearGradient>`);
emit('menu', 'app_icon', 512, 512, appIcon);

// ---- tracing ----
function dot(fill, edge, extra = '', glow = '') {
  return doc(128, 128, glow + `<circle cx="64" cy="64" r="44" fill="${edge}"/><circle cx="64" cy="64" r="36" fill="${fill}"/>` +
    `<ellipse cx="54" cy="50" rx="14" ry="9" fill="#fff" opacity="0.45"/>` + extra);
}
const star = (cx, cy, r, fill) => {
  const pts = [];
  for (let k = 0; k < 10; k++) {
    const a = -Math.PI / 2 + (k * Math.PI) / 5;
    const rr = k % 2 ? r * 0.45 : r;
    pts.push(`${(cx + rr * Math.cos(a)).toFixed(2)},${(cy + rr * Math.sin(a)).toFixed(2)}`);
  }
  return `<polygon points="${pts.join(' ')}" fill="${fill}"/>`;
};
emit('tracing', 'dot_home', 128, 128, dot('#43a047', '#ffffff', star(64, 66, 24, '#ffffff')));
// The dots stand out from the near-white lane (3:1 or more), and the next dot from the
// others as well: a deep orange among dark slate ones.
emit('tracing', 'dot_next', 128, 128, dot('#e65100', '#ffffff'));
emit('tracing', 'dot_next_blink', 128, 128, doc(128, 128,
  `<circle cx="64" cy="64" r="62" fill="#ffe082" opacity="0.6"/><circle cx="64" cy="64" r="50" fill="#ffffff"/><circle cx="64" cy="64" r="42" fill="#f4511e"/>` +
  `<ellipse cx="52" cy="48" rx="16" ry="10" fill="#fff" opacity="0.5"/>`));
emit('tracing', 'dot_done', 128, 128, dot('#1e88e5', '#ffffff',
  `<path d="M46 66 L59 79 L84 52" stroke="#fff" stroke-width="9" fill="none" stroke-linecap="round" stroke-linejoin="round"/>`));
emit('tracing', 'dot_other', 128, 128, doc(128, 128,
  `<circle cx="64" cy="64" r="40" fill="#ffffff"/><circle cx="64" cy="64" r="33" fill="#263238"/>`));
emit('tracing', 'hand', 256, 256, doc(128, 128, emojiBody('backhand-index-pointing-up')));
// Practice steps: the pen that shows each stroke (its tip is the picture's pivot), the arrow
// along a stroke's way (pointing right, turned by the game), and the strokes' numbers.
emit('tracing', 'pen', 256, 256, doc(128, 128, emojiBody('pencil')));
emit('tracing', 'arrow', 128, 64, doc(128, 64,
  `<path d="M8 24 H78 V8 L122 32 L78 56 V40 H8 Z" fill="#fb8c00" stroke="#fff" stroke-width="5" stroke-linejoin="round" paint-order="stroke"/>`));
[1, 2, 3, 4].forEach((n) => {
  emit('tracing', `number_${n}`, 128, 128, doc(128, 128,
    `<circle cx="64" cy="64" r="58" fill="#fff"/><circle cx="64" cy="64" r="50" fill="${['#e53935', '#1e88e5', '#43a047', '#8e24aa'][n - 1]}"/>` +
    `<text x="64" y="90" text-anchor="middle" ${FONT} font-size="76" fill="#fff">${n}</text>`));
});
emit('tracing', 'sparkle', 64, 64, doc(64, 64,
  `<circle cx="32" cy="32" r="20" fill="url(#sg)"/>` +
  `<path d="M32 2 C34 26 38 30 62 32 C38 34 34 38 32 62 C30 38 26 34 2 32 C26 30 30 26 32 2 Z" fill="#fff"/>`,
  `<radialGradient id="sg"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>`));
emit('tracing', 'star', 64, 64, doc(64, 64, star(32, 34, 30, '#ffd54f') + star(32, 34, 14, '#fff59d')));
['#e53935', '#43a047', '#1e88e5', '#fdd835'].forEach((c, i) => {
  emit('tracing', `confetti_${i + 1}`, 32, 32, doc(32, 32,
    `<rect x="6" y="10" width="20" height="12" rx="3" fill="${c}" transform="rotate(${20 + i * 35} 16 16)"/>`));
});
emit('tracing', 'flare', 128, 128, doc(128, 128,
  `<circle cx="64" cy="64" r="62" fill="url(#fg)"/>` +
  [0, 45, 90, 135].map((a) => `<ellipse cx="64" cy="64" rx="60" ry="4" fill="#fffde7" opacity="0.8" transform="rotate(${a} 64 64)"/>`).join('') +
  `<circle cx="64" cy="64" r="14" fill="#fff"/>`,
  `<radialGradient id="fg"><stop offset="0" stop-color="#fff59d" stop-opacity="1"/><stop offset="0.45" stop-color="#ffca28" stop-opacity="0.6"/><stop offset="1" stop-color="#ff9800" stop-opacity="0"/></radialGradient>`));
emit('tracing', 'card', 512, 512, doc(512, 512,
  `<rect x="16" y="28" width="480" height="472" rx="64" fill="#000" opacity="0.12"/>` +
  `<rect x="16" y="16" width="480" height="472" rx="64" fill="#fffdf7" stroke="#ffb74d" stroke-width="12"/>` +
  `<rect x="40" y="40" width="432" height="424" rx="48" fill="none" stroke="#ffe0b2" stroke-width="6" stroke-dasharray="18 14"/>`));
emit('tracing', 'backdrop', 1024, 1024, doc(1024, 1024,
  `<circle cx="512" cy="512" r="510" fill="url(#bd)"/>` +
  Array.from({ length: 16 }, (_, k) => `<path d="M512 512 L${512 + 520 * Math.cos((k * Math.PI) / 8 - 0.09)} ${512 + 520 * Math.sin((k * Math.PI) / 8 - 0.09)} L${512 + 520 * Math.cos((k * Math.PI) / 8 + 0.09)} ${512 + 520 * Math.sin((k * Math.PI) / 8 + 0.09)} Z" fill="#fff" opacity="0.25"/>`).join('') +
  `<circle cx="512" cy="512" r="300" fill="#fffdf7" opacity="0.9"/>`,
  `<radialGradient id="bd"><stop offset="0.3" stop-color="#fff8e1"/><stop offset="0.8" stop-color="#ffe082" stop-opacity="0.85"/><stop offset="1" stop-color="#ffca28" stop-opacity="0"/></radialGradient>`));

// Backgrounds: 1600 x 900, calm in the middle where the letter stands.
const W = 1600, H = 900;
// Deterministic scatter of n points outside the letter's area (seeded, same every run).
function scatter(seed, n) {
  let t = seed >>> 0;
  const rnd = () => {
    t = (t + 0x6d2b79f5) >>> 0;
    let r = Math.imul(t ^ (t >>> 15), 1 | t);
    r ^= r + Math.imul(r ^ (r >>> 7), 61 | r);
    return ((r ^ (r >>> 14)) >>> 0) / 4294967296;
  };
  const out = [];
  while (out.length < n) {
    const x = Math.round(rnd() * W), y = Math.round(20 + rnd() * (H - 140));
    if (x > 380 && x < 1220 && y > 60 && y < 820) continue;
    out.push([x, y, out.length]);
  }
  return out;
}
function cloud(x, y, s) {
  return `<g transform="translate(${x} ${y}) scale(${s})" fill="#fff" opacity="0.9"><circle cx="0" cy="0" r="40"/><circle cx="45" cy="-18" r="52"/><circle cx="100" cy="0" r="40"/><rect x="0" y="0" width="100" height="40"/></g>`;
}
emit('tracing/backgrounds', 'bg_1', W, H, doc(W, H,
  `<rect width="${W}" height="${H}" fill="url(#sky)"/>` +
  `<circle cx="1450" cy="130" r="80" fill="#fff59d"/><circle cx="1450" cy="130" r="110" fill="#fff59d" opacity="0.3"/>` +
  cloud(120, 120, 1.1) + cloud(1000, 90, 0.8) + cloud(560, 60, 0.6) +
  `<path d="M0 760 C250 680 450 700 700 760 C950 820 1250 700 1600 740 V900 H0 Z" fill="#9ccc65"/>` +
  `<path d="M0 820 C300 770 600 800 900 840 C1200 880 1400 800 1600 820 V900 H0 Z" fill="#7cb342"/>` +
  [[120, 830], [300, 860], [1350, 850], [1500, 870], [820, 875]].map(([x, y], i) =>
    `<circle cx="${x}" cy="${y}" r="10" fill="${palette[i]}"/><circle cx="${x}" cy="${y}" r="4" fill="#fff"/>`).join(''),
  `<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#81d4fa"/><stop offset="1" stop-color="#e1f5fe"/></linearGradient>`));
emit('tracing/backgrounds', 'bg_2', W, H, doc(W, H,
  `<rect width="${W}" height="${H}" fill="url(#peach)"/>` +
  '<g opacity="0.6">' + scatter(7, 70).map(([x, y, k]) => star(x, y, 9 + (k % 3) * 6, ['#ffffff', '#ffd180', '#f48fb1'][k % 3])).join('') + '</g>',
  `<linearGradient id="peach" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff3e0"/><stop offset="1" stop-color="#fce4ec"/></linearGradient>`));
emit('tracing/backgrounds', 'bg_3', W, H, doc(W, H,
  `<rect width="${W}" height="${H}" fill="url(#sea)"/>` +
  scatter(11, 45).map(([x, y, k]) => `<circle cx="${x}" cy="${y}" r="${7 + (k % 4) * 5}" fill="#fff" fill-opacity="0.15" stroke="#fff" stroke-width="3" opacity="0.7"/>`).join('') +
  `<path d="M0 800 C300 770 500 820 800 800 C1100 780 1300 830 1600 800 V900 H0 Z" fill="#ffe0a3"/>` +
  `<path d="M120 800 C100 740 140 700 120 640 M160 800 C180 730 150 690 170 650 M1450 800 C1430 730 1470 690 1450 630" stroke="#66bb6a" stroke-width="14" fill="none" stroke-linecap="round"/>`,
  `<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b2ebf2"/><stop offset="1" stop-color="#4dd0e1"/></linearGradient>`));

// Backgrounds of the menu, the memory match board and the popping play.
emit('menu', 'background', W, H, doc(W, H,
  `<rect width="${W}" height="${H}" fill="url(#msky)"/>` +
  ['#e53935', '#fb8c00', '#fdd835', '#43a047', '#1e88e5', '#5e35b1'].map((c, i) =>
    `<path d="M${-100 + i * 28} 900 A${900 - i * 28} ${760 - i * 28} 0 0 1 ${1700 - i * 28} 900" stroke="${c}" stroke-width="28" fill="none" opacity="0.55"/>`).join('') +
  cloud(140, 160, 1.2) + cloud(1250, 120, 1) + cloud(700, 70, 0.7) +
  `<path d="M0 800 C300 740 600 760 900 800 C1200 840 1400 770 1600 790 V900 H0 Z" fill="#9ccc65"/>`,
  `<linearGradient id="msky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#81d4fa"/><stop offset="1" stop-color="#e1f5fe"/></linearGradient>`));
emit('match/ui', 'background', W, H, doc(W, H,
  `<rect width="${W}" height="${H}" fill="url(#felt)"/>` +
  '<g opacity="0.35">' + scatter(5, 60).map(([x, y, k]) =>
    `<circle cx="${x}" cy="${y}" r="${6 + (k % 3) * 5}" fill="${['#fff', '#c5e1a5', '#b3e5fc'][k % 3]}"/>`).join('') + '</g>',
  `<radialGradient id="felt" cx="0.5" cy="0.45" r="0.8"><stop offset="0" stop-color="#e8f5e9"/><stop offset="1" stop-color="#a5d6a7"/></radialGradient>`));
emit('popping', 'backdrop', W, H, doc(W, H,
  `<rect width="${W}" height="${H}" fill="url(#pop)"/>`,
  `<linearGradient id="pop" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4fc3f7" stop-opacity="0.9"/><stop offset="1" stop-color="#e1f5fe" stop-opacity="0.9"/></linearGradient>`));

// ---- popping play ----
const balloonColours = ['#e53935', '#fb8c00', '#fdd835', '#43a047', '#00acc1', '#1e88e5', '#5e35b1', '#d81b60', '#ff80ab'];
balloonColours.forEach((c, i) => {
  emit('popping/balloons', `balloon_${i + 1}`, 256, 384, doc(256, 384,
    `<path d="M128 300 C110 330 150 345 128 380" stroke="#78909c" stroke-width="4" fill="none"/>` +
    `<path d="M118 296 L138 296 L132 282 L124 282 Z" fill="${c}"/>` +
    `<ellipse cx="128" cy="150" rx="110" ry="138" fill="${c}"/>` +
    `<ellipse cx="128" cy="150" rx="110" ry="138" fill="url(#bs)"/>` +
    `<ellipse cx="86" cy="90" rx="22" ry="38" fill="#fff" opacity="0.55" transform="rotate(-25 86 90)"/>`,
    `<radialGradient id="bs" cx="0.35" cy="0.3" r="0.8"><stop offset="0.5" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.25"/></radialGradient>`));
});
const fruits = [['red-apple', '#e53935'], ['tangerine', '#fb8c00'], ['pear', '#9ccc65'], ['grapes', '#8e24aa']];
fruits.forEach(([art, c], i) => {
  emit('popping/fruit', String(i + 1), 256, 256, doc(128, 128, emojiBody(art)));
  // A splat in the fruit's colour: a blob with drops around it.
  let blob = '';
  const n = 11;
  for (let k = 0; k <= n; k++) {
    const a = (k / n) * Math.PI * 2;
    const r = 70 + ((k * 37 + i * 13) % 5) * 9;
    const x = 128 + r * Math.cos(a), y = 128 + r * Math.sin(a);
    blob += k === 0 ? `M${x.toFixed(1)} ${y.toFixed(1)}` : ` Q${(128 + (r + 30) * Math.cos(a - Math.PI / n)).toFixed(1)} ${(128 + (r + 30) * Math.sin(a - Math.PI / n)).toFixed(1)} ${x.toFixed(1)} ${y.toFixed(1)}`;
  }
  const drops = Array.from({ length: 7 }, (_, k) => {
    const a = k * 0.9 + i;
    const r = 108 + (k % 3) * 6;
    return `<circle cx="${(128 + r * Math.cos(a)).toFixed(1)}" cy="${(128 + r * Math.sin(a)).toFixed(1)}" r="${6 + (k % 3) * 3}" fill="${c}"/>`;
  }).join('');
  emit('popping/splash', String(i + 1), 256, 256, doc(256, 256,
    `<path d="${blob} Z" fill="${c}" opacity="0.92"/>${drops}<ellipse cx="104" cy="100" rx="26" ry="14" fill="#fff" opacity="0.35"/>`));
});
const rocketColours = [['#e53935', '#1e88e5'], ['#1e88e5', '#fdd835'], ['#43a047', '#e53935'], ['#8e24aa', '#fb8c00']];
rocketColours.forEach(([body, fin], i) => {
  emit('popping/rockets', `rocket_${i + 1}`, 160, 320, doc(160, 320,
    `<path d="M40 220 L10 290 L48 270 Z M120 220 L150 290 L112 270 Z" fill="${fin}"/>` +
    `<path d="M80 10 C130 60 128 200 116 276 H44 C32 200 30 60 80 10 Z" fill="#eceff1" stroke="#90a4ae" stroke-width="4"/>` +
    `<path d="M80 10 C104 34 116 62 120 90 H40 C44 62 56 34 80 10 Z" fill="${body}"/>` +
    `<rect x="44" y="250" width="72" height="26" fill="${body}"/>` +
    `<circle cx="80" cy="150" r="24" fill="#4fc3f7" stroke="${body}" stroke-width="8"/>` +
    `<ellipse cx="72" cy="142" rx="8" ry="5" fill="#fff" opacity="0.7"/>` +
    `<path d="M70 276 L80 310 L90 276 Z" fill="${fin}"/>`));
});
for (let f = 0; f < 6; f++) {
  const wob = [0, 6, -4, 8, -7, 3][f];
  const len = [110, 122, 104, 118, 100, 114][f];
  emit('popping/flame', `flame_${f}`, 64, 128, doc(64, 128,
    `<path d="M8 4 C8 40 ${20 + wob} ${len - 30} ${32 + wob / 2} ${len} C${44 + wob} ${len - 30} 56 40 56 4 Z" fill="#ff7043"/>` +
    `<path d="M16 4 C16 30 ${26 + wob / 2} ${len - 50} ${32 + wob / 3} ${len - 22} C${38 + wob / 2} ${len - 50} 48 30 48 4 Z" fill="#ffca28"/>` +
    `<path d="M24 4 C24 20 30 ${len - 70} 32 ${len - 50} C34 ${len - 70} 40 20 40 4 Z" fill="#fff9c4"/>`));
}

fs.mkdirSync(work, { recursive: true });
fs.writeFileSync(path.join(work, 'pictures.jobs'), jobs.join('\n') + '\n');
console.log(`pictures: ${jobs.length} sources`);
