#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "PrefsTestFiles.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PrefsModule.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// A save as the game leaves it: many int keys, a text key, and a coin balance whose
// number (0x5a5a5a) is easy to find among the file's bytes.
constexpr int kCoins = 0x5a5a5a;
constexpr int kKeyCount = 24;

void WriteSave(PrefsStore& store) {
    for (int i = 0; i < kKeyCount; ++i) store.SetInt("Unlocked_Level" + std::to_string(i), i);
    store.SetInt("totalCoins", kCoins);
    store.SetString("Language", "Portuguese");
}

void ExpectWholeSave(const PrefsStore& store) {
    for (int i = 0; i < kKeyCount; ++i)
        EXPECT_EQ(store.GetInt("Unlocked_Level" + std::to_string(i), -1), i) << i;
    EXPECT_EQ(store.GetInt("totalCoins"), kCoins);
    EXPECT_EQ(store.GetString("Language"), "Portuguese");
    EXPECT_EQ(store.Entries().size(), kKeyCount + 2u);
}

// Every offset at which `needle` starts in `bytes`.
std::vector<size_t> Occurrences(const std::string& bytes, const std::string& needle) {
    std::vector<size_t> found;
    for (size_t at = bytes.find(needle); at != std::string::npos; at = bytes.find(needle, at + 1))
        found.push_back(at);
    return found;
}

class PrefsStoreSalvageTest : public EngineFixture {
protected:
    std::filesystem::path File() const { return dataDir() / "prefs.sqlite"; }

    // Loads a scene with the engine's store open and waits for its last good copy; the
    // copy's inode tells whether it was written anew.
    ino_t CopyAfterALoad() {
        engine().Scenes().AddToBuild("Menu", [](Scene&) {});
        PrefsStore& store = engine().Module<PrefsModule>().Store();
        SceneManager::LoadScene("Menu");
        StepFrames(1);
        store.FinishLastGoodCopy();
        struct stat info {};
        EXPECT_EQ(stat(store.LastGoodCopyPath().c_str(), &info), 0);
        return info.st_ino;
    }
};

}  // namespace

// One malformed row of an otherwise readable save: the other rows survive in a fresh
// file, the damaged one is kept beside it, the lost key is named in the log.
TEST_F(PrefsStoreSalvageTest, OneMalformedRowLosesOnlyThatKey) {
    ExpectError("Prefs: damaged save");
    {
        PrefsStore store(dataDir());
        WriteSave(store);
        store.SetInt("gun0", 1);
    }
    ASSERT_TRUE(MakeSqliteFile(File(), "UPDATE prefs SET type = 7 WHERE key = 'gun0'"));
    const std::string damagedBytes = ReadBytes(File());
    {
        PrefsStore store(dataDir());
        ASSERT_TRUE(store.Salvage());
        const PrefsSalvage& salvage = *store.Salvage();
        EXPECT_EQ(ReadBytes(salvage.setAsideAs), damagedBytes);
        EXPECT_EQ(salvage.kept, kKeyCount + 2u);
        EXPECT_TRUE(salvage.restored.empty());
        EXPECT_EQ(salvage.lost, std::vector<std::string>{"gun0"});
        ExpectWholeSave(store);
        EXPECT_FALSE(store.HasKey("gun0"));
        const auto lines = LogLinesWith("Prefs: damaged save");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("malformed entry \"gun0\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("kept 26 entries; lost: \"gun0\""), std::string::npos) << lines[0];
    }
    // The salvaged rows were written to the new file, not only kept in memory.
    PrefsStore reopened(dataDir());
    EXPECT_FALSE(reopened.Salvage());
    ExpectWholeSave(reopened);
}

// A save written before rows had checksums opens with its values and is upgraded, so a
// later flip in it is found.
TEST_F(PrefsStoreSalvageTest, SaveWithoutChecksumsIsReadAndUpgraded) {
    ASSERT_TRUE(
        MakeSqliteFile(File(),
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                       " int_value INTEGER, text_value TEXT);"
                       "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                       "INSERT INTO meta VALUES('schema_version', 1);"
                       "INSERT INTO prefs VALUES('totalCoins', 0, 5921370, NULL);"
                       "INSERT INTO prefs VALUES('Language', 1, NULL, 'Portuguese');"));
    {
        PrefsStore store(dataDir());
        EXPECT_FALSE(store.Salvage());
        EXPECT_EQ(store.GetInt("totalCoins"), kCoins);
        EXPECT_EQ(store.GetString("Language"), "Portuguese");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT (SELECT value FROM meta WHERE key = 'schema_version'), "
                                 "(SELECT count(*) FROM prefs WHERE checksum IS NOT NULL)",
                                 -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), 2);
    EXPECT_EQ(sqlite3_column_int(query, 1), 2);
    sqlite3_finalize(query);
    sqlite3_close(db);

    std::string bytes = ReadBytes(File());
    const auto at = Occurrences(bytes, "Portuguese");
    ASSERT_EQ(at.size(), 1u);
    bytes[at[0]] ^= 0x01;
    WriteBytes(File(), bytes);
    ExpectError("Prefs: damaged save");
    PrefsStore damaged(dataDir());
    ASSERT_TRUE(damaged.Salvage());
    EXPECT_EQ(damaged.Salvage()->lost, std::vector<std::string>{"Language"});
    EXPECT_EQ(damaged.GetInt("totalCoins"), kCoins);
}

