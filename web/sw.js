// The page's offline copy: after a first visit the game opens and plays without a network. Every file
// comes from the network while there is one (so a new build shows at once) and from this build's copy
// when there is none. The build's digest names the copy (web/page.cmake stamps it).
'use strict';
const BUILD = '@BLOCKSTRIP_BUILD@';
const COPY = 'blockstrip-' + BUILD;
const FILES = ['./', 'index.html', 'page.js', 'blockstrip.js', 'blockstrip.wasm', 'blockstrip.data',
               'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];
const KEPT = new Set(FILES.map((f) => new URL(f, self.registration.scope).pathname));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(COPY).then((copy) => copy.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('blockstrip-') && n !== COPY).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only the page's own files are kept; anything else (a test's script) passes through untouched.
  if (request.method !== 'GET' || url.origin !== self.location.origin || !KEPT.has(url.pathname)) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.status === 200) {
      const copy = response.clone();
      event.waitUntil(caches.open(COPY).then((c) => c.put(url.pathname, copy)));
    }
    return response;
  }).catch(() => caches.match(url.pathname).then((found) => found || Response.error())));
});
