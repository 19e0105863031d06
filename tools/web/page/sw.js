// Keeps the game playable offline after the first visit: every file of the page is cached when
// the worker installs, and served from that cache, the network only for what it lacks. The build
// writes its own stamp below, so a new build installs a new worker, which replaces the old cache.
'use strict';

const BUILD = 'ZARNELO_BUILD';
const CACHE = 'zarnelo-' + BUILD;
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
  'icon.svg', 'icon-128.png', 'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zarnelo-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page's address carries the game's command line (?arg=...): the same page for every one.
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((cached) => cached || fetch(event.request)));
});
