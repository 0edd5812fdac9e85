#include "platform/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <limits>

namespace {

constexpr int kIntType = 0;
constexpr int kTextType = 1;
// A second process holding the write lock makes a write fail after this wait instead of
// stalling the game thread.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " int_value INTEGER, text_value TEXT);"
    "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "INSERT INTO meta(key, value) VALUES('schema_version', 1);"
    "COMMIT;";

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
    std::unique_ptr<PrefsFile> file(new PrefsFile());
    if (!file->database.Open(path)) {
        PrefsFileOpening opening;
        opening.reason = file->database.LastError();
        return opening;
    }
    PrefsFileOpening opening = file->Prove();
    if (opening.outcome == PrefsFileOpening::Outcome::Opened) opening.file = std::move(file);
    return opening;
}

PrefsFileOpening PrefsFile::Prove() {
    database.SetBusyTimeout(kBusyTimeoutMs);
    // Until the file is proven, closing must not checkpoint a WAL into it.
    database.SetCheckpointOnClose(false);
    std::string problem;
    bool empty = false;
    if (!CheckIntegrity(problem)) return Failed(problem);
    if (!IsEmptyDatabase(empty)) return Failed("cannot read the schema");
    PrefsFileOpening opening;
    if (!empty) {
        if (!CheckSchemaVersion(problem)) return Failed(problem);
        if (!LoadRows(opening)) return opening;
    }
    if (!MakeDurable()) return Failed("cannot enable durable writes");
    if (empty && !CreateSchema()) return Failed("cannot create the tables");
    if (!PrepareWrites()) return Failed("cannot prepare the writes");
    database.SetCheckpointOnClose(true);
    opening.outcome = PrefsFileOpening::Outcome::Opened;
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
    SqliteStatement check;
    problem = "integrity check failed";
    if (!check.Prepare(database.Handle(), "PRAGMA quick_check(1)")) return false;
    if (!check.StepRow()) return false;
    const std::string_view verdict = check.ColumnText(0);
    if (verdict == "ok") return true;
    problem += " (" + std::string(verdict) + ")";
    return false;
}

bool PrefsFile::IsEmptyDatabase(bool& empty) {
    SqliteStatement count;
    if (!count.Prepare(database.Handle(), "SELECT count(*) FROM sqlite_master")) return false;
    if (!count.StepRow()) return false;
    empty = count.ColumnInt(0) == 0;
    return true;
}

bool PrefsFile::CheckSchemaVersion(std::string& problem) {
    SqliteStatement version;
    problem = "not a preference store (no schema version)";
    if (!version.Prepare(database.Handle(),
                         "SELECT value FROM meta WHERE key = 'schema_version'") ||
        !version.StepRow())
        return false;
    const int64_t found = version.ColumnInt(0);
    if (found == kSchemaVersion) return true;
    problem =
        "schema version " + std::to_string(found) + ", expected " + std::to_string(kSchemaVersion);
    return false;
}

bool PrefsFile::LoadRows(PrefsFileOpening& opening) {
    SqliteStatement select;
    if (!select.Prepare(database.Handle(), "SELECT key, type, int_value, text_value FROM prefs")) {
        opening = Failed("not a preference store (prefs table)");
        return false;
    }
    while (select.StepRow()) {
        std::string key(select.ColumnText(0));
        const int64_t type = select.ColumnInt(1);
        const int64_t number = select.ColumnInt(2);
        const bool intFits = !select.ColumnIsNull(2) && number >= std::numeric_limits<int>::min() &&
                             number <= std::numeric_limits<int>::max();
        if (type == kIntType && intFits) {
            opening.rows.emplace_back(std::move(key), static_cast<int>(number));
        } else if (type == kTextType && !select.ColumnIsNull(3)) {
            opening.rows.emplace_back(std::move(key), std::string(select.ColumnText(3)));
        } else {
            opening = Failed("malformed entry \"" + key + "\"");
            return false;
        }
    }
    if (select.LastStepCode() == SQLITE_DONE) return true;
    opening = Failed("cannot read the entries");
    return false;
}

bool PrefsFile::MakeDurable() {
    SqliteStatement journal;
    if (!journal.Prepare(database.Handle(), "PRAGMA journal_mode=WAL") || !journal.StepRow())
        return false;
    // A file system without shared memory stays in rollback mode, which is durable too.
    return database.Exec("PRAGMA synchronous=FULL");
}

bool PrefsFile::CreateSchema() {
    if (database.Exec(kSchema)) return true;
    database.Exec("ROLLBACK");
    return false;
}

bool PrefsFile::PrepareWrites() {
    sqlite3* db = database.Handle();
    return upsert.Prepare(db,
                          "INSERT INTO prefs(key, type, int_value, text_value) VALUES(?1, ?2, ?3, "
                          "?4) ON CONFLICT(key) DO UPDATE SET type = excluded.type, int_value = "
                          "excluded.int_value, text_value = excluded.text_value") &&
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
    return upsert.Run() || Fail();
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
    bool written = RemoveAll();
    for (const auto& [key, value] : rows) {
        if (!written) break;
        written = Put(key, *value);
    }
    if (written && (database.Exec("COMMIT") || Fail())) return true;
    database.Exec("ROLLBACK");
    return false;
}
