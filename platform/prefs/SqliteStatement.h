#pragma once
// A prepared statement, kept for the life of its owner and reset after every use.
// Parameters are bound by index (1-based, as in the SQL text).
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Compiles `sql` on `db`; false when it does not compile (the connection holds the error).
    bool Prepare(sqlite3* db, const char* sql);
    bool IsPrepared() const { return statement != nullptr; }

    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    void BindNull(int index);

    // Advances one row: true while a row is available; false when done or on error.
    bool StepRow();
    // Runs a statement that returns no rows; false on error.
    bool Run();
    // Result code of the last step (SQLITE_ROW, SQLITE_DONE or an error).
    int LastStepCode() const { return lastStep; }
    // Clears bindings and rewinds for the next use.
    void Reset();

    bool ColumnIsNull(int column) const;
    int64_t ColumnInt(int column) const;
    std::string_view ColumnText(int column) const;

private:
    sqlite3_stmt* statement = nullptr;
    int lastStep = 0;
};
