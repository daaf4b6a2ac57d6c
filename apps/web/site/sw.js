// Keeps the whole site for offline play: every file is served from the cache, which a
// new build (another version) replaces.
const CACHE = 'playset-@VERSION@';
const FILES = ['./', 'index.html', 'page.js', 'content.js', 'content.data', 'playset.js', 'playset.wasm',
  'manifest.webmanifest', 'icon.svg', 'loading.svg'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request)));
});
