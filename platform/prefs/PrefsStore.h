#pragma once
// Preference store: int and text entries under text keys, kept in <dataDir>/prefs.sqlite.
//
// Every value lives in memory, so reads never touch the disk; every write goes to memory
// first and then to the file in its own durable transaction (on disk when the call
// returns). A write that fails (disk full, file locked, read-only) is logged with its key;
// the value stays in memory and the file catches up on the next write or Save.
//
// Opening: a file that is not a valid store is set aside (see DamagedSave) and never
// overwritten. Its rows that still pass their checks are copied into a fresh file; the
// keys missing then are taken from the last good copy (see KeepLastGoodCopy) when it has
// them; one error line names both paths, the keys restored and the keys lost. A store
// that cannot open its file at all, or was given no data directory, keeps values for this
// run only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/prefs/LastGoodCopyJob.h"
#include "platform/prefs/PrefsEntry.h"
#include "platform/prefs/PrefsFile.h"

// An int key whose saved value must lie within lowest .. highest.
struct PrefsIntRange {
    std::string key;
    int lowest = 0, highest = 0;
};

// What opening made of a damaged file.
struct PrefsSalvage {
    std::filesystem::path setAsideAs;   // where the damaged file went
    std::string reason;                 // what was wrong with it
    size_t kept = 0;                    // its entries copied into the new file
    std::vector<std::string> restored;  // keys taken from the last good copy
    std::vector<std::string> lost;      // keys of damaged entries found in neither
};

class PrefsStore {
public:
    // Opens the store of `dataDir` (created when missing); an empty path keeps no file.
    explicit PrefsStore(std::filesystem::path dataDir);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Keys with a range: a saved value outside it, or text under such a key, is logged once
    // (naming the key and the value) and read as the caller's default: the key counts as
    // missing, so the game writes it afresh as for a new player.
    void SetIntRanges(const std::vector<PrefsIntRange>& ranges);

    // The int under `key`; `defaultValue` when missing, a text entry or out of its range.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // The text under `key`; `defaultValue` when missing or an int entry.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    // False also for a ranged key whose value is not used (see SetIntRanges).
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes are durable already; this only retries writes that failed.
    void Save();

    // Every entry, sorted by key.
    std::vector<PrefsEntry> Entries() const;
    // <dataDir>/prefs.sqlite (empty without a data directory).
    const std::filesystem::path& FilePath() const { return filePath; }
    // Where a damaged file found at open was moved.
    std::optional<std::filesystem::path> SetAsidePath() const {
        return salvage ? std::optional(salvage->setAsideAs) : std::nullopt;
    }
    // What was kept, restored and lost of a damaged file found at open.
    const std::optional<PrefsSalvage>& Salvage() const { return salvage; }

    // Starts replacing <file>.last-good with a copy of the file's pages as they are now
    // (written off the game thread by a LastGoodCopyJob), once the copy is proven to
    // hold exactly the values in memory now; the engine calls it at each scene load. A
    // copy that is damaged or holds other values keeps the old copy and has the file
    // written afresh from memory when the copy is finished. Does nothing while the file is
    // behind, when switched off, or when nothing was written since the copy this store
    // made last. A copy still under way is finished first.
    void KeepLastGoodCopy();
    // Waits for a copy under way and acts on what became of it (the store's close does too).
    void FinishLastGoodCopy();
    // Finishes a copy that is done, without waiting (the engine calls it every frame).
    void CollectLastGoodCopy();
    void SetKeepsLastGoodCopy(bool keep) { keepsLastGoodCopy = keep; }
    std::filesystem::path LastGoodCopyPath() const;
    // True while the file holds every value (false without a file or after a failed write).
    bool IsSaved() const { return file && !fileBehind; }
    // Called after every write that reached the file (a browser copies the file into its
    // own storage then).
    void SetWriteListener(std::function<void()> listener) { afterWrite = std::move(listener); }

    // For keeping the store open after its engine closes (see PrefsStoreShelf): finishes a
    // copy under way and folds the log into the file, so the file alone holds every value.
    // False when there is no file, or it is behind or cannot be folded into.
    bool SettleForReuse();
    // Drops what the engine that used the store set up: key ranges, the values already
    // reported as not used, the write listener and the report of a damaged file.
    void ForgetEngine();

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, PrefsValue, KeyHash, std::equal_to<>>;

    void OpenFile(const std::filesystem::path& dataDir);
    bool SetAsideDamaged(const std::string& reason);
    void Adopt(PrefsFileOpening& opening);
    // Takes the sound rows of a damaged file, then the missing keys from the last good copy.
    void Recover(PrefsFileOpening& damaged);
    void RestoreFromLastGoodCopy(const std::vector<std::string>& damagedKeys);
    void ReportSalvage() const;
    void Store(std::string_view key, PrefsValue value);
    // Runs one file write, or a full rewrite when the file is behind; logs a failure.
    void Persist(std::string_view key, const std::function<bool(PrefsFile&)>& write);
    bool CatchUp();

    // The value under `key` when it is there and within its range; else null, logging
    // (once per key and value) a value that is not used, and how it is read instead.
    const PrefsValue* Usable(std::string_view key, std::string_view readAs) const;

    ValueMap values;
    std::unordered_map<std::string, std::pair<int, int>, KeyHash, std::equal_to<>> ranges;
    mutable std::unordered_set<std::string> refused;
    std::unique_ptr<PrefsFile> file;
    std::filesystem::path filePath;
    std::optional<PrefsSalvage> salvage;
    bool fileBehind = false;
    bool keepsLastGoodCopy = true;
    bool copyCurrent = false;  // the last good copy made by this store holds every value
    std::unique_ptr<LastGoodCopyJob> copying;
    // Writes to the file so far, and when the copy under way was asked for.
    uint64_t writes = 0, writesAtCopy = 0;
    std::function<void()> afterWrite;
};
