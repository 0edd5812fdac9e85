/*
 * Serves reads from a map in memory and mirrors each change into a SQLite file. Opening fills the
 * map from the file, or from the sound rows of a damaged one and then the last good copy. Setters
 * and deletes change the map first and go on to Persist, which writes the one change, or the whole
 * map through CatchUp when the file is behind. fileBehind carries that state between calls, and a
 * successful CatchUp clears it. A count of writes tells whether a copy made in the background
 * still matches the file when it is finished.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/prefs/DamagedSave.h"

namespace {

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Creates `dir` and its missing parents, syncing each parent that gained an entry.
void CreateDirectories(const std::filesystem::path& dir, std::error_code& failure) {
    // Collected before anything is created, since afterwards the new folders cannot be told from
    // the old. With /a present and /a/b/c asked for, the list is /a/b/c, /a/b, so /a/b and /a are
    // synced.
    std::vector<std::filesystem::path> missing;
    for (auto at = dir; !at.empty() && !std::filesystem::exists(at, failure);
         at = at.parent_path()) {
        missing.push_back(at);
        // A root is its own parent, so the walk would not end by itself if the root were reported
        // as missing.
        if (at == at.parent_path()) break;
    }
    std::filesystem::create_directories(dir, failure);
    if (failure) return;
    // SQLite syncs the entries of its own files, but not of the folders made for them.
    for (const auto& created : missing) AtomicFile::SyncDirectory(created.parent_path());
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path dataDir) {
    if (dataDir.empty()) return;
    filePath = dataDir / "prefs.sqlite";
    OpenFile(dataDir);
}

PrefsStore::~PrefsStore() {
    // Comes first because a copy that turns out to differ marks the file as behind; whatever is
    // still unsaved then gets one last try below.
    FinishLastGoodCopy();
    if (file && fileBehind && !CatchUp())
        Log::Error("Prefs: unsaved changes lost on close of " + filePath.string() + ": " +
                   file->LastError());
}

void PrefsStore::OpenFile(const std::filesystem::path& dataDir) {
    std::error_code failure;
    CreateDirectories(dataDir, failure);
    if (failure) {
        Log::Error("Prefs: cannot create the data directory " + dataDir.string() + ": " +
                   failure.message() + "; settings will not be kept after this run");
        return;
    }
    PrefsFileOpening opening = PrefsFile::Open(filePath);
    if (opening.outcome == PrefsFileOpening::Outcome::Damaged) {
        // Leaves `file` null and the map empty: the store runs in memory, and the damaged file is
        // not written to.
        if (!SetAsideDamaged(opening.reason)) return;
        Recover(opening);
        // The damaged file has been moved away, so this opens a new file under the same path.
        opening = PrefsFile::Open(filePath);
    }
    if (opening.outcome != PrefsFileOpening::Outcome::Opened) {
        // The damaged file has already been moved, so its report is due even when no new file
        // opens; the recovered values then live in memory only.
        if (salvage) ReportSalvage();
        Log::Error("Prefs: cannot open save " + filePath.string() + " (" + opening.reason +
                   "); settings will not be kept after this run");
        return;
    }
    Adopt(opening);
    if (!salvage) return;
    ReportSalvage();
    if (!values.empty() && !CatchUp()) {
        // Makes the next write or Save retry the full rewrite, instead of adding one row to a file
        // that lacks the recovered ones.
        fileBehind = true;
        Log::Error("Prefs: cannot write the recovered entries to " + filePath.string() + ": " +
                   file->LastError() + "; they are kept for this run");
    }
}

bool PrefsStore::SetAsideDamaged(const std::string& reason) {
    std::string error;
    const auto aside = DamagedSave::SetAside(filePath, error);
    if (!aside) {
        Log::Error("Prefs: damaged save " + filePath.string() + " (" + reason +
                   ") could not be set aside (" + error +
                   "); it is left untouched and settings will not be kept after this run");
        return false;
    }
    salvage.emplace();
    salvage->setAsideAs = *aside;
    salvage->reason = reason;
    return true;
}

void PrefsStore::Recover(PrefsFileOpening& damaged) {
    for (auto& [key, value] : damaged.rows)
        values.insert_or_assign(std::move(key), std::move(value));
    // Counted before the last good copy is read, so it covers only rows of the damaged file.
    salvage->kept = values.size();
    RestoreFromLastGoodCopy(damaged.damagedKeys);
}

void PrefsStore::RestoreFromLastGoodCopy(const std::vector<std::string>& damagedKeys) {
    std::error_code missing;
    if (std::filesystem::exists(LastGoodCopyPath(), missing)) {
        // A damaged copy still gives the rows that pass their checksums.
        PrefsFileOpening copy = PrefsFile::Read(LastGoodCopyPath());
        if (copy.outcome != PrefsFileOpening::Outcome::Opened)
            Log::Error("Prefs: the last good copy " + LastGoodCopyPath().string() +
                       " is damaged too (" + copy.reason + ")");
        // A key the damaged file still had wins, as its value may be newer than the copy's. With
        // volume=7 kept and volume=5, level=3 in the copy, only level is added and listed as
        // restored.
        for (auto& [key, value] : copy.rows)
            if (values.try_emplace(key, std::move(value)).second) salvage->restored.push_back(key);
        std::sort(salvage->restored.begin(), salvage->restored.end());
    }
    // These keys are as read from damaged rows, so one found in neither source may be listed under
    // a garbled name.
    for (const std::string& key : damagedKeys)
        if (!values.contains(key)) salvage->lost.push_back(key);
}

void PrefsStore::ReportSalvage() const {
    const auto list = [](const std::vector<std::string>& keys) {
        std::string text;
        for (const std::string& key : keys) text += (text.empty() ? "" : ", ") + Quoted(key);
        return text;
    };
    // Both must be empty for the first wording. With nothing kept but two keys restored, the text
    // starts "kept 0 entries" and goes on with the restored keys.
    std::string outcome = salvage->kept == 0 && salvage->restored.empty()
                              ? "starting with an empty store"
                              : "kept " + std::to_string(salvage->kept) + " entries";
    if (!salvage->restored.empty())
        outcome += "; restored from the last good copy: " + list(salvage->restored);
    if (!salvage->lost.empty()) outcome += "; lost: " + list(salvage->lost);
    Log::Error("Prefs: damaged save " + filePath.string() + " set aside as " +
               salvage->setAsideAs.string() + " (" + salvage->reason + "); " + outcome);
}

std::filesystem::path PrefsStore::LastGoodCopyPath() const {
    // Appends to the whole file name, giving prefs.sqlite.last-good; without a file the path stays
    // empty instead of becoming a bare suffix.
    return filePath.empty() ? filePath : std::filesystem::path(filePath.string() + ".last-good");
}

void PrefsStore::KeepLastGoodCopy() {
    // Finishing the earlier copy settles copyCurrent and can set fileBehind, and the next line
    // tests both.
    FinishLastGoodCopy();
    if (!file || fileBehind || !keepsLastGoodCopy || copyCurrent) return;
    std::string image, error;
    if (!file->TakeImage(image, error)) {
        Log::Error("Prefs: last good copy " + LastGoodCopyPath().string() +
                   " not replaced: " + error);
        return;
    }
    // Image and values are taken in the same call, with no write between them, so the job compares
    // two views of one state.
    copying = std::make_unique<LastGoodCopyJob>(
        std::move(image), LastGoodCopyJob::Values(values.begin(), values.end()),
        LastGoodCopyPath());
    // If writes is 12 here and one changed value is stored before the copy is finished, 13 differs
    // from 12, copyCurrent stays false and the next scene load makes a new copy.
    writesAtCopy = writes;
}

void PrefsStore::CollectLastGoodCopy() {
    if (copying && copying->Done()) FinishLastGoodCopy();
}

void PrefsStore::FinishLastGoodCopy() {
    if (!copying) return;
    const LastGoodCopyJob::Outcome outcome = copying->Finish();
    // The job is dropped before Save runs, so a write listener that calls back into the store
    // finds no copy under way.
    copying.reset();
    if (outcome.replaced) {
        // A write since the copy was asked for is not in it.
        copyCurrent = writes == writesAtCopy;
        return;
    }
    Log::Error("Prefs: last good copy " + LastGoodCopyPath().string() +
               " not replaced: " + outcome.error);
    if (!outcome.differs) return;
    // Set although no write has failed, because Save does nothing otherwise. The map is taken as
    // right, and CatchUp replaces the file's rows with it.
    fileBehind = true;
    Save();
}

// The order matters: finishing the copy can set fileBehind, which has to be false before the log
// is folded.
bool PrefsStore::SettleForReuse() {
    FinishLastGoodCopy();
    return file && !fileBehind && file->FoldLog();
}

// The values, the open file and copyCurrent stay, so the next engine makes no new copy until
// something is written.
void PrefsStore::ForgetEngine() {
    ranges.clear();
    refused.clear();
    afterWrite = nullptr;
    salvage.reset();
}

// On a plain open this fills an empty map. After a recovery the map already holds the salvaged
// entries, and the new file has no rows to add.
void PrefsStore::Adopt(PrefsFileOpening& opening) {
    file = std::move(opening.file);
    values.reserve(opening.rows.size());
    for (auto& [key, value] : opening.rows)
        values.insert_or_assign(std::move(key), std::move(value));
}

// Ranges are merged: a key named in an earlier call and not in this one keeps its range.
void PrefsStore::SetIntRanges(const std::vector<PrefsIntRange>& keyRanges) {
    for (const PrefsIntRange& range : keyRanges)
        ranges.insert_or_assign(range.key, std::pair{range.lowest, range.highest});
}

const PrefsValue* PrefsStore::Usable(std::string_view key, std::string_view readAs) const {
    const auto found = values.find(key);
    if (found == values.end()) return nullptr;
    const auto range = ranges.find(key);
    // Without a range a value of either type is passed on, and the caller tests the type.
    if (range == ranges.end()) return &found->second;
    const int* number = std::get_if<int>(&found->second);
    const auto [lowest, highest] = range->second;
    // Both ends belong to the range: with 0 .. 100, the number 100 is used, while 101 and any text
    // are refused.
    if (number && *number >= lowest && *number <= highest) return &found->second;
    const std::string expected = std::to_string(lowest) + " .. " + std::to_string(highest);
    const std::string why = number ? "holds " + std::to_string(*number) + ", outside " + expected
                                   : "holds text \"" +
                                         std::get<std::string>(found->second).substr(0, 40) +
                                         "\" where a number " + expected + " is expected";
    // The reason is part of the entry, so a key going from a refused 150 to a refused 200 is
    // logged again. Texts that share their first 40 characters count as the same value.
    if (refused.insert(std::string(key) + "\n" + why).second)
        Log::Error("Prefs: saved key " + Quoted(key) + " " + why + "; read as " +
                   std::string(readAs));
    return nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const PrefsValue* value = Usable(key, std::to_string(defaultValue));
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

// Does not go through Usable, so text under a ranged key is still returned here, though GetInt and
// HasKey pass it over.
std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values.find(key);
    const std::string* text =
        found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    // The word is used only in the log line, to say how a refused value is read.
    return Usable(key, "missing") != nullptr;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

void PrefsStore::Store(std::string_view key, PrefsValue value) {
    auto found = values.find(key);
    if (found == values.end()) {
        found = values.emplace(std::string(key), std::move(value)).first;
    } else {
        // The file holds it already: writing it again would cost a durable write for nothing.
        if (found->second == value && file && !fileBehind) return;
        // Also reached when only the type changes: the variant compares which type it holds first,
        // so int 5 and text "5" are different.
        found->second = std::move(value);
    }
    // `value` has been moved from by now, so the file write takes its data from the map.
    const PrefsValue& stored = found->second;
    Persist(key, [&](PrefsFile& target) { return target.Put(key, stored); });
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return;
    // Erased before the file is touched, so if Remove fails, the later rewrite from the map drops
    // the row as well.
    values.erase(found);
    Persist(key, [&](PrefsFile& target) { return target.Remove(key); });
}

void PrefsStore::DeleteAll() {
    values.clear();
    Persist("(all keys)", [](PrefsFile& target) { return target.RemoveAll(); });
}

void PrefsStore::Save() {
    if (!file || !fileBehind) return;
    if (CatchUp()) {
        if (afterWrite) afterWrite();
        return;
    }
    Log::Error("Prefs: cannot save " + filePath.string() + ": " + file->LastError() +
               "; the values are kept for this run");
}

void PrefsStore::Persist(std::string_view key, const std::function<bool(PrefsFile&)>& write) {
    if (!file) return;
    // Cleared and counted before the outcome is known, so a failed attempt also makes the last
    // good copy count as out of date.
    copyCurrent = false;
    ++writes;
    // The map already contains this change, so when the file is behind the full rewrite covers it
    // and the single write is not needed.
    const bool written = fileBehind ? CatchUp() : write(*file);
    if (written) {
        if (afterWrite) afterWrite();
        return;
    }
    fileBehind = true;
    Log::Error("Prefs: cannot save key " + Quoted(key) + " to " + filePath.string() + ": " +
               file->LastError() + "; the value is kept for this run");
}

// Needs an open file. On failure fileBehind is left as it was, so a caller that finds it false has
// to set it.
bool PrefsStore::CatchUp() {
    copyCurrent = false;
    // A call through Persist raises the count twice, which does no harm as it is only tested for
    // equality.
    ++writes;
    std::vector<std::pair<std::string_view, const PrefsValue*>> rows;
    rows.reserve(values.size());
    // The rows point into the map, which must not change until Rewrite returns.
    for (const auto& [key, value] : values) rows.emplace_back(key, &value);
    if (!file->Rewrite(rows)) return false;
    fileBehind = false;
    Log::Info("Prefs: unsaved changes written to " + filePath.string());
    return true;
}

// Key ranges are not applied, so values that GetInt would refuse are listed too.
std::vector<PrefsEntry> PrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        PrefsEntry entry;
        entry.key = key;
        if (const int* number = std::get_if<int>(&value)) {
            entry.intValue = *number;
        } else {
            entry.isText = true;
            entry.textValue = std::get<std::string>(value);
        }
        entries.push_back(std::move(entry));
    }
    // The map has no fixed order, so sorting is what makes the list the same for the same entries.
    std::sort(entries.begin(), entries.end(),
              [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return entries;
}
