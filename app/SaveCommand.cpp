/*
 * Shows or removes the saved progress in the data folder. RunSave resolves the folder and passes
 * it to Show, which only reads, or takes the folder's lock and calls Reset. The returned number
 * becomes the exit status: 0 when the save was shown or removed or there was none, 1 when it was
 * kept or could not be read or removed, 2 when the lock was refused.
 */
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

struct SaveOptions {
    std::string action;  // show or reset
    bool yes = false;
    std::optional<std::filesystem::path> dataDir;
};

int Show(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "prefs.sqlite";
    // A missing file is the normal state before the first save, so it is a success and not an
    // error.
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
    // Sorted by key so that two printouts can be compared line by line.
    std::sort(opening.rows.begin(), opening.rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::printf("save: %s\n", file.c_str());
    for (const auto& [key, value] : opening.rows) {
        // A row holds either text or a whole number, so what is not text is read as an int.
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
        // The question ends without a line break, so it may stay in the buffer unless it is
        // flushed before the program waits for the answer.
        std::fflush(stdout);
        std::string answer;
        // Closed or exhausted input counts as a no, so an unattended run without --yes keeps the
        // save. The accepted answers are exactly "y", "Y" and "yes"; just pressing Enter also
        // keeps it.
        if (!std::getline(std::cin, answer) ||
            (answer != "y" && answer != "Y" && answer != "yes")) {
            std::printf("kept\n");
            return 1;
        }
    }
    // The -wal and -shm files are SQLite's companions to the database and belong to the save being
    // removed, so they must not be left for a new database of the same name.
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

int RunSave(const SaveOptions& options) {
    const std::filesystem::path dataDir = DataDirectory::Resolve(options.dataDir);
    // Show takes no lock, so the save can be printed without claiming the folder.
    if (options.action == "show") return Show(dataDir);
    // Removing the save under a running game would be undone by its next write.
    std::string error;
    // Held until Reset returns, which includes the time spent waiting for the answer.
    const auto lock = DataDirectoryLock::Acquire(dataDir, error);
    if (!lock) {
        std::fprintf(stderr, "sniper save: %s\n", error.c_str());
        return 2;
    }
    return Reset(dataDir, options.yes);
}

}  // namespace

void AddSaveCommand(CommandLine& sniper) {
    // The parser fills these fields after this function has returned; the callback's share keeps
    // them alive until then.
    auto options = std::make_shared<SaveOptions>();
    CLI::App& command = sniper.Add("save", "print or remove the saved progress",
                                   [options] { return RunSave(*options); });
    command.add_option("action", options->action, "show prints the save, reset removes it")
        ->type_name("show|reset")
        ->check(CLI::IsMember({"show", "reset"}).description(""))
        ->required();
    command.add_flag("--yes", options->yes, "reset without asking");
    CommandLine::AddDataDirOption(command, options->dataDir);
    command.footer(
        "show prints every saved key with its value (missing catalogue keys read as their\n"
        "defaults); reset removes the save after asking");
}
