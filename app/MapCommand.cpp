#include "app/MapCommand.h"

#include <charconv>
#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"
#include "platform/core/ContentDirectory.h"
#include "scenes/LevelMap.h"

namespace {

constexpr const char* kMapHelp =
    "usage: sniper map --chapter 1-6|endless --level 1-20 [--out FILE.png|FILE.svg]\n"
    "                  [--content-dir DIR]\n"
    "  draws the level from above: the place, the start and its facing, each post with its\n"
    "  facing and group number (a ring: the soldier hides and peeks; red soldier, orange\n"
    "  NPC, blue companion), the sight lines from the start, the walkers' routes and spawn\n"
    "  points, unused posts in grey; north is up. Without --out the SVG is printed.\n"
    "exit status: 0 drawn, 1 the content or the file failed, 2 bad usage\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "sniper map: %s\n%s", problem.c_str(), kMapHelp);
    return 2;
}

bool Whole(const std::string& text, int low, int high, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int RunMapCommand(const std::vector<std::string>& args) {
    CommandLine line;
    if (!line.Parse(args, {"--help"}, {"--chapter", "--level", "--out", "--content-dir"}))
        return Usage(line.error());
    if (line.Has("--help")) {
        std::fputs(kMapHelp, stdout);
        return 0;
    }
    if (!line.positional().empty())
        return Usage("unexpected argument '" + line.positional().front() + "'");
    const std::string chapter = line.Value("--chapter").value_or("");
    int map = 7, level = 0;
    if (chapter != "endless") {
        if (!Whole(chapter, 1, 6, map)) return Usage("--chapter takes 1 to 6 or endless");
        --map;
    }
    if (!Whole(line.Value("--level").value_or(""), 1, 20, level))
        return Usage("--level takes 1 to 20");
    const std::string out = line.Value("--out").value_or("");
    if (!out.empty() && !EndsWith(out, ".png") && !EndsWith(out, ".svg"))
        return Usage("--out must name a .png or .svg file, not '" + out + "'");

    const std::filesystem::path contentDir =
        line.Value("--content-dir").value_or(ContentDirectory().string());
    const GameplaySceneInfo* scene = GameplaySceneOfMap(map);
    const auto data = LoadLevelData(LevelDataPath(scene->scene, contentDir));
    if (!data) {
        std::fprintf(stderr, "sniper map: %s\n", data.Error().c_str());
        return 1;
    }
    const LevelGroupData* group = data->Group(map);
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
