#pragma once
// Replaces <save>.last-good with a copy of the save, once the copy is proven to hold exactly
// the values the game held when the copy was asked for. What is copied is fixed when the
// job starts (the save's pages, taken with those values); writing, syncing, proving and
// renaming then run on a thread of the job's own, so the scene load that asks for the copy
// does not wait for the disk. A kill at any moment leaves the previous copy. A copy that
// already holds the same pages is proven in place and left as it is.
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsFile.h"

class LastGoodCopyJob {
public:
    using Values = std::vector<std::pair<std::string, PrefsValue>>;

    struct Outcome {
        bool replaced = false;
        // The save held other values or was damaged: it changed behind the game.
        bool differs = false;
        std::string error;  // why the copy was not replaced
    };

    // Starts writing `image` (PrefsFile::TakeImage), which holds `values`, to `copy`.
    LastGoodCopyJob(std::string image, Values values, std::filesystem::path copy);
    // Waits for the copy.
    ~LastGoodCopyJob();
    LastGoodCopyJob(const LastGoodCopyJob&) = delete;
    LastGoodCopyJob& operator=(const LastGoodCopyJob&) = delete;

    // True once Finish would not wait.
    bool Done() const { return done.load(std::memory_order_acquire); }
    // Waits for the copy and tells what became of it.
    Outcome Finish();

private:
    void Run();
    Outcome Replace();
    bool CopyHoldsImage() const;
    // Why `file` is no proof of the values (empty when it is one); `differs` when the
    // reason is the save itself.
    std::string Prove(const std::filesystem::path& file, bool& differs) const;
    bool HoldsValues(PrefsFileOpening& proof) const;

    std::string image;
    Values values;  // sorted by key
    std::filesystem::path copy;
    Outcome outcome;
    std::atomic<bool> done = false;
    std::thread worker;
};
