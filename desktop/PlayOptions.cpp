#include "desktop/PlayOptions.h"

#include <algorithm>
#include <charconv>

bool PlayOptions::ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const char* from, const char* to, int& out) {
        auto [end, error] = std::from_chars(from, to, out);
        return error == std::errc() && end == to && out >= 64 && out <= 16384;
    };
    const char* s = text.data();
    return number(s, s + x, width) && number(s + x + 1, s + text.size(), height);
}

bool PlayOptions::Parse(const std::vector<std::string>& args, PlayOptions& out,
                        std::string& error) {
    CommandLine line;
    if (!line.Parse(args, {"--windowed", "--fullscreen", "--help", "--stats"},
                    {"--size", "--script", "--screenshot", "--settings"})) {
        error = line.error();
        return false;
    }
    out.common = line.common();
    out.help = line.Has("--help");
    out.stats = line.Has("--stats");
    out.showLog = std::find(args.begin(), args.end(), "--log") != args.end();
    if (line.Has("--windowed") && line.Has("--fullscreen")) {
        error = "--windowed and --fullscreen exclude each other";
        return false;
    }
    out.fullscreen = line.Has("--fullscreen");
    if (auto size = line.Value("--size"); size && !ParseSize(*size, out.width, out.height)) {
        error = "--size takes WIDTHxHEIGHT (64 to 16384 each), not '" + *size + "'";
        return false;
    }
    if (auto file = line.Value("--settings")) out.settingsFile = *file;
    if (auto file = line.Value("--script")) out.script = *file;
    if (auto file = line.Value("--screenshot")) out.screenshot = *file;
    if (out.script.has_value() != out.screenshot.has_value()) {
        error = "--script and --screenshot go together";
        return false;
    }
    if (!line.positional().empty()) {
        error = "unexpected word '" + line.positional().front() + "'";
        return false;
    }
    return true;
}

const char* PlayOptions::Help() {
    return "usage: sniper play [--windowed|--fullscreen] [--size WxH] [--seed N] [--data-dir DIR]\n"
           "                   [--settings FILE] [--script FILE --screenshot OUT.png] [--fps N]\n"
           "                   [--stats] [--log LEVEL]\n"
           "  opens the game in a window (mouse, keyboard, game controllers, sound);\n"
           "  settings: $XDG_CONFIG_HOME/sniper/settings.json (else ~/.config/sniper/)\n"
           "  with --script: plays a scenario script (docs/scripting.md) without a visible\n"
           "  window and writes the last frame as a PNG; exit as `sniper script`, 4 when\n"
           "  nothing can be drawn (no display or no OpenGL 3.3)\n"
           "  in play: mouse looks, left button fires, right button zooms, wheel moves the\n"
           "  zoom slider, hold Left Alt for the pointer, Escape is the back key\n"
           "  --stats prints, every second, the frame time (the CPU's part and the wait for\n"
           "  the GPU), the draw calls and the triangles; with --script, those of the last frame\n"
           "  --log LEVEL (info, warning, error, none) prints the game's log lines from that\n"
           "  level up on the terminal\n";
}
