/*
 * Pins down how the player's desktop settings behave, first as JSON text and then as a file on
 * disk. The text tests parse against the game's own input map and then apply the result to a map,
 * since parsing by itself rebinds nothing. The file tests let a load find a missing, good, partly
 * bad or damaged file and check both what it returns and what is left on disk. One distinction
 * runs through both: a bad ordinary member rejects the whole text, while a bad binding costs only
 * that binding and is reported. The last test covers where the file lives, which depends on
 * environment variables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/DesktopSettings.h"
#include "desktop/SettingsFile.h"
#include "platform/core/ContentDirectory.h"

namespace fs = std::filesystem;

namespace {

// Reads the map the game ships with, so the key names expected below must agree with input.json.
// Each call returns a map of its own, which a test may rebind without affecting another.
InputMap GameMap() {
    auto map = InputMap::Load(ContentDirectory() / "input.json");
    EXPECT_TRUE(map) << map.Error();
    return *map;
}

// A file that cannot be opened gives an empty string, so comparing with non-empty text also fails
// when the file is missing.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests that run side by side out of each other's directory. The
        // seed can repeat between runs, so leftovers of a run that ended before TearDown are
        // removed first.
        dir = fs::temp_directory_path() /
              ("sniper-settings-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The "sniper" directory is deliberately not created here: loading a missing file has to
        // create its parent directories too.
        file = dir / "sniper" / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test calls Load.
        std::ofstream(file) << text;
    }
    fs::path dir, file;
    InputMap map = GameMap();
};

TEST(DesktopSettings, DefaultsCarryTheMapsKeysAndSurviveARoundTrip) {
    const InputMap map = GameMap();
    const DesktopSettings defaults = DesktopSettings::Defaults(map);
    const KeyBinding* jump = nullptr;
    const KeyBinding* left = nullptr;
    for (const KeyBinding& b : defaults.bindings) {
        if (b.input == "Jump") jump = &b;
        if (b.input == "Left") left = &b;
    }
    // Stops the test here if either input is absent, because the next lines dereference both
    // pointers.
    ASSERT_TRUE(jump && left);
    EXPECT_EQ(jump->positive, "space");
    EXPECT_EQ(left->positive, "a");
    EXPECT_EQ(left->altPositive, "left");

    DesktopSettings changed = defaults;
    changed.mouseSensitivity = 2.5f;
    changed.invertLook = true;
    changed.musicVolume = 0.25f;
    DesktopSettings read;
    std::string error;
    ASSERT_TRUE(DesktopSettings::Parse(changed.ToJson(), map, read, error)) << error;
    EXPECT_FLOAT_EQ(read.mouseSensitivity, 2.5f);
    EXPECT_TRUE(read.invertLook);
    EXPECT_FLOAT_EQ(read.musicVolume, 0.25f);
    // Comparing the written text covers everything ToJson writes, not just the three members
    // checked above.
    EXPECT_EQ(read.ToJson(), changed.ToJson());
}

TEST(DesktopSettings, ABindingMovesAnInputToAnotherKeyAndKeepsTheRest) {
    InputMap map = GameMap();
    DesktopSettings read;
    std::string error;
    ASSERT_TRUE(DesktopSettings::Parse(R"({"bindings": {"Jump": {"positive": "j"},
                                           "Horizontal": {"negative": "q"}}})",
                                       map, read, error))
        << error;
    // Parse only consults the map; the keys in it change here.
    read.ApplyTo(map);
    EXPECT_EQ(map.Find("Jump")->positive, KeyCode::J);
    EXPECT_EQ(map.Find("Horizontal")->negative, KeyCode::Q);
    EXPECT_EQ(map.Find("Horizontal")->positive, KeyCode::D);  // not named: the map's
    EXPECT_FLOAT_EQ(read.mouseSensitivity, 1.0f);             // absent members: defaults
}

TEST(DesktopSettings, BadContentIsRefusedNamingWhere) {
    const InputMap map = GameMap();
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is a fragment that must occur somewhere in the error. The two huge numbers fail
    // at different stages: 1e400 is beyond a double's limit of about 1.8e308, while 1e300 fits
    // there but exceeds a float's limit of about 3.4e38. Parse itself puts "settings.json" in the
    // message, as no file is involved here.
    const Case cases[] = {
        {"{", "not JSON"},
        {"[1, 2]", "a JSON object is expected"},
        {R"({"mouseSpeed": 2})", "mouseSpeed: unknown member"},
        {R"({"mouseSensitivity": "fast"})", "mouseSensitivity: a number is expected"},
        {R"({"musicVolume": 1.5})", "musicVolume: 1.5"},
        // Too large for a double: the parser refuses it, naming the line and column.
        {R"({"musicVolume": 1e400})", "settings.json:1:"},
        // Fits a double but not a float.
        {R"({"mouseSensitivity": 1e300})", "mouseSensitivity: 1e+300 is outside"},
        {R"({"invertLook": 1})", "invertLook: true or false is expected"},
        {R"({"bindings": ["Jump"]})", "bindings: an object is expected"},
        {R"({"padBindings": 3})", "padBindings: an object is expected"},
    };
    for (const Case& c : cases) {
        DesktopSettings read;
        std::string error;
        EXPECT_FALSE(DesktopSettings::Parse(c.text, map, read, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

// A bad binding is that binding's problem only: the rest of the file still counts.
TEST(DesktopSettings, ABadBindingKeepsTheDefaultOfThatInputAloneAndIsReported) {
    const InputMap map = GameMap();
    struct Case {
        const char* binding;
        const char* message;
    };
    // Every case holds exactly one mistake beside a valid Crouch binding. With "spcae" for Jump,
    // for example, one problem is reported, Jump stays on Space and Crouch still moves to K.
    const Case cases[] = {
        {R"("bindings": {"Jmup": {"positive": "j"}, "Crouch": {"positive": "k"}})",
         "bindings.Jmup: no input of that name"},
        {R"("bindings": {"Jump": {"positive": "spcae"}, "Crouch": {"positive": "k"}})",
         "bindings.Jump.positive: unknown key 'spcae'"},
        {R"("bindings": {"Jump": {"positive": "escape"}, "Crouch": {"positive": "k"}})",
         "bindings.Jump.positive: 'escape' is kept for Pause and going back"},
        {R"("bindings": {"Jump": {"up": "j"}, "Crouch": {"positive": "k"}})",
         "bindings.Jump.up: unknown member"},
        {R"("bindings": {"Jump": "j", "Crouch": {"positive": "k"}})",
         "bindings.Jump: an object of keys is expected"},
        {R"("bindings": {"Crouch": {"positive": "k"}}, "padBindings": {"z": "Jump", "b": "Jump"})",
         "padBindings.z: no pad button of that name"},
        {R"("bindings": {"Crouch": {"positive": "k"}}, "padBindings": {"a": "Jmup", "b": "Jump"})",
         "padBindings.a: \"Jmup\" is not an input"},
    };
    for (const Case& c : cases) {
        DesktopSettings read;
        std::string error;
        const std::string text = std::string("{") + c.binding + "}";
        ASSERT_TRUE(DesktopSettings::Parse(text, map, read, error)) << text << ": " << error;
        // Must hold before the first problem is indexed below.
        ASSERT_EQ(read.bindingProblems.size(), 1u) << text;
        EXPECT_NE(read.bindingProblems[0].find(c.message), std::string::npos)
            << text << " gave: " << read.bindingProblems[0];
        // A fresh copy for each case, so a key bound by one case cannot satisfy the next.
        InputMap bound = map;
        read.ApplyTo(bound);
        EXPECT_EQ(bound.Find("Jump")->positive, KeyCode::Space) << text;
        EXPECT_EQ(bound.Find("Crouch")->positive, KeyCode::K) << text;
        EXPECT_EQ(read.padBindings.at("a"), "Jump") << text;  // the default, or kept at it
    }
}

TEST_F(SettingsFileTest, AFileWithABadBindingIsKeptAndTheBindingReported) {
    const std::string text = R"({"bindings": {"Jump": {"positive": "spcae"}}, "invertLook": true})";
    Write(text);
    const SettingsLoad loaded = SettingsFile::Load(file, map);
    // A non-empty problem does not by itself mean the file was rejected; setAsideAs tells the two
    // outcomes apart.
    EXPECT_NE(loaded.problem.find("bindings.Jump.positive: unknown key 'spcae'"), std::string::npos)
        << loaded.problem;
    EXPECT_TRUE(loaded.setAsideAs.empty());
    EXPECT_TRUE(loaded.settings.invertLook);
    EXPECT_EQ(ReadAll(file), text);
}

TEST_F(SettingsFileTest, AMissingFileIsCreatedWithTheDefaults) {
    const SettingsLoad loaded = SettingsFile::Load(file, map);
    EXPECT_TRUE(loaded.created);
    // A missing file is an ordinary first start, not something to report.
    EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadAll(file), DesktopSettings::Defaults(map).ToJson());
}

TEST_F(SettingsFileTest, AGoodFileIsReadAndLeftAlone) {
    Write(R"({"invertLook": true, "effectsVolume": 0.5})");
    const SettingsLoad loaded = SettingsFile::Load(file, map);
    EXPECT_FALSE(loaded.created);
    EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
    EXPECT_TRUE(loaded.settings.invertLook);
    EXPECT_FLOAT_EQ(loaded.settings.effectsVolume, 0.5f);
    // The file names only two members, so an exact match shows that loading does not write the
    // other defaults into it.
    EXPECT_EQ(ReadAll(file), R"({"invertLook": true, "effectsVolume": 0.5})");
}

TEST_F(SettingsFileTest, ADamagedFileIsReportedSetAsideAndReplacedByDefaults) {
    // The valid invertLook differs from its default, so it would show if any of the rejected file
    // were used.
    const std::string damaged = R"({"invertLook": true, "musicVolume": "loud"})";
    Write(damaged);
    const SettingsLoad loaded = SettingsFile::Load(file, map);
    EXPECT_NE(loaded.problem.find("is damaged"), std::string::npos) << loaded.problem;
    EXPECT_NE(loaded.problem.find("musicVolume: a number is expected"), std::string::npos)
        << loaded.problem;
    EXPECT_FALSE(loaded.settings.invertLook);  // defaults, not half of the bad file
    EXPECT_EQ(loaded.setAsideAs, fs::path(file.string() + ".damaged"));
    EXPECT_EQ(ReadAll(loaded.setAsideAs), damaged);
    EXPECT_EQ(ReadAll(file), DesktopSettings::Defaults(map).ToJson());

    // A second damaged file never overwrites the first one set aside.
    Write("not json");
    // The first load left defaults in the file and Write replaced them. The name ending in
    // ".damaged" is taken by now, so this one gets "-2".
    const SettingsLoad again = SettingsFile::Load(file, map);
    EXPECT_EQ(again.setAsideAs, fs::path(file.string() + ".damaged-2"));
    EXPECT_EQ(ReadAll(loaded.setAsideAs), damaged);
    EXPECT_EQ(ReadAll(again.setAsideAs), "not json");
}

TEST_F(SettingsFileTest, ANumberTooLargeForADoubleSetsTheFileAsideAndTheGameStarts) {
    Write(R"({"musicVolume": 1e400})");
    const SettingsLoad loaded = SettingsFile::Load(file, map);
    EXPECT_NE(loaded.problem.find("is damaged"), std::string::npos) << loaded.problem;
    EXPECT_EQ(ReadAll(loaded.setAsideAs), R"({"musicVolume": 1e400})");
    EXPECT_FLOAT_EQ(loaded.settings.musicVolume, DesktopSettings().musicVolume);
    EXPECT_EQ(ReadAll(file), DesktopSettings::Defaults(map).ToJson());
}

TEST(SettingsPath, FollowsXdgConfigHomeWhenAbsoluteElseHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because a later setenv may invalidate the pointer getenv returned. After
    // that the pointer only tells whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(SettingsFile::DefaultPath(), fs::path("/cfg/sniper/settings.json"));
    // A relative value is ignored, giving the same path as an unset variable.
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    EXPECT_EQ(SettingsFile::DefaultPath(), fs::path("/home/player/.config/sniper/settings.json"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFile::DefaultPath(), fs::path("/home/player/.config/sniper/settings.json"));
    // The environment belongs to the whole process, so later tests would see these values. If the
    // variable was unset at the start, the unsetenv above has already restored that.
    if (oldXdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}