// A scene load copies the save again only when something was written since the last
// copy; the new copy holds the new value.
TEST_F(PrefsStoreSalvageTest, ASceneLoadCopiesTheSaveOnlyWhenItChangedSinceTheLastCopy) {
    PrefsStore& store = engine().Module<PrefsModule>().Store();
    const auto coinsInCopy = [&] {
        for (const auto& [key, value] : PrefsFile::Read(store.LastGoodCopyPath()).rows)
            if (key == "totalCoins") return std::get<int>(value);
        return -1;
    };
    store.SetInt("totalCoins", 10);
    const ino_t first = CopyAfterALoad();
    EXPECT_EQ(CopyAfterALoad(), first) << "nothing written since: the copy stays";
    store.SetInt("totalCoins", 20);
    EXPECT_NE(CopyAfterALoad(), first);
    EXPECT_EQ(coinsInCopy(), 20);
}

// A later run whose save holds what the copy holds proves the copy where it is and leaves
// it (nothing to write and sync again); its first write makes the next load copy anew.
TEST_F(PrefsStoreSalvageTest, ALaterRunKeepsTheCopyOfAnUnchangedSave) {
    WriteSave(engine().Module<PrefsModule>().Store());
    const ino_t first = CopyAfterALoad();
    RestartEngine();
    EXPECT_EQ(CopyAfterALoad(), first);
    EXPECT_TRUE(engine().Module<PrefsModule>().Store().IsSaved());
    engine().Module<PrefsModule>().Store().SetInt("totalCoins", 7);
    EXPECT_NE(CopyAfterALoad(), first);
}

// The copy is made off the game thread from the save as it was at the scene load: a write
// made after that, while the copy may still be under way, is neither mistaken for a change
// behind the game's back nor counted as copied, so the next scene load copies again.
TEST_F(PrefsStoreSalvageTest, AWriteAfterTheSceneLoadIsCopiedAtTheNextOne) {
    engine().Scenes().AddToBuild("Menu", [](Scene&) {});
    PrefsStore& store = engine().Module<PrefsModule>().Store();
    const auto coinsInCopy = [&] {
        store.FinishLastGoodCopy();
        for (const auto& [key, value] : PrefsFile::Read(store.LastGoodCopyPath()).rows)
            if (key == "totalCoins") return std::get<int>(value);
        return -1;
    };
    store.SetInt("totalCoins", 10);
    SceneManager::LoadScene("Menu");
    StepFrames(1);
    store.SetInt("totalCoins", 20);
    EXPECT_EQ(coinsInCopy(), 10) << "the copy holds the save of the scene load";
    SceneManager::LoadScene("Menu");
    StepFrames(1);
    EXPECT_EQ(coinsInCopy(), 20);
    EXPECT_TRUE(store.IsSaved());
}

// A flipped byte anywhere a key or a value is stored (the row, or the key's index entry)
// is found on the next start, and what it damaged comes back from the last good copy
// taken at the scene load before; the log names the keys restored.
TEST_F(PrefsStoreSalvageTest, FlippedByteIsFoundAndRestoredFromTheLastGoodCopy) {
    engine().Scenes().AddToBuild("Menu", [](Scene&) {});
    WriteSave(engine().Module<PrefsModule>().Store());
    SceneManager::LoadScene("Menu");
    StepFrames(1);
    engine().Module<PrefsModule>().Store().FinishLastGoodCopy();
    const std::filesystem::path copy = engine().Module<PrefsModule>().Store().LastGoodCopyPath();
    ASSERT_TRUE(std::filesystem::exists(copy)) << "the scene load keeps a last good copy";
    RestartEngine();  // closes the store: its WAL is folded into the file
    const std::string good = ReadBytes(File());
    const std::string goodCopy = ReadBytes(copy);

    struct Site {
        std::string needle;
        std::string restoredKey;
    };
    const std::vector<Site> sites = {
        {"Unlocked_Level13", "Unlocked_Level13"},
        {"Portuguese", "Language"},
        {std::string("\x5a\x5a\x5a", 3), "totalCoins"},
    };
    ExpectError("Prefs: damaged save");
    for (const Site& site : sites) {
        const auto offsets = Occurrences(good, site.needle);
        ASSERT_FALSE(offsets.empty()) << site.needle;
        int restoredFlips = 0;
        for (const size_t offset : offsets) {
            SCOPED_TRACE(site.restoredKey + " at byte " + std::to_string(offset));
            std::filesystem::remove_all(dataDir());
            std::filesystem::create_directories(dataDir());
            std::string flipped = good;
            flipped[offset + site.needle.size() / 2] ^= 0x04;
            WriteBytes(File(), flipped);
            WriteBytes(copy, goodCopy);
            const int linesBefore = CountLog("Prefs: damaged save");

            PrefsStore store(dataDir());
            ASSERT_TRUE(store.Salvage()) << "the flip is found";
            ExpectWholeSave(store);
            const auto& restored = store.Salvage()->restored;
            // A flip in the index leaves every row sound: nothing needs restoring then.
            if (!restored.empty()) {
                ++restoredFlips;
                EXPECT_EQ(restored, std::vector<std::string>{site.restoredKey});
                const auto lines = LogLinesWith("Prefs: damaged save");
                ASSERT_EQ(lines.size(), linesBefore + 1u);
                EXPECT_NE(lines.back().find("restored from the last good copy: \"" +
                                            site.restoredKey + "\""),
                          std::string::npos)
                    << lines.back();
            }
        }
        EXPECT_EQ(restoredFlips, 1) << "the row itself holds " << site.needle << " once";
    }
}

