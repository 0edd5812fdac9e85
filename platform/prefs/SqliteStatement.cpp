/*
 * Owns one compiled SQLite statement and lets it be run many times. Prepare compiles the SQL, the
 * Bind calls fill its parameters, and then StepRow walks the result rows or Run executes it in a
 * single step. Run resets the statement itself, while after StepRow the reset is left to the
 * caller. Parameters must be bound again after each reset, because Reset clears them.
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

// The source is left with null, so its destructor finalizes nothing and the handle has one owner.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement(std::exchange(other.statement, nullptr)), lastStep(other.lastStep) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement);
        statement = std::exchange(other.statement, nullptr);
        lastStep = other.lastStep;
    }
    return *this;
}

bool SqliteStatement::Prepare(sqlite3* db, const char* sql) {
    // Releases the statement from an earlier Prepare; finalizing null does nothing.
    sqlite3_finalize(statement);
    statement = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
           SQLITE_OK;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: the caller's buffer may not outlive the step.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, int64_t value) {
    sqlite3_bind_int64(statement, index, value);
}

void SqliteStatement::BindNull(int index) {
    sqlite3_bind_null(statement, index);
}

bool SqliteStatement::StepRow() {
    lastStep = sqlite3_step(statement);
    return lastStep == SQLITE_ROW;
}

bool SqliteStatement::Run() {
    lastStep = sqlite3_step(statement);
    const bool done = lastStep == SQLITE_DONE;
    // The result was saved before this, so LastStepCode still reports the step and not the reset.
    Reset();
    return done;
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size because this call may convert the value to UTF-8, which
    // changes the byte count. The returned view points into SQLite's memory and ends with the next
    // step, reset or finalize.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string_view(text, static_cast<size_t>(bytes)) : std::string_view();
}
