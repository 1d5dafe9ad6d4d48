// Keeps the whole game in the browser after the first visit, so it starts from the home screen with
// no network. The site's build writes BUILD (a hash of every file) and FILES: a new build is a new
// cache, and the old one is dropped once the new one is complete.
const BUILD = "dev";
const FILES = ["./"];
const CACHE = "minodungeon-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("minodungeon-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cached copy first: the files of one build never change. The page's query holds the game's
// options, so any query of the page is the one cached page.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  const page = request.mode === "navigate";
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(page ? "./" : request, { ignoreSearch: page }).then((hit) => hit || fetch(request))));
});
