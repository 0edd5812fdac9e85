#pragma once
// The SQLite file behind a preference store. Opening proves the file before anything is
// written to it: integrity check, schema and version, every row readable and well typed.
// Only then is it switched to WAL with synchronous=FULL, so each write is on disk when
// the call returns. A file that fails the proof is reported as damaged and left as it was.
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
    std::unique_ptr<PrefsFile> file;                       // set when Opened
    std::vector<std::pair<std::string, PrefsValue>> rows;  // the stored entries
    std::string reason;                                    // why it is Damaged or Unavailable
};

class PrefsFile {
public:
    static constexpr int kSchemaVersion = 1;

    // Opens or creates the store file at `path`.
    static PrefsFileOpening Open(const std::filesystem::path& path);

    // Durable single-row writes; false with LastError() on failure.
    bool Put(std::string_view key, const PrefsValue& value);
    bool Remove(std::string_view key);
    bool RemoveAll();
    // Makes the file hold exactly `rows`, in one transaction.
    bool Rewrite(const std::vector<std::pair<std::string_view, const PrefsValue*>>& rows);

    // Why the last failed write failed.
    const std::string& LastError() const { return failure; }

private:
    PrefsFile() = default;
    PrefsFileOpening Prove();
    bool IsEmptyDatabase(bool& empty);
    bool CheckIntegrity(std::string& problem);
    bool CheckSchemaVersion(std::string& problem);
    bool LoadRows(PrefsFileOpening& opening);
    bool MakeDurable();
    bool CreateSchema();
    bool PrepareWrites();
    PrefsFileOpening Failed(std::string reason);
    bool Fail();

    SqliteDatabase database;
    SqliteStatement upsert;
    SqliteStatement remove;
    SqliteStatement removeAll;
    std::string failure;
};
