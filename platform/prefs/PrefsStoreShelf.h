#pragma once
// Keeps an engine's preference store open after the engine closes, for the next engine of
// the same process on the same data directory (a run of tests or benchmarks makes one
// engine after another), so that it does not open and prove the file again. The store is
// handed on only while its files are exactly as it left them: a write by anyone else
// (another program's store, a damaged byte, a removed file) changes a file's status time,
// and the store is then closed and the file opened afresh. While kept, the file alone
// holds every value: its log is folded into it, so the close adds nothing of the store's
// own and leaves no page of it in the log to be read over a file put there since.
#include <filesystem>
#include <memory>

class PrefsStore;

class PrefsStoreShelf {
public:
    // Keeps `store` (a store with no file, or one behind its file, is closed instead). A
    // store kept before is closed.
    static void Keep(std::unique_ptr<PrefsStore> store);
    // The store kept for `dataDir` when its files are unchanged; null otherwise, and the
    // kept store (whatever its directory) is closed first, so one connection at most is
    // open on a file when it is opened again.
    static std::unique_ptr<PrefsStore> Take(const std::filesystem::path& dataDir);
};
