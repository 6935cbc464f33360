// The service worker: keeps the whole site for offline play. The build writes BUILD (a
// hash of every file of the site) and FILES (all of them) into this file, so each new
// build is a new worker with a cache of its own: it fills that cache completely (each file
// checked with the server, so the browser's own cache can never slip in an older one) before it
// takes over, and then deletes the caches of older builds. A page is therefore always
// served from one build, never a mix of two: the page names every file it asks for once it
// is open by that file's content (build-site.mjs), so a page of an older build that this
// worker has taken over asks for names this cache does not have; those go to the network,
// where the host has them only if it kept the older files, and otherwise the page says so.
//
// One origin can hold several copies of the game (/a/ and /b/, two builds side by side),
// each with its own worker and scope, and the caches of an origin are shared by all of
// them. So a cache's name carries its worker's scope ("chalkdots SCOPE BUILD"; a URL has
// no spaces), and a worker deletes only older caches of its own scope. Caches named the
// earlier way ("chalkdots-BUILD") do not say whose they are: a worker deletes one only if
// it holds this scope's own address, which each copy puts in its cache first ('./').
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const SCOPE = self.registration.scope;
const CACHE = ['chalkdots', SCOPE, BUILD].join(' ');

// Whether the cache `name` is an older one of this worker's scope.
function olderOfThisScope(name) {
  const parts = name.split(' ');
  if (parts.length === 3) return Promise.resolve(parts[0] === 'chalkdots' && parts[1] === SCOPE && parts[2] !== BUILD);
  if (parts.length !== 1 || !name.startsWith('chalkdots-')) return Promise.resolve(false);
  return caches.open(name).then((cache) => cache.keys())
    .then((requests) => requests.some((request) => request.url === SCOPE));
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.map((name) => olderOfThisScope(name)
        .then((older) => older && caches.delete(name)))))
      .then(() => self.clients.claim()));
});

// Cache first, from this build's cache only; what is not there goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
