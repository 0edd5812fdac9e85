#include "platform/prefs/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/core/AtomicFile.h"

namespace {

constexpr int kIntType = 0;
constexpr int kTextType = 1;
// A second process holding the write lock makes a write fail after this wait instead of
// stalling the game thread.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " int_value INTEGER, text_value TEXT, checksum INTEGER);"
    "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "INSERT INTO meta(key, value) VALUES('schema_version', 2);"
    "COMMIT;";

// Version 1 had no checksum column.
constexpr const char* kUpgradeFromVersion1 =
    "ALTER TABLE prefs ADD COLUMN checksum INTEGER;"
    "UPDATE meta SET value = 2 WHERE key = 'schema_version';";

// 64-bit FNV-1a over the key, the type and the value: any single changed bit of a row
// changes it.
class RowChecksum {
public:
    static int64_t Of(std::string_view key, const PrefsValue& value) {
        RowChecksum sum;
        sum.Add(key);
        sum.Add(std::string_view("\0", 1));
        if (const int* number = std::get_if<int>(&value)) {
            sum.Add("i" + std::to_string(*number));
        } else {
            sum.Add("t");
            sum.Add(std::get<std::string>(value));
        }
        return static_cast<int64_t>(sum.hash);  // modular since C++20
    }

private:
    void Add(std::string_view bytes) {
        for (const char byte : bytes) {
            hash ^= static_cast<unsigned char>(byte);
            hash *= 0x100000001b3ull;
        }
    }
    uint64_t hash = 0xcbf29ce484222325ull;
};

// The value of a listed row (key, type, int_value, text_value) when it is well typed.
std::optional<PrefsValue> RowValue(const SqliteStatement& row) {
    const int64_t type = row.ColumnInt(1);
    const int64_t number = row.ColumnInt(2);
    const bool intFits = !row.ColumnIsNull(2) && number >= std::numeric_limits<int>::min() &&
                         number <= std::numeric_limits<int>::max();
    if (type == kIntType && intFits) return PrefsValue(static_cast<int>(number));
    if (type == kTextType && !row.ColumnIsNull(3))
        return PrefsValue(std::string(row.ColumnText(3)));
    return std::nullopt;
}

std::string QuotedKeys(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) list += (list.empty() ? "\"" : ", \"") + key + "\"";
    return list;
}

// Codes that say the file could not be reached now, as opposed to a file that is not a store.
bool IsAccessProblem(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

}  // namespace

PrefsFileOpening PrefsFile::Open(const std::filesystem::path& path) {
    return OpenWith(path, true);
}

PrefsFileOpening PrefsFile::Read(const std::filesystem::path& path) {
    return OpenWith(path, false);
}

PrefsFileOpening PrefsFile::OpenWith(const std::filesystem::path& path, bool writable) {
    std::unique_ptr<PrefsFile> file(new PrefsFile());
    const bool opened = writable ? file->database.Open(path) : file->database.OpenReadOnly(path);
    if (!opened) {
        PrefsFileOpening opening;
        opening.reason = file->database.LastError();
        return opening;
    }
    PrefsFileOpening opening = file->Prove(writable);
    if (writable && opening.outcome == PrefsFileOpening::Outcome::Opened)
        opening.file = std::move(file);
    return opening;
}

PrefsFileOpening PrefsFile::Prove(bool writable) {
    database.SetBusyTimeout(kBusyTimeoutMs);
    // Until the file is proven, closing must not checkpoint a WAL into it.
    database.SetCheckpointOnClose(false);
    // Damage found here does not end the proof: the rows that can still be read are kept.
    std::string damage;
    if (!CheckIntegrity(damage)) {
        PrefsFileOpening failed = Failed(damage);
        if (failed.outcome == PrefsFileOpening::Outcome::Unavailable) return failed;
        damage = failed.reason;
    }
    // A file already known to be damaged yields what was read so far when the next step fails.
    const auto stop = [&](const char* problem) {
        return damage.empty() ? Failed(problem) : Salvaged({}, damage);
    };
    bool empty = false;
    if (!IsEmptyDatabase(empty)) return stop("cannot read the schema");
    PrefsFileOpening opening;
    int version = kSchemaVersion;
    if (!empty) {
        std::string problem;
        if (!CheckSchemaVersion(version, problem)) return stop(problem.c_str());
        if (!LoadRows(opening, version, damage))
            return stop("not a preference store (prefs table)");
    }
    if (!damage.empty() || !opening.damagedKeys.empty())
        return Salvaged(std::move(opening), std::move(damage));
    opening.outcome = PrefsFileOpening::Outcome::Opened;
    if (!writable) return opening;
    if (!MakeDurable()) return Failed("cannot enable durable writes");
    if (empty && !CreateSchema()) return Failed("cannot create the tables");
    if (version < kSchemaVersion ? !Upgrade(opening.rows) : !PrepareWrites())
        return Failed(version < kSchemaVersion ? "cannot add row checksums"
                                               : "cannot prepare the writes");
    database.SetCheckpointOnClose(true);
    ReserveLog();
    return opening;
}

