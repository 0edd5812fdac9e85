/*
 * Holds at most one settled store in a slot shared by the whole process, guarded by a mutex. Keep
 * settles the store, records the status of its files and fills the slot. Take empties the slot and
 * hands the store on only if the directory matches and a fresh status equals the recorded one.
 */
#include "platform/prefs/PrefsStoreShelf.h"

#include <sys/stat.h>

#include <array>
#include <mutex>

#include "platform/prefs/PrefsStore.h"

namespace {

// What tells one state of a file from another: any write or rename changes the status time.
struct FileStatus {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    static FileStatus Of(const std::filesystem::path& file) {
        FileStatus status;
        struct stat found {};
        // A file that stat cannot find gives the default status, so a log or copy absent both
        // times compares equal and does not prevent reuse.
        if (::stat(file.c_str(), &found) != 0) return status;
        status.exists = true;
        status.device = found.st_dev;
        status.inode = found.st_ino;
        status.size = found.st_size;
        status.modified = found.st_mtim;
        status.changed = found.st_ctim;
        return status;
    }
    bool operator==(const FileStatus& other) const {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && same(modified, other.modified) && same(changed, other.changed);
    }
};

// The save, its log and its last good copy (the log's index changes with every reader).
using SaveStatus = std::array<FileStatus, 3>;

SaveStatus StatusOf(const PrefsStore& store) {
    const std::string file = store.FilePath().string();
    return {FileStatus::Of(file), FileStatus::Of(file + "-wal"),
            FileStatus::Of(store.LastGoodCopyPath())};
}

struct KeptStore {
    std::mutex lock;
    std::unique_ptr<PrefsStore> store;
    SaveStatus status;
};

KeptStore& Kept() {
    static KeptStore kept;
    return kept;
}

}  // namespace

void PrefsStoreShelf::Keep(std::unique_ptr<PrefsStore> store) {
    if (!store || !store->SettleForReuse()) return;
    // Taken after SettleForReuse, which can itself change these files; an earlier status might no
    // longer match in Take.
    const SaveStatus status = StatusOf(*store);
    KeptStore& kept = Kept();
    const std::lock_guard<std::mutex> guard(kept.lock);
    kept.store = std::move(store);
    kept.status = status;
}

std::unique_ptr<PrefsStore> PrefsStoreShelf::Take(const std::filesystem::path& dataDir) {
    KeptStore& kept = Kept();
    const std::lock_guard<std::mutex> guard(kept.lock);
    // Declared after the guard, so a store that is turned down is destroyed while the lock is
    // still held.
    std::unique_ptr<PrefsStore> store = std::move(kept.store);
    if (!store) return nullptr;
    if (dataDir.empty() || store->FilePath() != dataDir / "prefs.sqlite" ||
        StatusOf(*store) != kept.status)
        return nullptr;
    store->ForgetEngine();
    return store;
}
