/*
 * Registers a subcommand that runs two sets of content checks over one folder, prints what they
 * found and turns the result into an exit status. Registration only stores the option and the
 * action. The checks run later, once the command line has been parsed, on whatever folder is set
 * by then.
 */
#include "app/ValidateCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/BuiltSceneChecks.h"
#include "app/CommandLine.h"
#include "platform/core/ContentDirectory.h"
#include "scenes/ContentValidator.h"

namespace {

int Validate(const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems = ContentValidator::CheckAll(contentDir);
    // Problems of the built levels are appended to those of the first check, so one run reports
    // both kinds even when the first has already failed.
    for (ContentProblem& problem : BuiltSceneChecks::CheckAll(contentDir))
        problems.push_back(std::move(problem));
    std::fputs(ContentProblem::Lines(problems).c_str(), stdout);
    if (!problems.empty()) {
        std::printf("%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                    (contentDir / "levels").c_str());
        return 1;
    }
    std::printf("all level content in %s is valid (%zu gameplay scenes)\n",
                (contentDir / "levels").c_str(), GameplayScenes().size());
    return 0;
}

}  // namespace

void AddValidateCommand(CommandLine& sniper) {
    // Shared ownership keeps the path alive after this function returns: parsing writes the option
    // into it and the action then reads it. A lambda holding its own copy of the path would keep
    // the default and ignore --content-dir.
    auto contentDir = std::make_shared<std::filesystem::path>(ContentDirectory());
    CLI::App& command = sniper.Add("validate", "check the level content of every gameplay scene",
                                   [contentDir] { return Validate(*contentDir); });
    command
        .add_option("--content-dir", *contentDir,
                    "the content folder (default: $SNIPER_CONTENT_DIR or data/)")
        ->type_name("DIR");
    command.footer(
        "Checks data/levels/*.json: 20 levels per group, no empty cover group, counted enemies\n"
        "reaching each kill target, walker spawn points and the bullet camera, references in\n"
        "range, enemies in sight of the start point; then builds every level and checks it\n"
        "with the game's ray casts: each enemy seen standing from the start, hide-and-peek\n"
        "soldiers hidden when crouched, nothing inside geometry, walker routes walkable and\n"
        "ending near the player, every enemy within the weapon's reach.\n"
        "exit status: 0 valid, 1 problems found, 2 bad usage");
}
