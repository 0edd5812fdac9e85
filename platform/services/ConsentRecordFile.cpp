#include "platform/services/ConsentRecordFile.h"

#include <fstream>
#include <string>

#include "platform/core/Log.h"

ConsentStatus ConsentRecordFile::Load() const {
    if (path.empty() || !std::filesystem::exists(path)) return ConsentStatus::Unknown;
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (auto status = ConsentStatusFromName(text)) return *status;
    Log::Warning("Ads consent record " + path.string() + " is damaged (\"" + text.substr(0, 40) +
                 "\"); consent is Unknown");
    return ConsentStatus::Unknown;
}

void ConsentRecordFile::Save(ConsentStatus status) const {
    if (path.empty()) return;
    std::error_code ignored;  // a failure to create it shows up as the write error below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::trunc);
    out << ConsentStatusName(status) << "\n";
    out.flush();
    if (!out) Log::Warning("Ads consent record " + path.string() + " could not be written");
}
