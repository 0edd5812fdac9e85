#pragma once
// One SQLite connection, closed with the object. Only constant SQL goes through Exec;
// anything carrying a key or a value goes through a prepared SqliteStatement.
#include <filesystem>
#include <string>

struct sqlite3;

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (creating it when missing) the database file; false with LastError() on failure.
    bool Open(const std::filesystem::path& file);
    // Opens an existing database file that this connection never writes to.
    bool OpenReadOnly(const std::filesystem::path& file);
    // Runs constant SQL (pragmas, schema); false with LastError() on failure.
    bool Exec(const char* sql);
    // Whether the last checkpoint on close is skipped (kept on while the file is unproven).
    void SetCheckpointOnClose(bool enabled);
    void SetBusyTimeout(int milliseconds);

    sqlite3* Handle() const { return db; }
    // Extended result code of the last failed call on this connection.
    int LastCode() const;
    // "<sqlite message> (code N)" for the last failed call.
    std::string LastError() const;

private:
    bool OpenWith(const std::filesystem::path& file, int flags);
    sqlite3* db = nullptr;
    int openFailureCode = 0;
};
