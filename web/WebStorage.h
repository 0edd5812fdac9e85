#pragma once
// WebStorage: the page's save folder, /save, kept in the browser's IndexedDB (IDBFS).
// page.js mounts it and loads what was stored before the game starts; after every write
// that reached a file there (the preference store's, the settings') Flush copies the
// folder back into IndexedDB. Flushes do not overlap: one asked for while another runs
// starts when it ends, so the last write is always stored.
class WebStorage {
public:
    static constexpr const char* kFolder = "/save";
    static void Flush();
};
