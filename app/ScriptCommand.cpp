/*
 * Reads a script file, locks the data folder and runs the script with the game's host, sending the
 * transcript to standard output. Problems found before the runner starts go to standard error with
 * status 2; after that the status is the runner's own.
 */
#include "app/ScriptCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataDirectoryLock.h"

bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    // Checked first because some systems let a directory be opened as a stream. The error-code
    // form does not throw, so a missing path falls through to the read error below.
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + " is a directory, not a script";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    // Tests the input and not the string stream: an empty file marks the latter as failed because
    // nothing was inserted, yet it is a valid script without commands.
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    text = read.str();
    return true;
}

namespace {

struct ScriptCommandOptions {
    std::filesystem::path file;
    CommonOptions common;
};

int RunScript(const ScriptCommandOptions& command) {
    std::string text, error;
    if (!ReadScriptFile(command.file, text, error)) {
        std::fprintf(stderr, "sniper script: %s\n", error.c_str());
        return 2;
    }
    ScriptOptions options{DataDirectory::Resolve(command.common.dataDir), command.common.seed,
                          command.common.fps};
    // The declaration order matters: locals are destroyed in reverse, so the runner and its engine
    // go first, then the host the runner refers to, and the lock is released last.
    const auto lock = DataDirectoryLock::Acquire(options.dataDir, error);
    if (!lock) {
        std::fprintf(stderr, "sniper script: %s\n", error.c_str());
        return 2;
    }
    GameScriptHost host;
    ScriptRunner runner(options, host, std::cout);
    return runner.Run(text);
}

}  // namespace

void AddScriptCommand(CommandLine& sniper) {
    auto options = std::make_shared<ScriptCommandOptions>();
    CLI::App& command = sniper.Add("script", "run a scenario script, transcript on standard output",
                                   [options] { return RunScript(*options); });
    command.add_option("FILE", options->file, "the script (docs/scripting.md)")
        ->type_name("")
        ->required();
    CommandLine::AddGameOptions(command, options->common);
    command.footer(
        "Writes the transcript as JSON lines.\n"
        "exit status: 0 the script ended normally, 2 a bad command, 3 a condition timed out");
}
