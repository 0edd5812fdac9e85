/*
 * Loads the level data for a map, picks one level out of it and draws it as SVG or PNG.
 * AddMapCommand declares the options and their checks, so Draw starts from a level between 1 and
 * 20 and, if a file is named, a .png or .svg ending. Pictures go to standard output or the file
 * and failures to standard error, which keeps a piped SVG free of messages.
 */
#include "app/MapCommand.h"

#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"
#include "platform/core/ContentDirectory.h"
#include "scenes/LevelMap.h"

namespace {

struct MapOptions {
    int map = 0;    // 0 to 5 for chapters 1 to 6, 7 for the endless mode
    int level = 1;  // 1 to 20
    std::string out;
    std::filesystem::path contentDir = ContentDirectory();
};

// The length check comes first because the subtraction is unsigned and would wrap on a shorter
// text. For "a.svg" and ".svg" the comparison starts at 5 - 4 = 1. Case matters: "A.SVG" does not
// match.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Draw(const MapOptions& options) {
    const int map = options.map, level = options.level;
    const std::string& out = options.out;
    const std::filesystem::path& contentDir = options.contentDir;
    const GameplaySceneInfo* scene = GameplaySceneOfMap(map);
    const auto data = LoadLevelData(LevelDataPath(scene->scene, contentDir));
    if (!data) {
        std::fprintf(stderr, "sniper map: %s\n", data.Error().c_str());
        return 1;
    }
    const LevelGroupData* group = data->Group(map);
    // Levels count from 1 but the vector from 0, so level 20 needs 20 entries and reads index 19.
    // A group with fewer levels is reported here, before the index is used.
    if (!group || static_cast<int>(group->levels.size()) < level) {
        std::fprintf(stderr, "sniper map: %s has no level %d for map %d\n", data->fileName.c_str(),
                     level, map);
        return 1;
    }
    const LevelMap drawing(*data, group->levels[static_cast<size_t>(level - 1)]);
    if (out.empty()) {
        std::fputs(drawing.Svg().c_str(), stdout);
        return 0;
    }
    // Binary mode keeps the PNG bytes unchanged on every platform. A failed open needs no check of
    // its own: writing to a failed stream does nothing, and the test after the writes reports it.
    std::ofstream file(out, std::ios::binary);
    if (EndsWith(out, ".svg")) {
        file << drawing.Svg();
    } else {
        const std::vector<uint8_t> png = drawing.Png();
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    if (!file) {
        std::fprintf(stderr, "sniper map: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("drew %s map %d level %d into %s\n", std::string(scene->scene).c_str(), map, level,
                out.c_str());
    return 0;
}

}  // namespace

void AddMapCommand(CommandLine& sniper) {
    // Shared with the callback because the fields are filled during parsing, after this function
    // has returned.
    auto options = std::make_shared<MapOptions>();
    CLI::App& command =
        sniper.Add("map", "draw a level from above", [options] { return Draw(*options); });
    CommandLine::AddChapterOption(command, options->map)->required();
    command.add_option("--level", options->level, "the level")
        ->type_name("1-20")
        ->check(CLI::Range(1, 20))
        ->required();
    command
        .add_option("--out", options->out, "the file to draw into; without it the SVG is printed")
        ->type_name("FILE.png|FILE.svg")
        ->check(CLI::Validator(
            [](const std::string& file) -> std::string {
                if (EndsWith(file, ".png") || EndsWith(file, ".svg")) return "";
                return "must name a .png or .svg file, not '" + file + "'";
            },
            "", "picture file"));
    command
        .add_option("--content-dir", options->contentDir,
                    "the content folder (default: $SNIPER_CONTENT_DIR or data/)")
        ->type_name("DIR");
    command.footer(
        "Draws the level from above: the place, the start and its facing, each post with its\n"
        "facing and group number (a ring: the soldier hides and peeks; red soldier, orange\n"
        "NPC, blue companion), the sight lines from the start, the walkers' routes and spawn\n"
        "points, unused posts in grey; north is up.\n"
        "exit status: 0 drawn, 1 the content or the file failed, 2 bad usage");
}