// Random single-bit flips in the bytes of a save with a last good copy beside it: after each,
// the store reads every value as it was written. A flip is either in bytes nothing reads,
// or found (a row's checksum, the integrity check, the header) and made good from the
// rows that pass and the copy; never a silently changed or lost key.
TEST_F(PrefsStoreSalvageTest, NoRandomBitFlipChangesOrLosesAValue) {
    engine().Scenes().AddToBuild("Menu", [](Scene&) {});
    WriteSave(engine().Module<PrefsModule>().Store());
    SceneManager::LoadScene("Menu");
    StepFrames(1);
    const std::filesystem::path copy = engine().Module<PrefsModule>().Store().LastGoodCopyPath();
    RestartEngine();
    const std::string good = ReadBytes(File());
    const std::string goodCopy = ReadBytes(copy);
    ASSERT_FALSE(goodCopy.empty());

    // Flips land among the bytes in use: most of a small save's pages are zeros nothing reads.
    std::vector<size_t> used;
    for (size_t i = 0; i < good.size(); ++i)
        if (good[i] != 0) used.push_back(i);
    ExpectError("Prefs: ");
    std::mt19937 rng(22);
    int found = 0, fromCopy = 0;
    constexpr int kFlips = 200;
    for (int i = 0; i < kFlips; ++i) {
        const size_t byte = used[rng() % used.size()], bit = rng() % 8;
        SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(byte));
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        std::string flipped = good;
        flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
        WriteBytes(File(), flipped);
        WriteBytes(copy, goodCopy);
        PrefsStore store(dataDir());
        ExpectWholeSave(store);
        if (!store.Salvage()) continue;
        ++found;
        fromCopy += !store.Salvage()->restored.empty();
    }
    std::printf("bit flips: %d, found %d, of which restored from the last good copy %d\n", kFlips,
                found, fromCopy);
    EXPECT_GT(found, 0);
}

// The file changed behind the running game (another program's write, a flipped byte): the
// copy taken at the next scene load after a write shows it, so it does not replace the last good
// copy, and the file is written afresh from the values the game holds.
TEST_F(PrefsStoreSalvageTest, AFileChangedBehindTheGameIsNotCopiedAndIsWrittenAfresh) {
    struct Change {
        const char* name;
        std::function<void(const std::filesystem::path& dir)> apply;
        const char* why;  // in the error line
    };
    const std::vector<Change> changes = {
        {"another store's write", [](const auto& dir) { PrefsStore(dir).SetInt("totalCoins", 1); },
         "a value differs"},
        {"a raw write that breaks the row's checksum",
         [](const auto& dir) {
             ASSERT_TRUE(MakeSqliteFile(dir / "prefs.sqlite",
                                        "UPDATE prefs SET int_value = 1 WHERE key = 'totalCoins'"));
         },
         "malformed entry \"totalCoins\""},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        RestartEngine();
        engine().Scenes().AddToBuild("Menu", [](Scene&) {});
        std::filesystem::remove_all(dataDir());
        ExpectError("Prefs: last good copy");
        PrefsStore& store = engine().Module<PrefsModule>().Store();
        WriteSave(store);
        SceneManager::LoadScene("Menu");
        StepFrames(1);
        store.FinishLastGoodCopy();
        const std::string copyBefore = ReadBytes(store.LastGoodCopyPath());
        ASSERT_FALSE(copyBefore.empty());

        change.apply(dataDir());
        // The game writes between scenes, so the next load copies the save again.
        store.SetInt("Unlocked_Level0", 5);
        store.SetInt("Unlocked_Level0", 0);
        SceneManager::LoadScene("Menu");
        StepFrames(1);
        store.FinishLastGoodCopy();
        const auto lines = LogLinesWith("Prefs: last good copy");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(change.why), std::string::npos) << lines[0];
        EXPECT_EQ(ReadBytes(store.LastGoodCopyPath()), copyBefore);
        EXPECT_TRUE(store.IsSaved());

        RestartEngine();
        PrefsStore reopened(dataDir());
        EXPECT_FALSE(reopened.Salvage());
        ExpectWholeSave(reopened);
    }
}
