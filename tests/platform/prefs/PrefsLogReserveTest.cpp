#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "platform/prefs/PrefsStore.h"

namespace {

class PrefsLogReserveTest : public EngineFixture {
protected:
    std::filesystem::path Log() const { return dataDir() / "prefs.sqlite-wal"; }
};

// What a crash leaves of an open store: its file and its log as they are now (every write
// is synced), without the fold into the file that a close makes.
void CopyAsACrashLeavesIt(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
        std::filesystem::copy_file(from / name, to / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

// The log keeps the length it was given at the open through writes that fold it into the
// file several times over: no write has to grow it (which is what makes the writes cheap).
TEST_F(PrefsLogReserveTest, WritesFoldedManyTimesOverNeverGrowTheLog) {
    PrefsStore store(dataDir());
    const auto reserved = std::filesystem::file_size(Log());
    EXPECT_GT(reserved, 4096u * 8);
    constexpr int kWrites = 300, kKeys = 40;
    for (int i = 0; i < kWrites; ++i) {
        store.SetInt("key" + std::to_string(i % kKeys), i);
        ASSERT_EQ(std::filesystem::file_size(Log()), reserved) << "after write " << i;
    }
    PrefsStore reader(dataDir());
    for (int k = 0; k < kKeys; ++k) {
        const int lastWritten = (kWrites - 1) - (kWrites - 1 - k) % kKeys;
        EXPECT_EQ(reader.GetInt("key" + std::to_string(k)), lastWritten);
    }
}

// The reserve is added behind whatever the log holds, so a store opening a log with
// writes not yet folded into the file (a crash, or another program's store still open)
// loses none of them, and its own writes after the reserve count as well.
TEST_F(PrefsLogReserveTest, AStoreOpeningALogWithUnfoldedWritesKeepsThemAll) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<PrefsStore>(const std::filesystem::path&)> before;
    };
    const Case cases[] = {
        {"the last store closed normally",
         [](const std::filesystem::path& dir) {
             PrefsStore(dir).SetInt("before", 11);
             return nullptr;
         }},
        {"the last store ended without folding its log",
         [](const std::filesystem::path& dir) {
             const std::filesystem::path crashedDir = dir / "crashed";
             std::filesystem::create_directories(crashedDir);
             PrefsStore crashed(crashedDir);
             for (int i = 0; i <= 11; ++i) crashed.SetInt("before", i);
             CopyAsACrashLeavesIt(crashedDir, dir);
             return nullptr;
         }},
        {"another store is still open and writes on",
         [](const std::filesystem::path& dir) {
             auto other = std::make_unique<PrefsStore>(dir);
             other->SetInt("before", 11);
             return other;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        std::unique_ptr<PrefsStore> other = c.before(dataDir());
        {
            PrefsStore store(dataDir());
            EXPECT_EQ(store.GetInt("before"), 11);
            if (other) other->SetInt("theirs", 3);
            store.SetInt("after", 22);
            CopyAsACrashLeavesIt(dataDir(), dataDir() / "crash");
        }
        other.reset();
        PrefsStore reader(dataDir() / "crash");
        EXPECT_EQ(reader.GetInt("before"), 11);
        EXPECT_EQ(reader.GetInt("after"), 22);
        EXPECT_EQ(reader.GetInt("theirs"), c.name == cases[2].name ? 3 : 0);
    }
}
