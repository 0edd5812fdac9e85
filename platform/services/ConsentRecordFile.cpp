/*
 * Keeps one consent status as its name on a single line of text. Save writes what
 * ConsentStatusName gives and Load reads it back through ConsentStatusFromName, so the two must
 * agree.
 */
#include "platform/services/ConsentRecordFile.h"

#include <fstream>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

ConsentStatus ConsentRecordFile::Load() const {
    if (path.empty() || !std::filesystem::exists(path)) return ConsentStatus::Unknown;
    std::ifstream in(path);
    std::string text;
    // Only the first line counts, and its trailing spaces and carriage returns are cut, so a
    // record with Windows line ends still matches.
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (auto status = ConsentStatusFromName(text)) return *status;
    Log::Warning("Ads consent record " + path.string() + " is damaged (\"" + text.substr(0, 40) +
                 "\"); consent is Unknown");
    return ConsentStatus::Unknown;
}

void ConsentRecordFile::Save(ConsentStatus status) const {
    if (path.empty()) return;
    // Rewritten on every start: a crash mid-write must not lose the player's answer.
    std::string error;
    if (!AtomicFile::Write(path, std::string(ConsentStatusName(status)) + "\n", error))
        Log::Warning("Ads consent record " + path.string() + " could not be written: " + error);
}
