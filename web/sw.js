// The service worker: keeps the whole site for offline play. The build writes BUILD (a
// hash of every file of the site) and FILES (all of them) into this file, so each new
// build is a new worker with a cache of its own: it fills that cache completely (each file
// checked with the server, so the browser's own cache can never slip in an older one) before it
// takes over, and then deletes the caches of older builds. A page is therefore always
// served from one build, never a mix of two: the page names every file it asks for once it
// is open by that file's content (build-site.mjs), so a page of an older build that this
// worker has taken over asks for names this cache does not have; those go to the network,
// where the host has them only if it kept the older files, and otherwise the page says so.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'chalkdots-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith('chalkdots-') && name !== CACHE)
        .map((name) => caches.delete(name))))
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
