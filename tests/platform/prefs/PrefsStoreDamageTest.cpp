/*
 * Puts damaged files where PrefsStore expects its database and checks that the store moves them
 * aside unchanged, logs the reason once and carries on with a usable store. Each DamageCase writes
 * its file first; the test then keeps a copy of the bytes, opens the store and compares. Entries
 * are salvaged only if they are sound. Separate tests cover two damaged files in a row and an
 * empty file, which is not damage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "PrefsTestFiles.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// Creates no schema_version row, so each case inserts its own: 3 to exceed the supported range, or
// 1 to get past the version check and reach a bad entry.
constexpr const char* kOurSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " int_value INTEGER, text_value TEXT);"
    "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

// The same seed gives the same bytes, so a test can generate the expected content again instead of
// keeping it.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    return bytes;
}

// The bytes of a healthy store of several pages, built in (and then removed from) `scratch`.
std::string ValidStoreBytes(const std::filesystem::path& scratch) {
    {
        // The inner block closes the store before the file is read, so that writes still in the
        // log are folded into the file and not missed.
        PrefsStore full(scratch);
        for (int i = 0; i < 300; ++i)
            full.SetString("entry" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    std::string bytes = ReadBytes(scratch / "prefs.sqlite");
    std::filesystem::remove_all(scratch);
    // The damage cases cut this file in half or change its fourth page, so it needs to be several
    // pages long.
    EXPECT_GT(bytes.size(), 8 * 4096u);
    return bytes;
}

// "prefs.sqlite.damaged-YYYYMMDD-HHMMSS", without a companion suffix.
bool IsSetAsideName(const std::string& name) {
    const std::string prefix = "prefs.sqlite.damaged-";
    // The min keeps substr from throwing on a name shorter than the prefix. A full stamp has 8
    // digits, a dash at index 8 and 6 digits, 15 characters in all; a "-wal" ending makes it 19
    // and is rejected.
    const std::string stamp = name.substr(std::min(prefix.size(), name.size()));
    if (name.rfind(prefix, 0) != 0 || stamp.size() != 15 || stamp[8] != '-') return false;
    for (size_t i = 0; i < stamp.size(); ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    return true;
}

struct DamageCase {
    const char* name;
    // Puts a damaged prefs.sqlite (and maybe companions) into `dir`.
    std::function<void(const std::filesystem::path& dir)> damage;
    const char* reason;  // expected in the error line
};

std::vector<DamageCase> DamageCases() {
    return {
        {"GarbageBytesWithWal",
         [](const std::filesystem::path& dir) {
             WriteBytes(dir / "prefs.sqlite", RandomBytes(8192, 1));
             // A companion log next to the garbage, to check that it is moved along with the main
             // file.
             WriteBytes(dir / "prefs.sqlite-wal", RandomBytes(3000, 2));
         },
         "not a database"},
        {"HeaderOnly",
         [](const std::filesystem::path& dir) {
             // The explicit length keeps the zero byte that ends SQLite's 16-byte signature;
             // without it the string would stop at 15.
             WriteBytes(dir / "prefs.sqlite", std::string("SQLite format 3\0", 16));
         },
         "not a database"},
        {"TruncatedStore",
         [](const std::filesystem::path& dir) {
             const std::string bytes = ValidStoreBytes(dir / "source");
             // The first half keeps the header, so the file still looks like a database and the
             // loss only shows in the integrity check.
             WriteBytes(dir / "prefs.sqlite", bytes.substr(0, bytes.size() / 2));
         },
         "integrity check failed"},
        {"CorruptedPage",
         [](const std::filesystem::path& dir) {
             std::string bytes = ValidStoreBytes(dir / "source");
             // Changes 200 bytes from offset 12288, the start of the fourth 4096-byte page. The
             // header stays intact, and xor with a nonzero value is sure to alter every byte it
             // touches.
             for (size_t i = 3 * 4096; i < 3 * 4096 + 200; ++i) bytes[i] ^= 0x5a;
             WriteBytes(dir / "prefs.sqlite", bytes);
         },
         "integrity check failed"},
        {"OtherProgramsDatabase",
         [](const std::filesystem::path& dir) {
             // A healthy SQLite file with foreign tables. A failed ASSERT here leaves only the
             // lambda, not the test that called it.
             ASSERT_TRUE(MakeSqliteFile(dir / "prefs.sqlite",
                                        "CREATE TABLE settings(name TEXT, value TEXT);"
                                        "INSERT INTO settings VALUES('volume', '7');"));
         },
         "not a preference store"},
        {"NewerSchemaVersion",
         [](const std::filesystem::path& dir) {
             ASSERT_TRUE(MakeSqliteFile(
                 dir / "prefs.sqlite",
                 (std::string(kOurSchema) + "INSERT INTO meta VALUES('schema_version', 3);"
                                            "INSERT INTO prefs VALUES('totalCoins', 0, 900, NULL);")
                     .c_str()));
         },
         "schema version 3, expected 1 .. 2"},
        {"EntryOfUnknownType",
         [](const std::filesystem::path& dir) {
             ASSERT_TRUE(MakeSqliteFile(
                 dir / "prefs.sqlite",
                 (std::string(kOurSchema) + "INSERT INTO meta VALUES('schema_version', 1);"
                                            "INSERT INTO prefs VALUES('gun0', 7, 1, NULL);")
                     .c_str()));
         },
         "malformed entry \"gun0\""},
        {"IntBeyond32Bits",
         [](const std::filesystem::path& dir) {
             // 4294967296 is 2 to the power of 32. SQLite stores it without trouble as a 64-bit
             // integer, but cut down to 32 bits it would read as 0, so the entry has to be refused
             // rather than shortened.
             ASSERT_TRUE(MakeSqliteFile(
                 dir / "prefs.sqlite",
                 (std::string(kOurSchema) + "INSERT INTO meta VALUES('schema_version', 1);"
                                            "INSERT INTO prefs VALUES('totalCoins', 0, 4294967296, "
                                            "NULL);")
                     .c_str()));
         },
         "malformed entry \"totalCoins\""},
    };
}

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreDamagedFile : public EngineFixture,
                              public ::testing::WithParamInterface<DamageCase> {};

}  // namespace

// Only rows that pass their checks are kept: here the rows of ValidStoreBytes, whole.
bool IsSoundEntry(const PrefsEntry& entry) {
    // Rows inserted by the hand-made databases, such as totalCoins, fail this test, so those cases
    // pass only if nothing was kept from them.
    if (entry.key.rfind("entry", 0) != 0 || !entry.isText) return false;
    // The number after "entry" gives the expected letter: entry27 has 27 % 26 = 1 and so must hold
    // 100 times 'b'.
    const int i = std::stoi(entry.key.substr(5));
    return entry.textValue == std::string(100, static_cast<char>('a' + i % 26));
}

TEST_P(PrefsStoreDamagedFile, IsSetAsideIntactAndOnlySoundEntriesAreKept) {
    const DamageCase& c = GetParam();
    // Announced before the store is opened, since opening it is what logs the error.
    ExpectError("Prefs: damaged save");
    c.damage(dataDir());
    const auto file = dataDir() / "prefs.sqlite";
    // Read before the store opens, because opening moves the file away and puts a new store in its
    // place.
    const std::string original = ReadBytes(file);
    const bool hadWal = std::filesystem::exists(file.string() + "-wal");
    const std::string originalWal = ReadBytes(file.string() + "-wal");
    {
        PrefsStore store(dataDir());
        // An ASSERT, because the next line dereferences the path.
        ASSERT_TRUE(store.SetAsidePath());
        const auto aside = *store.SetAsidePath();
        EXPECT_EQ(aside.parent_path(), dataDir());
        EXPECT_TRUE(IsSetAsideName(aside.filename().string())) << aside;
        EXPECT_EQ(ReadBytes(aside), original) << "the player's bytes are kept as they were";
        if (hadWal) {
            EXPECT_EQ(ReadBytes(aside.string() + "-wal"), originalWal);
        }

        const auto lines = LogLinesWith("Prefs: damaged save");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.string() + " set aside as " + aside.string()),
                  std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];

        const auto entries = store.Entries();
        // Also true for an empty list, so cases with nothing to salvage pass; the next line ties
        // the number of entries to the count the store reports.
        EXPECT_TRUE(std::all_of(entries.begin(), entries.end(), IsSoundEntry));
        EXPECT_EQ(entries.size(), store.Salvage()->kept);
        // The replacement must accept and save writes. The value is read back below, after this
        // store has closed.
        store.SetInt("totalCoins", 500);
        EXPECT_TRUE(store.IsSaved());
    }
    PrefsStore reopened(dataDir());
    // The second open finds a healthy file and sets nothing aside, so there is still one damaged
    // copy and one log line at the end.
    EXPECT_FALSE(reopened.SetAsidePath());
    EXPECT_EQ(reopened.GetInt("totalCoins"), 500);
    int setAside = 0;
    // The prefix also matches companion logs, so only names without a suffix are counted.
    for (const std::string& name : FilesStartingWith(dataDir(), "prefs.sqlite.damaged-"))
        setAside += IsSetAsideName(name);
    EXPECT_EQ(setAside, 1);
    EXPECT_EQ(CountLog("Prefs: damaged save"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, PrefsStoreDamagedFile, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class PrefsStoreDamageTest : public EngineFixture {};

TEST_F(PrefsStoreDamageTest, TwoDamagedFilesInARowAreBothKept) {
    ExpectError("Prefs: damaged save");
    const auto file = dataDir() / "prefs.sqlite";
    WriteBytes(file, RandomBytes(5000, 7));
    // The temporary store closes at the end of this statement, so the next write does not hit a
    // file that is still open.
    const auto first = PrefsStore(dataDir()).SetAsidePath();
    WriteBytes(file, RandomBytes(5000, 8));
    const auto second = PrefsStore(dataDir()).SetAsidePath();
    ASSERT_TRUE(first && second);
    // Both opens can fall within the same second, so a time stamp alone would not be enough to
    // keep the names apart.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(ReadBytes(*first), RandomBytes(5000, 7));
    EXPECT_EQ(ReadBytes(*second), RandomBytes(5000, 8));
    EXPECT_EQ(CountLog("Prefs: damaged save"), 2);
}

TEST_F(PrefsStoreDamageTest, EmptyFileIsAFreshStoreNotDamage) {
    // SQLite takes a file of zero length for a new, empty database.
    WriteBytes(dataDir() / "prefs.sqlite", "");
    PrefsStore store(dataDir());
    EXPECT_FALSE(store.SetAsidePath());
    store.SetInt("Once", 1);
    // Reads through a second store while the first is still open, so the write must be visible
    // without waiting for a close.
    EXPECT_EQ(PrefsStore(dataDir()).GetInt("Once"), 1);
}
