/*
 * Declares the command's options on the parser, which fills a PlayOptions as it reads the words.
 * Sizes pass through ParseSize, and conflicting or incomplete combinations are refused by the
 * parser itself, so code that runs later can rely on them.
 */
#include "desktop/PlayOptions.h"

#include <algorithm>
#include <charconv>

// Splits at the first 'x': "1280x720" gives the ranges "1280" and "720". On failure width may
// already have been overwritten, so the outputs count only when this returns true.
bool PlayOptions::ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const char* from, const char* to, int& out) {
        auto [end, error] = std::from_chars(from, to, out);
        // The number must fill its whole range, so "720x2" or "720p" as a height fails, and so
        // does an empty side.
        return error == std::errc() && end == to && out >= 64 && out <= 16384;
    };
    const char* s = text.data();
    return number(s, s + x, width) && number(s + x + 1, s + text.size(), height);
}

void PlayOptions::AddOptions(CLI::App& command, PlayOptions& options) {
    // Stores nothing, as windowed is the default; it is kept to exclude --fullscreen.
    CLI::Option* windowed =
        command.add_flag("--windowed")->description("play in a window (the default)");
    command.add_flag("--fullscreen", options.fullscreen, "play on the whole screen")
        ->excludes(windowed);
    command
        .add_option_function<std::string>(
            "--size",
            [&options](const std::string& size) {
                if (!ParseSize(size, options.width, options.height))
                    throw CLI::ValidationError(
                        "--size", "takes WIDTHxHEIGHT (64 to 16384 each), not '" + size + "'");
            },
            "the window's size (default 1280x720)")
        ->type_name("WxH");
    command
        .add_option("--settings", options.settingsFile,
                    "the settings file (default: $XDG_CONFIG_HOME/sniper/settings.json, else "
                    "~/.config/sniper/)")
        ->type_name("FILE");
    CLI::Option* script =
        command.add_option("--script", options.script, "play this scenario script unseen")
            ->type_name("FILE");
    command.add_option("--screenshot", options.screenshot, "and write its last frame here")
        ->type_name("OUT.png")
        ->needs(script);
    // Looked up by name, so it must follow the adding of --screenshot. With the needs above, each
    // option requires the other.
    script->needs("--screenshot");
    command.add_flag("--stats", options.stats,
                     "print every second the frame time (the CPU's part and the wait for the "
                     "GPU), the draw calls and the triangles; with --script, those of the last "
                     "frame");
    CommandLine::AddGameOptions(command, options.common);
    CommandLine::AddLogOption(command, options.common);
}
