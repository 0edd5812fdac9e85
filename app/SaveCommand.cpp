#include "app/SaveCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataDirectoryLock.h"
#include "platform/prefs/PrefsFile.h"

namespace {

constexpr const char* kHelp =
    "usage: sniper save show|reset [--yes] [--data-dir DIR]\n"
    "  show    print every saved key with its value (missing catalogue keys read as their\n"
    "          defaults)\n"
    "  reset   remove the save after asking (--yes skips the question)\n";

int Show(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "prefs.sqlite";
    if (!std::filesystem::exists(file)) {
        std::printf("no save in %s (a new player)\n", dataDir.c_str());
        return 0;
    }
    // The file is opened directly, not through the store: a damaged one is only reported,
    // never set aside by this tool.
    PrefsFileOpening opening = PrefsFile::Open(file);
    if (opening.outcome != PrefsFileOpening::Outcome::Opened) {
        std::fprintf(stderr, "sniper save: %s cannot be read (%s); it was left as it is\n",
                     file.c_str(), opening.reason.c_str());
        return 1;
    }
    std::sort(opening.rows.begin(), opening.rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::printf("save: %s\n", file.c_str());
    for (const auto& [key, value] : opening.rows) {
        if (const auto* text = std::get_if<std::string>(&value))
            std::printf("  %-28s text  \"%s\"\n", key.c_str(), text->c_str());
        else
            std::printf("  %-28s int   %d\n", key.c_str(), std::get<int>(value));
    }
    return 0;
}

int Reset(const std::filesystem::path& dataDir, bool yes) {
    const std::filesystem::path file = dataDir / "prefs.sqlite";
    if (!std::filesystem::exists(file)) {
        std::printf("no save in %s\n", dataDir.c_str());
        return 0;
    }
    if (!yes) {
        std::printf("Remove the save %s? All progress and coins are lost. [y/N] ", file.c_str());
        std::fflush(stdout);
        std::string answer;
        if (!std::getline(std::cin, answer) ||
            (answer != "y" && answer != "Y" && answer != "yes")) {
            std::printf("kept\n");
            return 1;
        }
    }
    std::error_code error;
    // The last good copy goes too: a later damaged save must not bring the old progress back.
    for (const char* suffix : {"", "-wal", "-shm", ".last-good"})
        std::filesystem::remove(std::filesystem::path(file.string() + suffix), error);
    if (error) {
        std::fprintf(stderr, "sniper save: cannot remove %s: %s\n", file.c_str(),
                     error.message().c_str());
        return 1;
    }
    std::printf("removed %s\n", file.c_str());
    return 0;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args) {
    CommandLine line;
    if (!line.Parse(args, {"--yes", "--help"}, {})) {
        std::fprintf(stderr, "sniper save: %s\n%s", line.error().c_str(), kHelp);
        return 2;
    }
    if (line.Has("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const auto& words = line.positional();
    const std::filesystem::path dataDir = DataDirectory::Resolve(line.common().dataDir);
    if (words.size() == 1 && words[0] == "show") return Show(dataDir);
    if (words.size() == 1 && words[0] == "reset") {
        // Removing the save under a running game would be undone by its next write.
        std::string error;
        const auto lock = DataDirectoryLock::Acquire(dataDir, error);
        if (!lock) {
            std::fprintf(stderr, "sniper save: %s\n", error.c_str());
            return 2;
        }
        return Reset(dataDir, line.Has("--yes"));
    }
    std::fprintf(stderr, "sniper save: say show or reset\n%s", kHelp);
    return 2;
}
