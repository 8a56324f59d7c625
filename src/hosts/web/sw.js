// The service worker: keeps this build's files so that the course opens
// with no network. Each build has its own cache; the first visit after a new
// build fetches the new files and drops the old cache.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'trigcourse-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('trigcourse-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The network first, so a new build is seen at once; this build's cache when
// offline. A page's address is kept without its query (?silent and the
// like), a folder's as its index.html. What this build does not keep is
// answered offline as not kept, never with another file.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const key = url.origin + url.pathname;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(key, copy)));
    }
    return response;
  }).catch(() => caches.open(CACHE).then((cache) => cache.match(key)
    .then((hit) => hit || (key.endsWith('/') ? cache.match(key + 'index.html') : undefined))
    .then((hit) => hit || new Response('This page is not kept for use without a network.\n', {
      status: 503, statusText: 'Offline', headers: { 'Content-Type': 'text/plain; charset=utf-8' },
    })))));
});
