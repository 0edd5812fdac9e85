/*
 * Wraps one SQLite connection, from opening to error text. An open has to come before Exec and the
 * settings, which use its handle; LastCode and LastError also work without one.
 */
#include "platform/prefs/SqliteDatabase.h"

#include <sqlite3.h>

SqliteDatabase::~SqliteDatabase() {
    // close_v2 defers the close until every statement is finalized, so member order
    // in the owners does not matter.
    if (db) sqlite3_close_v2(db);
}

bool SqliteDatabase::Open(const std::filesystem::path& file) {
    return OpenWith(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

bool SqliteDatabase::OpenReadOnly(const std::filesystem::path& file) {
    return OpenWith(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
}

bool SqliteDatabase::OpenWith(const std::filesystem::path& file, int flags) {
    openFailureCode = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // SQLite can hand back a handle even when opening fails, so this tests the handle, and the
    // destructor closes it.
    if (db) sqlite3_extended_result_codes(db, 1);
    return openFailureCode == SQLITE_OK;
}

bool SqliteDatabase::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteDatabase::SetCheckpointOnClose(bool enabled) {
    // The SQLite option is a negative one (no checkpoint on close), so enabling passes 0.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db, milliseconds);
}

int SqliteDatabase::LastCode() const {
    // SQLITE_NOMEM stands in when no failure was recorded, so a null handle is not reported as
    // success.
    if (!db) return openFailureCode != SQLITE_OK ? openFailureCode : SQLITE_NOMEM;
    return sqlite3_extended_errcode(db);
}

std::string SqliteDatabase::LastError() const {
    const int code = LastCode();
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return std::string(message) + " (code " + std::to_string(code) + ")";
}