PrefsFileOpening PrefsFile::Salvaged(PrefsFileOpening opening, std::string damage) {
    opening.outcome = PrefsFileOpening::Outcome::Damaged;
    const auto& keys = opening.damagedKeys;
    if (damage.empty())
        damage = (keys.size() == 1 ? "malformed entry " : "malformed entries ") + QuotedKeys(keys);
    opening.reason = std::move(damage);
    return opening;
}

PrefsFileOpening PrefsFile::Failed(std::string reason) {
    PrefsFileOpening opening;
    const int code = database.LastCode();
    const bool sqliteFailed = code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE;
    opening.outcome = sqliteFailed && IsAccessProblem(code) ? PrefsFileOpening::Outcome::Unavailable
                                                            : PrefsFileOpening::Outcome::Damaged;
    opening.reason = sqliteFailed ? reason + ": " + database.LastError() : std::move(reason);
    return opening;
}

bool PrefsFile::CheckIntegrity(std::string& problem) {
    // The full check, not the quick one: it also matches the key index against the rows,
    // where a flipped byte would let a later write add a second row under one key.
    SqliteStatement check;
    const bool ran =
        check.Prepare(database.Handle(), "PRAGMA integrity_check(1)") && check.StepRow();
    const std::string_view verdict = ran ? check.ColumnText(0) : "";
    if (verdict == "ok") return true;
    problem = "integrity check failed";
    if (ran) problem += " (" + std::string(verdict) + ")";
    return false;
}

bool PrefsFile::IsEmptyDatabase(bool& empty) {
    SqliteStatement count;
    if (!count.Prepare(database.Handle(), "SELECT count(*) FROM sqlite_master")) return false;
    if (!count.StepRow()) return false;
    empty = count.ColumnInt(0) == 0;
    return true;
}

bool PrefsFile::CheckSchemaVersion(int& version, std::string& problem) {
    SqliteStatement stored;
    problem = "not a preference store (no schema version)";
    if (!stored.Prepare(database.Handle(), "SELECT value FROM meta WHERE key = 'schema_version'") ||
        !stored.StepRow())
        return false;
    const int64_t found = stored.ColumnInt(0);
    if (found >= 1 && found <= kSchemaVersion) {
        version = static_cast<int>(found);
        return true;
    }
    problem = "schema version " + std::to_string(found) + ", expected 1 .. " +
              std::to_string(kSchemaVersion);
    return false;
}

bool PrefsFile::LoadRows(PrefsFileOpening& opening, int version, std::string& damage) {
    const bool checksummed = version >= 2;
    SqliteStatement select;
    if (!select.Prepare(database.Handle(),
                        checksummed ? "SELECT key, type, int_value, text_value, checksum FROM prefs"
                                    : "SELECT key, type, int_value, text_value FROM prefs"))
        return false;
    while (select.StepRow()) {
        std::string key(select.ColumnText(0));
        std::optional<PrefsValue> value = RowValue(select);
        const bool sound =
            value && (!checksummed || (!select.ColumnIsNull(4) &&
                                       select.ColumnInt(4) == RowChecksum::Of(key, *value)));
        if (sound)
            opening.rows.emplace_back(std::move(key), std::move(*value));
        else
            opening.damagedKeys.push_back(std::move(key));
    }
    if (select.LastStepCode() != SQLITE_DONE && damage.empty())
        damage = "cannot read every entry: " + database.LastError();
    return true;
}

