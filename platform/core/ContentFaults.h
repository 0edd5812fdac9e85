#pragma once
// ContentFaults: the game's data files (levels, settings, texts, the input map) that could
// not be used in this run, kept for the front end to tell the player, who never sees the
// log. Each fault is kept once per file and text, however often the file is read.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"

struct ContentFault {
    std::filesystem::path file;
    std::string what;         // the loader's error, naming the file and the place in it
    std::string consequence;  // what the game does instead ("the mission has no levels")

    // "Game data: <what>; <consequence>".
    std::string Line() const;
};

class ContentFaults : public EngineModule {
public:
    // Records a fault on the current engine's list (nothing without an engine).
    static void Report(ContentFault fault);
    // Faults recorded since the last call.
    std::vector<ContentFault> TakeNew();
    const std::vector<ContentFault>& All() const { return faults; }

private:
    std::vector<ContentFault> faults;
    size_t taken = 0;
};
