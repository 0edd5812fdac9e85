// An engine's store is kept open for the next engine on the same data directory; these
// tests restart the engine with something changed in between and check that the next
// engine reads what a fresh open would.
#include "platform/prefs/PrefsStoreShelf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "PrefsTestFiles.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsModule.h"
#include "platform/prefs/PrefsStore.h"

namespace {

class PrefsStoreShelfTest : public EngineFixture {
protected:
    std::filesystem::path File() const { return dataDir() / "prefs.sqlite"; }
};

struct BetweenEnginesCase {
    const char* name;
    // Done after the first engine closed, before the next one opens its store.
    std::function<void(const std::filesystem::path& dataDir)> change;
    int coinsRead;           // what the next engine reads for "totalCoins" (-1: missing)
    const char* errorShown;  // an error line the next engine logs (null: none)
};

TEST_F(PrefsStoreShelfTest, TheNextEngineReadsWhatIsOnDiskWhateverChangedInBetween) {
    const BetweenEnginesCase cases[] = {
        {"nothing", [](const std::filesystem::path&) {}, 500, nullptr},
        {"another program's store writes",
         [](const std::filesystem::path& dir) { PrefsStore(dir).SetInt("totalCoins", 9); }, 9,
         nullptr},
        {"another program deletes every key",
         [](const std::filesystem::path& dir) { PrefsStore(dir).DeleteAll(); }, -1, nullptr},
        {"the save is overwritten with junk",
         [](const std::filesystem::path& dir) {
             WriteBytes(dir / "prefs.sqlite", std::string(8192, 'x'));
         },
         -1, "damaged save"},
        {"the save is replaced by another player's",
         [](const std::filesystem::path& dir) {
             const std::filesystem::path other = dir / "other";
             std::filesystem::create_directories(other);
             PrefsStore(other).SetInt("totalCoins", 7);
             std::filesystem::copy_file(other / "prefs.sqlite", dir / "prefs.sqlite",
                                        std::filesystem::copy_options::overwrite_existing);
         },
         7, nullptr},
        {"the data directory is made anew",
         [](const std::filesystem::path& dir) {
             std::filesystem::remove_all(dir);
             std::filesystem::create_directories(dir);
         },
         -1, nullptr},
    };
    for (const BetweenEnginesCase& test : cases) {
        SCOPED_TRACE(test.name);
        Prefs::SetInt("totalCoins", 500);
        RestartEngine();  // the store is kept: nothing of it is open by an engine now
        test.change(dataDir());
        if (test.errorShown) ExpectError(test.errorShown);
        EXPECT_EQ(Prefs::GetInt("totalCoins", -1), test.coinsRead);
        EXPECT_EQ(LogContains(test.errorShown ? test.errorShown : "Prefs:"),
                  test.errorShown != nullptr);
        // The store the next engine has writes on: a third engine reads its write.
        Prefs::SetInt("Selected_Map", 3);
        RestartEngine();
        EXPECT_EQ(Prefs::GetInt("Selected_Map"), 3);
        Prefs::DeleteAll();
    }
}

TEST_F(PrefsStoreShelfTest, KeyRangesAndReportsBelongToTheEngineThatSetThemUp) {
    WriteBytes(File(), std::string(8192, 'x'));
    ExpectError("damaged save");
    ExpectError("outside 0 .. 5");
    engine().Module<PrefsModule>().SetIntRanges({{"Unlocked_Level", 0, 5}});
    Prefs::SetInt("Unlocked_Level", 9);
    EXPECT_EQ(Prefs::GetInt("Unlocked_Level", -1), -1);
    EXPECT_TRUE(Prefs::Store().Salvage().has_value());
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("Unlocked_Level", -1), 9);
    EXPECT_FALSE(Prefs::Store().Salvage().has_value());
}

TEST_F(PrefsStoreShelfTest, TheSaveFileAloneHoldsEveryWriteOnceItsEngineCloses) {
    const std::string log = File().string() + "-wal";
    Prefs::SetInt("totalCoins", 500);
    const auto reserved = std::filesystem::file_size(log);
    Prefs::SetString("Language", "Spanish");
    RestartEngine();
    // Without its log beside it, the file still has every value: a copy taken now, or a
    // program that cannot read the log, misses nothing.
    const std::filesystem::path alone = dataDir() / "alone";
    std::filesystem::create_directories(alone);
    std::filesystem::copy_file(File(), alone / "prefs.sqlite");
    const PrefsStore copy(alone);
    EXPECT_EQ(copy.GetInt("totalCoins"), 500);
    EXPECT_EQ(copy.GetString("Language"), "Spanish");
    // The log keeps its length for the next engine's writes.
    EXPECT_EQ(std::filesystem::file_size(log), reserved);
    Prefs::SetInt("totalCoins", 600);
    EXPECT_EQ(std::filesystem::file_size(log), reserved);
}

}  // namespace
