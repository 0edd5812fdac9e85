/*
 * Turns the words typed after the program's name into one call of a registered function and an
 * exit code. Jobs are registered through Add before Run is called; Run then answers help requests
 * and unknown commands itself, lets CLI11 parse the rest and calls the chosen function. Errors
 * meet in Refuse, which prints the message with the usage line and yields exit code 2. The static
 * helpers attach shared options that write into variables owned by the caller, which must live
 * until parsing is over.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>

namespace {

// Hands the words to CLI11 as a program's arguments, so it reports them in their order.
void ParseWords(CLI::App& app, const std::vector<std::string>& args) {
    // The first entry stands for the program's name, which CLI11 skips when parsing. The pointers
    // lead into args, so args must stay unchanged until parse returns.
    std::vector<const char*> argv{"sniper"};
    for (const std::string& word : args) argv.push_back(word.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

CommandLine::CommandLine()
    : sniper("the sniper game and its tools", "sniper"), help(std::make_shared<CLI::Formatter>()) {
    help->label("Usage", "usage");
    help->column_width(26);
    sniper.formatter(help);
    // Subcommands take over these defaults when they are created, so this has to come before any
    // Add. A repeated option is no error and the last one wins: --fps 30 --fps 60 gives 60.
    sniper.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    sniper.require_subcommand(1);
    sniper.footer("sniper COMMAND --help lists a command's options");
}

// The parser owns the returned command, so the reference stays good when more are added. A pointer
// from Named, in contrast, leads into the vector and may dangle after the next Add.
CLI::App& CommandLine::Add(const std::string& name, const std::string& summary,
                           std::function<int()> run) {
    CLI::App* command = sniper.add_subcommand(name, summary);
    subcommands.push_back({command, std::move(run)});
    return *command;
}

const CommandLine::Subcommand* CommandLine::Named(const std::string& name) const {
    for (const Subcommand& subcommand : subcommands)
        if (subcommand.app->get_name() == name) return &subcommand;
    return nullptr;
}

// Usage is printed for the command at fault: the parser itself shows as "sniper", a subcommand as
// "sniper" followed by its name.
int CommandLine::Refuse(const CLI::App& command, const std::string& message) const {
    const std::string name = &command == &sniper ? "sniper" : "sniper " + command.get_name();
    std::fprintf(stderr, "%s: %s\n%s%s --help tells more\n", name.c_str(), message.c_str(),
                 help->make_usage(&command, name).c_str(), name.c_str());
    return 2;
}

int CommandLine::Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fputs(sniper.help().c_str(), stderr);
        return 2;
    }
    if (args[0] == "help") {
        std::fputs(sniper.help().c_str(), stdout);
        return 0;
    }
    // Checked before parsing so the message can name the word. An option in first place is refused
    // the same way, as 'unknown command'.
    if (args[0] != "--help" && args[0] != "-h" && !Named(args[0]))
        return Refuse(sniper, "unknown command '" + args[0] + "'");
    // The help request is itself a kind of ParseError in CLI11, so its handler must come first.
    // The help printed is that of the subcommand already chosen, if there is one.
    try {
        ParseWords(sniper, args);
    } catch (const CLI::CallForHelp&) {
        std::fputs(sniper.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        // Empty when parsing failed before any subcommand was recognised; the error is then
        // reported for the whole program.
        const std::vector<CLI::App*> chosen = sniper.get_subcommands();
        return Refuse(chosen.empty() ? sniper : *chosen.front(), error.what());
    }
    // Exactly one subcommand is required, so after a successful parse front() exists.
    return Named(sniper.get_subcommands().front()->get_name())->run();
}

CLI::Validator CommandLine::WholeNumber(uint64_t low) {
    return CLI::Validator(
        [low](const std::string& text) -> std::string {
            // Reading into an unsigned value refuses a sign, and the test of the end pointer
            // refuses leftovers: "12x" and "1.5" stop early. Empty text and numbers too large for
            // 64 bits fail in from_chars. An empty result tells CLI11 the word is accepted.
            uint64_t value = 0;
            const auto [end, failed] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (failed != std::errc() || end != text.data() + text.size() || value < low)
                return "takes a whole number" +
                       (low > 0 ? " of at least " + std::to_string(low) : std::string()) +
                       ", not '" + text + "'";
            return "";
        },
        "");
}

void CommandLine::AddDataDirOption(CLI::App& command, std::optional<std::filesystem::path>& dir) {
    command
        .add_option(
            "--data-dir", dir,
            "where the save lives (default: $XDG_DATA_HOME/sniper/ or ~/.local/share/sniper/)")
        ->type_name("DIR");
}

void CommandLine::AddGameOptions(CLI::App& command, CommonOptions& options) {
    AddDataDirOption(command, options.dataDir);
    command.add_option("--seed", options.seed, "the random seed (default 1)")
        ->type_name("N")
        ->check(WholeNumber(0));
    AddFpsOption(command, options.fps);
}

void CommandLine::AddFpsOption(CLI::App& command, int& fps) {
    command.add_option("--fps", fps, "simulated frames a second, 1 to 1000 (default 60)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000).description(""));
}

void CommandLine::AddLogOption(CLI::App& command, CommonOptions& options) {
    command
        .add_option_function<std::string>(
            "--log",
            [&options](const std::string& level) {
                // Set even when the level given equals the default, so --log warning differs from
                // leaving the option out.
                options.logLevel = level;
                options.logShown = true;
            },
            "print the game's log lines from LEVEL up")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"info", "warning", "error", "none"}));
}

// Chapters count from 1 and map indices from 0: "1" gives 0 and "6" gives 5, while "7" is refused.
// Without the option, map keeps the value the caller gave it.
CLI::Option* CommandLine::AddChapterOption(CLI::App& command, int& map) {
    return command
        .add_option_function<std::string>(
            "--chapter",
            [&map](const std::string& chapter) {
                if (chapter == "endless") {
                    map = 7;
                } else if (chapter.size() == 1 && chapter[0] >= '1' && chapter[0] <= '6') {
                    map = chapter[0] - '1';
                } else {
                    throw CLI::ValidationError("--chapter",
                                               "takes 1 to 6 or endless, not '" + chapter + "'");
                }
            },
            "the chapter, or the endless mode")
        ->type_name("1-6|endless");
}
