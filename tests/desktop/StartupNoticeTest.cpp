#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "desktop/StartupNotice.h"
#include "platform/core/ContentDirectory.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

// A garbage save and a damaged settings file at start: the player is told of each, with
// the file and where the old one went; good files say nothing.
TEST(StartupNoticeTest, NamesEachFileSetAsideAndWhereItWent) {
    const fs::path dir = fs::temp_directory_path() / ("notice-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    auto map = InputMap::Load(ContentDirectory() / "input.json");
    ASSERT_TRUE(map) << map.Error();
    {
        std::ofstream(dir / "settings.json") << R"({"musicVolume": 1e400})";
        std::ofstream(dir / "data" / "prefs.sqlite") << "not a database at all, just text";
    }
    const SettingsLoad settings = SettingsFile::Load(dir / "settings.json", *map);
    const PrefsStore save(dir / "data");
    const std::vector<std::string> lines = StartupNotice::Lines(settings, save);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find((dir / "settings.json").string() + " is damaged"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("moved to " + settings.setAsideAs.string()), std::string::npos)
        << lines[0];
    ASSERT_TRUE(save.SetAsidePath());
    EXPECT_NE(lines[1].find((dir / "data" / "prefs.sqlite").string() + " could not be read"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[1].find("moved to " + save.SetAsidePath()->string()), std::string::npos)
        << lines[1];

    // The next start finds both files good.
    EXPECT_TRUE(StartupNotice::Lines(SettingsFile::Load(dir / "settings.json", *map),
                                     PrefsStore(dir / "data"))
                    .empty());
    fs::remove_all(dir);
}

// A save with one damaged row among good ones: the notice says what was kept and names
// the key that was lost, not that the game starts from the beginning.
TEST(StartupNoticeTest, NamesTheKeysLostFromASalvagedSave) {
    const fs::path dir = fs::temp_directory_path() / ("notice-salvage-" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        PrefsStore save(dir);
        save.SetInt("totalCoins", 900);
        save.SetInt("gun0", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET int_value = 2 WHERE key = 'gun0'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const PrefsStore save(dir);
    const std::vector<std::string> lines = StartupNotice::Lines({}, save);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(save.SetAsidePath());
    EXPECT_EQ(lines[0], "Saved progress: " + (dir / "prefs.sqlite").string() +
                            " was damaged; it was moved to " + save.SetAsidePath()->string() +
                            "; entries read from it: 1; lost: gun0");
    EXPECT_EQ(save.GetInt("totalCoins"), 900);
    fs::remove_all(dir);
}
