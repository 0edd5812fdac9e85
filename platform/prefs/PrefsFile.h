#pragma once
// The SQLite file behind a preference store. Opening proves the file before anything is
// written to it: integrity check, schema and version, every row readable, well typed and
// matching its checksum. Only then is it switched to WAL with synchronous=FULL, so each
// write is on disk when the call returns. A file that fails the proof is reported as
// damaged and left as it was, with the rows that still passed (for salvage).
//
// Each row carries a checksum of its key and value, so a flipped bit that SQLite's own
// checks cannot see (a renamed key, a changed number) is found. Version 1 files, which
// have no checksums, are accepted and upgraded in place.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/prefs/SqliteDatabase.h"
#include "platform/prefs/SqliteStatement.h"

using PrefsValue = std::variant<int, std::string>;

class PrefsFile;

struct PrefsFileOpening {
    enum class Outcome { Opened, Damaged, Unavailable };
    Outcome outcome = Outcome::Unavailable;
    std::unique_ptr<PrefsFile> file;  // set when Opened by Open
    // The stored entries; when Damaged, those that could still be read and passed.
    std::vector<std::pair<std::string, PrefsValue>> rows;
    // When Damaged: the keys (as read) of rows that failed their check.
    std::vector<std::string> damagedKeys;
    std::string reason;  // why it is Damaged or Unavailable
};

class PrefsFile {
public:
    static constexpr int kSchemaVersion = 2;

    // Opens or creates the store file at `path`.
    static PrefsFileOpening Open(const std::filesystem::path& path);
    // Proves and reads the file at `path` without writing to it; `file` stays null.
    static PrefsFileOpening Read(const std::filesystem::path& path);

    // The store's pages as they are now (its last commit), as the bytes of a file of its
    // own in rollback mode, which Read can prove; false with `error` when they cannot be read.
    bool TakeImage(std::string& image, std::string& error);
    // Writes `image` to `copy` (replaced when there) and syncs it; false with `error`.
    static bool WriteImage(const std::string& image, const std::filesystem::path& copy,
                           std::string& error);

    // Durable single-row writes; false with LastError() on failure.
    bool Put(std::string_view key, const PrefsValue& value);
    bool Remove(std::string_view key);
    bool RemoveAll();
    // Makes the file hold exactly `rows`, in one transaction.
    bool Rewrite(const std::vector<std::pair<std::string_view, const PrefsValue*>>& rows);

    // Folds every page of the log into the file, so the file alone holds every write; the
    // log keeps its length. False when some page could not be folded.
    bool FoldLog();

    // Why the last failed write failed.
    const std::string& LastError() const { return failure; }

private:
    PrefsFile() = default;
    static PrefsFileOpening OpenWith(const std::filesystem::path& path, bool writable);
    PrefsFileOpening Prove(bool writable);
    bool IsEmptyDatabase(bool& empty);
    bool CheckIntegrity(std::string& problem);
    bool CheckSchemaVersion(int& version, std::string& problem);
    // False when the rows cannot be listed at all; a read that stops early sets `damage`.
    bool LoadRows(PrefsFileOpening& opening, int version, std::string& damage);
    bool MakeDurable();
    // Gives the log its full length up front: a sync of a file whose size is unchanged
    // needs no journal commit of the file system's own, which makes each durable write
    // cheaper. Writes stay durable whether or not this succeeds.
    void ReserveLog();
    bool CreateSchema();
    bool Upgrade(const std::vector<std::pair<std::string, PrefsValue>>& rows);
    bool PrepareWrites();
    bool WriteAll(const std::vector<std::pair<std::string_view, const PrefsValue*>>& rows);
    PrefsFileOpening Failed(std::string reason);
    static PrefsFileOpening Salvaged(PrefsFileOpening opening, std::string damage);
    bool Fail();

    // The log is folded into the file every kFramesBeforeFold pages, so it stays within
    // its reserve: SQLite's header, the frames before a fold and those of the commit that
    // crosses it (a larger transaction grows the log, which is cut back at the next fold).
    static constexpr int kFramesBeforeFold = 32;
    static constexpr int kFramesPastFold = 8;
    static constexpr int kLogHeaderBytes = 32;
    static constexpr int kFrameHeaderBytes = 24;

    SqliteDatabase database;
    int64_t logReserve = 0;  // bytes; 0 when the file has no log (rollback mode)
    SqliteStatement upsert;
    SqliteStatement remove;
    SqliteStatement removeAll;
    std::string failure;
};
