#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "PrefsTestFiles.h"
#include "platform/prefs/PrefsStore.h"

namespace {

constexpr int kKillRuns = 30;
constexpr int kWritesPerRun = 50;

// Runs in the forked child: no gtest, no return to the caller.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int ackFd) {
    PrefsStore store(dir);
    for (int i = 0; i < kWritesPerRun; ++i) {
        store.SetInt("k" + std::to_string(i), i * 3 + 1);
        store.SetInt("last", i);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(2);
    }
    _exit(0);
}

// Forks a writer, kills it with SIGKILL once `killAfterAcks` writes were acknowledged and
// returns the highest acknowledged index (-1 for none).
int KillWriterAfter(const std::filesystem::path& dir, int killAfterAcks) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -2;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        WriteUntilKilled(dir, pipeFds[1]);
    }
    close(pipeFds[1]);
    int acked = -1;
    int index = 0;
    while (acked + 1 < killAfterAcks && read(pipeFds[0], &index, sizeof index) == sizeof index)
        acked = index;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Acknowledgements already in the pipe count too: those writes had returned.
    while (read(pipeFds[0], &index, sizeof index) == sizeof index) acked = index;
    close(pipeFds[0]);
    return acked;
}

}  // namespace

class PrefsStoreKillTest : public EngineFixture {};

TEST_F(PrefsStoreKillTest, EveryAcknowledgedWriteSurvivesSigkill) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> killPoint(0, kWritesPerRun);
    for (int run = 0; run < kKillRuns; ++run) {
        const auto dir = dataDir() / ("run" + std::to_string(run));
        const int killAfter = killPoint(rng);
        const int acked = KillWriterAfter(dir, killAfter);
        ASSERT_GE(acked, -1) << "pipe failed";
        SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(acked + 1) +
                     " acknowledged writes");
        PrefsStore reopened(dir);
        EXPECT_FALSE(reopened.SetAsidePath());
        for (int i = 0; i <= acked; ++i)
            ASSERT_EQ(reopened.GetInt("k" + std::to_string(i), -1), i * 3 + 1) << "k" << i;
        // The write in flight at the kill may or may not have landed; none beyond it.
        EXPECT_FALSE(reopened.HasKey("k" + std::to_string(acked + 2)));
        if (acked >= 0) {
            EXPECT_GE(reopened.GetInt("last", -1), acked);
            EXPECT_LE(reopened.GetInt("last", -1), acked + 1);
        }
        reopened.SetInt("afterKill", 1);  // the recovered file takes writes
        EXPECT_TRUE(reopened.IsSaved());
    }
}

