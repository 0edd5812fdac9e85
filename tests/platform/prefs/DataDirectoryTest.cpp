/*
 * Checks the order in which DataDirectory::Resolve looks for a directory: the option,
 * SNIPER_DATA_DIR, XDG_DATA_HOME, HOME and finally the user database. The first two are used as
 * given, while the others get a subdirectory added. Each test changes the real process
 * environment, so it creates a ScopedEnvironment before setting anything, and its destructor
 * restores the old values.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Only variables listed here are saved and restored, so one that a test changes must be in this
// list.
const char* const kVariables[] = {"SNIPER_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the variables of one case and puts the caller's environment back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // Copies the text, since getenv's pointer may not survive a later setenv. An unset
            // variable is kept as nullopt, distinct from one set to an empty string.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) Set(name, value);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

struct ResolveCase {
    const char* name;
    std::optional<std::string> option;
    std::optional<std::string> sniperDataDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResolveCase.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirectoryResolve : public ::testing::TestWithParam<ResolveCase> {};

}  // namespace

TEST_P(DataDirectoryResolve, PicksTheFirstSourceThatIsSet) {
    const ResolveCase& c = GetParam();
    ScopedEnvironment restore;
    ScopedEnvironment::Set("SNIPER_DATA_DIR", c.sniperDataDir);
    ScopedEnvironment::Set("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment::Set("HOME", c.home);
    std::optional<std::filesystem::path> option;
    // An empty string still becomes a present but empty path, which is how EmptyOptionCountsAsNone
    // differs from having no option.
    if (c.option) option = *c.option;
    EXPECT_EQ(DataDirectory::Resolve(option).string(), c.expected);
}

// The case names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, DataDirectoryResolve,
    ::testing::Values(
        ResolveCase{"OptionWinsOverEverything", "/opt/save", "/env", "/xdg", "/home/p",
                    "/opt/save"},
        ResolveCase{"EmptyOptionCountsAsNone", "", "/env", "/xdg", "/home/p", "/env"},
        ResolveCase{"EnvironmentOverrideWinsOverXdg", std::nullopt, "/env", "/xdg", "/home/p",
                    "/env"},
        ResolveCase{"XdgDataHome", std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/sniper/"},
        ResolveCase{"EmptyOverrideIsIgnored", std::nullopt, "", "/xdg", "/home/p", "/xdg/sniper/"},
        ResolveCase{"RelativeXdgIsIgnored", std::nullopt, std::nullopt, "rel/xdg", "/home/p",
                    "/home/p/.local/share/sniper/"},
        ResolveCase{"HomeFallback", std::nullopt, std::nullopt, std::nullopt, "/home/p",
                    "/home/p/.local/share/sniper/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDirectory, WithoutHomeFallsBackToTheUserDatabase) {
    ScopedEnvironment restore;
    for (const char* name : kVariables) unsetenv(name);
    // The home directory now depends on the user running the test, so only the shape of the result
    // is checked.
    const std::filesystem::path resolved = DataDirectory::Resolve(std::nullopt);
    EXPECT_TRUE(resolved.is_absolute()) << resolved;
    EXPECT_TRUE(resolved.string().ends_with("/.local/share/sniper/")) << resolved;
}
