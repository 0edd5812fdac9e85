#pragma once
// PlayOptions: the words of `sniper play`:
//   [--windowed|--fullscreen] [--size WxH] [--seed N] [--data-dir DIR]
//   [--settings FILE] [--script FILE --screenshot OUT.png] [--fps N] [--stats] [--log LEVEL]
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

struct PlayOptions {
    CommonOptions common;
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::optional<std::filesystem::path> settingsFile;  // default: SettingsFile::DefaultPath
    std::optional<std::filesystem::path> script, screenshot;
    bool stats = false;  // print frame time, draw calls and triangles every second

    // The command's options, read into `options` as `command` is parsed.
    static void AddOptions(CLI::App& command, PlayOptions& options);
    // "1280x720" as width and height (each 64 to 16384).
    static bool ParseSize(const std::string& text, int& width, int& height);
};