namespace {

// Something that makes the store's file refuse writes until it is lifted.
struct WriteBlocker {
    virtual ~WriteBlocker() = default;
    virtual void Lift() = 0;
};

// Another connection holding the write lock, as a second process would.
struct LockBlocker : WriteBlocker {
    explicit LockBlocker(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockBlocker() override { Lift(); }
    void Lift() override {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    sqlite3* db = nullptr;
    bool locked = false;
};

// A file size limit at the end of the WAL's 32-byte header: every frame's write fails as
// on a full disk (the limit sits below the log's reserved length, which a full disk would
// still let the store write into). Works as root, unlike permissions.
struct FileSizeBlocker : WriteBlocker {
    explicit FileSizeBlocker(const std::filesystem::path& /*file*/) {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = kLogHeaderBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    static constexpr rlim_t kLogHeaderBytes = 32;
    ~FileSizeBlocker() override { Lift(); }
    void Lift() override {
        if (lifted) return;
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
        lifted = true;
    }
    rlimit saved{};
    sighandler_t oldHandler = SIG_DFL;
    bool lifted = false;
};

struct WriteFailureCase {
    const char* name;
    std::function<std::unique_ptr<WriteBlocker>(const std::filesystem::path&)> block;
    const char* reason;  // expected in the error line
    std::function<void(PrefsStore&)> catchUp;
};

// Ways the file catches up once writes work again.
void NextWrite(PrefsStore& store) {
    store.SetInt("soundPref", 1);
}
void ExplicitSave(PrefsStore& store) {
    store.Save();
}

void PrintTo(const WriteFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreWriteFailure : public EngineFixture,
                               public ::testing::WithParamInterface<WriteFailureCase> {};

}  // namespace

TEST_P(PrefsStoreWriteFailure, LogsTheKeyKeepsTheValueAndCatchesUpLater) {
    const WriteFailureCase& c = GetParam();
    ExpectError("Prefs: cannot save key");
    {
        PrefsStore store(dataDir());
        store.SetInt("totalCoins", 500);
        store.SetInt("NextClicked", 1);
        std::unique_ptr<WriteBlocker> blocker = c.block(store.FilePath());

        store.SetInt("totalCoins", 700);
        store.DeleteKey("NextClicked");
        store.SetString("Language", "Arabic");
        blocker->Lift();

        const auto failures = LogLinesWith("Prefs: cannot save key");
        ASSERT_EQ(failures.size(), 3u);
        const char* keys[] = {"\"totalCoins\"", "\"NextClicked\"", "\"Language\""};
        for (size_t i = 0; i < failures.size(); ++i) {
            EXPECT_NE(failures[i].find(keys[i]), std::string::npos) << failures[i];
            EXPECT_NE(failures[i].find(store.FilePath().string()), std::string::npos);
            EXPECT_NE(failures[i].find(c.reason), std::string::npos) << failures[i];
        }
        EXPECT_EQ(store.GetInt("totalCoins"), 700);
        EXPECT_FALSE(store.HasKey("NextClicked"));
        EXPECT_EQ(store.GetString("Language"), "Arabic");
        EXPECT_FALSE(store.IsSaved());

        c.catchUp(store);
        EXPECT_TRUE(store.IsSaved());
        EXPECT_EQ(CountLog("Prefs: unsaved changes written to"), 1);
        // Read while the first store is still open: nothing waits for its close.
        PrefsStore reader(dataDir());
        EXPECT_EQ(reader.GetInt("totalCoins"), 700);
        EXPECT_FALSE(reader.HasKey("NextClicked"));
        EXPECT_EQ(reader.GetString("Language"), "Arabic");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrefsStoreWriteFailure,
    ::testing::Values(WriteFailureCase{"LockedByAnotherConnection",
                                       [](const std::filesystem::path& file) {
                                           auto blocker = std::make_unique<LockBlocker>(file);
                                           EXPECT_TRUE(blocker->locked)
                                               << "could not take the lock";
                                           return std::unique_ptr<WriteBlocker>(std::move(blocker));
                                       },
                                       "locked", NextWrite},
                      WriteFailureCase{"FileSizeLimitLikeFullDisk",
                                       [](const std::filesystem::path& file) {
                                           return std::unique_ptr<WriteBlocker>(
                                               std::make_unique<FileSizeBlocker>(file));
                                       },
                                       "I/O error", ExplicitSave}),
    [](const auto& info) { return std::string(info.param.name); });

class PrefsStoreUnusableLocation : public EngineFixture {};

TEST_F(PrefsStoreUnusableLocation, DataDirectoryThatIsAFileKeepsValuesInMemory) {
    ExpectError("cannot create the data directory");
    WriteBytes(dataDir() / "notADir", "player notes");
    PrefsStore store(dataDir() / "notADir");
    store.SetInt("totalCoins", 500);
    EXPECT_EQ(store.GetInt("totalCoins"), 500);
    EXPECT_FALSE(store.IsSaved());
    EXPECT_EQ(ReadBytes(dataDir() / "notADir"), "player notes");
    EXPECT_EQ(CountLog("cannot create the data directory"), 1);
}

TEST_F(PrefsStoreUnusableLocation, StoreNameTakenByAFolderIsLeftAlone) {
    ExpectError("cannot open save");
    std::filesystem::create_directories(dataDir() / "prefs.sqlite" / "keep");
    PrefsStore store(dataDir());
    store.SetString("Language", "English");
    EXPECT_EQ(store.GetString("Language"), "English");
    EXPECT_FALSE(store.IsSaved());
    EXPECT_FALSE(store.SetAsidePath());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() / "prefs.sqlite" / "keep"));
    EXPECT_EQ(CountLog("cannot open save " + store.FilePath().string()), 1);
}