bool PrefsFile::MakeDurable() {
    SqliteStatement journal;
    if (!journal.Prepare(database.Handle(), "PRAGMA journal_mode=WAL") || !journal.StepRow())
        return false;
    // A file system without shared memory stays in rollback mode, which is durable too.
    const bool logged = journal.ColumnText(0) == "wal";
    if (!database.Exec("PRAGMA synchronous=FULL")) return false;
    // The close still folds the log into the file, but keeps the log (emptied) and its
    // index, so the next start does not make them again.
    int persist = 1;
    sqlite3_file_control(database.Handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    SqliteStatement pageSize;
    if (!logged || !pageSize.Prepare(database.Handle(), "PRAGMA page_size") || !pageSize.StepRow())
        return database.Exec("PRAGMA journal_size_limit=0");
    logReserve = kLogHeaderBytes + (kFramesBeforeFold + kFramesPastFold) *
                                       (kFrameHeaderBytes + pageSize.ColumnInt(0));
    return database.Exec(
               ("PRAGMA wal_autocheckpoint=" + std::to_string(kFramesBeforeFold)).c_str()) &&
           database.Exec(("PRAGMA journal_size_limit=" + std::to_string(logReserve)).c_str());
}

// Zeros past the log's last frame are no frame to SQLite (a frame's salt and checksum
// must match), so they can be added while the write lock keeps other writers out.
void PrefsFile::ReserveLog() {
    if (logReserve == 0 || !database.Exec("BEGIN IMMEDIATE")) return;
    const char* log = sqlite3_filename_wal(sqlite3_db_filename(database.Handle(), "main"));
    const int fd = log ? ::open(log, O_WRONLY | O_CLOEXEC) : -1;
    const off_t size = fd >= 0 ? ::lseek(fd, 0, SEEK_END) : -1;
    if (size >= 0 && size < logReserve &&
        AtomicFile::WriteAll(fd, std::string(static_cast<size_t>(logReserve - size), '\0')))
        ::fdatasync(fd);
    if (fd >= 0) ::close(fd);
    database.Exec("COMMIT");
}

bool PrefsFile::CreateSchema() {
    if (database.Exec(kSchema)) return true;
    database.Exec("ROLLBACK");
    return false;
}

bool PrefsFile::Upgrade(const std::vector<std::pair<std::string, PrefsValue>>& rows) {
    std::vector<std::pair<std::string_view, const PrefsValue*>> all;
    all.reserve(rows.size());
    for (const auto& [key, value] : rows) all.emplace_back(key, &value);
    if (database.Exec("BEGIN IMMEDIATE") && database.Exec(kUpgradeFromVersion1) &&
        PrepareWrites() && WriteAll(all) && database.Exec("COMMIT"))
        return true;
    database.Exec("ROLLBACK");
    return false;
}

bool PrefsFile::PrepareWrites() {
    sqlite3* db = database.Handle();
    return upsert.Prepare(
               db,
               "INSERT INTO prefs(key, type, int_value, text_value, checksum) VALUES(?1, "
               "?2, ?3, ?4, ?5) ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
               "int_value = excluded.int_value, text_value = excluded.text_value, "
               "checksum = excluded.checksum") &&
           remove.Prepare(db, "DELETE FROM prefs WHERE key = ?1") &&
           removeAll.Prepare(db, "DELETE FROM prefs");
}

bool PrefsFile::Put(std::string_view key, const PrefsValue& value) {
    upsert.BindText(1, key);
    if (const int* number = std::get_if<int>(&value)) {
        upsert.BindInt(2, kIntType);
        upsert.BindInt(3, *number);
        upsert.BindNull(4);
    } else {
        upsert.BindInt(2, kTextType);
        upsert.BindNull(3);
        upsert.BindText(4, std::get<std::string>(value));
    }
    upsert.BindInt(5, RowChecksum::Of(key, value));
    return upsert.Run() || Fail();
}

bool PrefsFile::FoldLog() {
    int logged = 0, folded = 0;
    if (sqlite3_wal_checkpoint_v2(database.Handle(), "main", SQLITE_CHECKPOINT_FULL, &logged,
                                  &folded) != SQLITE_OK)
        return Fail();
    // The log keeps its length (and its reserve); the next write starts it over.
    return logged == folded;
}

bool PrefsFile::Fail() {
    failure = database.LastError();
    return false;
}

bool PrefsFile::Remove(std::string_view key) {
    remove.BindText(1, key);
    return remove.Run() || Fail();
}

bool PrefsFile::RemoveAll() {
    return removeAll.Run() || Fail();
}

bool PrefsFile::Rewrite(const std::vector<std::pair<std::string_view, const PrefsValue*>>& rows) {
    if (!database.Exec("BEGIN IMMEDIATE")) return Fail();
    if (WriteAll(rows) && (database.Exec("COMMIT") || Fail())) return true;
    database.Exec("ROLLBACK");
    return false;
}

bool PrefsFile::WriteAll(const std::vector<std::pair<std::string_view, const PrefsValue*>>& rows) {
    bool written = RemoveAll();
    for (const auto& [key, value] : rows) {
        if (!written) break;
        written = Put(key, *value);
    }
    return written;
}

namespace {

// Bytes 18 and 19 of a database file: the format versions to write and to read it with.
constexpr size_t kFormatVersionsAt = 18;
constexpr char kRollbackJournal = 1;

}  // namespace

bool PrefsFile::TakeImage(std::string& image, std::string& error) {
    sqlite3_int64 size = 0;
    unsigned char* pages = sqlite3_serialize(database.Handle(), "main", &size, 0);
    if (!pages || size <= static_cast<sqlite3_int64>(kFormatVersionsAt + 1)) {
        sqlite3_free(pages);
        error = "cannot read the save's pages: " + database.LastError();
        return false;
    }
    image.assign(reinterpret_cast<const char*>(pages), static_cast<size_t>(size));
    sqlite3_free(pages);
    // The store's pages say write-ahead log; the copy is one file that needs none.
    image[kFormatVersionsAt] = image[kFormatVersionsAt + 1] = kRollbackJournal;
    return true;
}

bool PrefsFile::WriteImage(const std::string& image, const std::filesystem::path& copy,
                           std::string& error) {
    // A journal left beside the copy by a killed writer would be rolled into it when read.
    std::error_code ignored;
    std::filesystem::remove(copy.string() + "-journal", ignored);
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && AtomicFile::WriteAll(fd, image) && ::fdatasync(fd) == 0;
    if (!written) error = "cannot write the copy " + copy.string() + ": " + std::strerror(errno);
    if (fd >= 0 && ::close(fd) != 0 && written) {
        error = "cannot write the copy " + copy.string() + ": " + std::strerror(errno);
        written = false;
    }
    return written;
}
