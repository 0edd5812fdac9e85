/*
 * Checks the preference facade against live engines: what goes through the static Prefs calls
 * lands in the current engine's store, comes back after RestartEngine on the same data directory,
 * and stays apart from another engine's values.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/prefs/PrefsModule.h"

class PrefsTest : public EngineFixture {};

TEST_F(PrefsTest, FacadeWritesSurviveAnEngineRestartOnTheSameDataDirectory) {
    EXPECT_FALSE(Prefs::HasKey("totalCoins"));
    Prefs::SetInt("totalCoins", 500);
    Prefs::SetString("Language", "Spanish");
    Prefs::SetInt("NextClicked", 1);
    Prefs::DeleteKey("NextClicked");
    Prefs::Save();
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 500);
    EXPECT_EQ(Prefs::GetString("Language"), "Spanish");
    // The key exists but holds a string, so an integer read gives the caller's default of 3.
    EXPECT_EQ(Prefs::GetInt("Language", 3), 3);
    EXPECT_FALSE(Prefs::HasKey("NextClicked"));
    EXPECT_EQ(Prefs::Store().FilePath(), dataDir() / "prefs.sqlite");
    Prefs::DeleteAll();
    RestartEngine();
    EXPECT_FALSE(Prefs::HasKey("totalCoins"));
}

TEST_F(PrefsTest, EachEngineReadsItsOwnStore) {
    Prefs::SetInt("totalCoins", 500);
    {
        Engine memoryOnly;  // no data directory: nothing reaches the disk
        EXPECT_FALSE(Prefs::HasKey("totalCoins"));
        Prefs::SetInt("totalCoins", 9);
        EXPECT_EQ(Prefs::GetInt("totalCoins"), 9);
        EXPECT_TRUE(Prefs::Store().FilePath().empty());
    }
    // The inner engine has ended with its block, so the facade reaches the fixture's engine again
    // and reads 500, not 9.
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 500);
}

TEST_F(PrefsTest, StoreOpensOnFirstUseNotWithTheEngine) {
    EXPECT_EQ(engine().FindModule<PrefsModule>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "prefs.sqlite"));
    // Called for its side effect: this first read creates both the module and the file.
    Prefs::GetInt("soundPref");
    EXPECT_NE(engine().FindModule<PrefsModule>(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "prefs.sqlite"));
}
