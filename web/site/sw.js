// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the lab's files so that it starts without a network after a first
// visit. The build writes the list of files and a name that changes with
// their contents, so a new build replaces the old copy as a whole.
const CACHE = "lorven-@CONTENT_HASH@";
const FILES = @FILE_LIST@;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith("lorven-") && n !== CACHE)
                                          .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

// The kept copy first: the files of one build never change.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((kept) => kept || fetch(event.request)));
});
