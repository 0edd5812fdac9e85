#include "app/ValidateCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/BuiltSceneChecks.h"
#include "app/CommandLine.h"
#include "platform/core/ContentDirectory.h"
#include "scenes/ContentValidator.h"

namespace {

constexpr const char* kHelp =
    "usage: sniper validate [--content-dir DIR]\n"
    "  checks data/levels/*.json: 20 levels per group, no empty cover group, counted\n"
    "  enemies reaching each kill target, walker spawn points and the bullet camera,\n"
    "  references in range, enemies in sight of the start point; then builds every level\n"
    "  and checks it with the game's ray casts: each enemy seen standing from the start,\n"
    "  hide-and-peek soldiers hidden when crouched, nothing inside geometry, walker routes\n"
    "  walkable and ending near the player, every enemy within the weapon's reach.\n"
    "  --content-dir DIR   the content folder (default: $SNIPER_CONTENT_DIR or data/)\n"
    "exit status: 0 valid, 1 problems found, 2 bad usage\n";

}  // namespace

int RunValidateCommand(const std::vector<std::string>& args) {
    CommandLine line;
    if (!line.Parse(args, {"--help"}, {"--content-dir"})) {
        std::fprintf(stderr, "sniper validate: %s\n%s", line.error().c_str(), kHelp);
        return 2;
    }
    if (line.Has("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!line.positional().empty()) {
        std::fprintf(stderr, "sniper validate: unexpected argument '%s'\n%s",
                     line.positional().front().c_str(), kHelp);
        return 2;
    }
    const std::filesystem::path contentDir =
        line.Value("--content-dir").value_or(ContentDirectory().string());
    std::vector<ContentProblem> problems = ContentValidator::CheckAll(contentDir);
    for (ContentProblem& problem : BuiltSceneChecks::CheckAll(contentDir))
        problems.push_back(std::move(problem));
    for (const ContentProblem& problem : problems) std::printf("%s\n", problem.ToString().c_str());
    if (!problems.empty()) {
        std::printf("%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                    (contentDir / "levels").c_str());
        return 1;
    }
    std::printf("all level content in %s is valid (%zu gameplay scenes)\n",
                (contentDir / "levels").c_str(), GameplayScenes().size());
    return 0;
}
