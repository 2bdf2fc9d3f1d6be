// Keeps the game on the device: every file is cached when this worker installs, and served
// from the cache first, so after one visit the game starts with no network. The build stamps
// the version; a new version installs beside the old one and removes it when it takes over.
"use strict";
const VERSION = "__GRIBBLET_VERSION__";
const CACHE = "gribblet-" + VERSION;
const FILES = ["./", "index.html", "game.js", "game.wasm", "game.data", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // "reload": the files of this version, not what the HTTP cache kept of the last one.
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys
        .filter((key) => key.startsWith("gribblet-") && key !== CACHE)
        .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
