/*
 * Writes keys through a store, then checks them from up to three sides: the same store while it is
 * open, another store opened on the same directory, and the SQLite file read directly. Value and
 * type rules come from a table that one parameterized test runs through; the tests after it cover
 * ordering, deletion, memory-only use, key ranges and the write listener. Where an inner scope
 * surrounds the first store, its closing brace matters, since the store must be closed before the
 * file is read again. Other tests open the second store while the first is still open, so they
 * depend on each write reaching the file without waiting for a close.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "PrefsTestFiles.h"

namespace {

// No case writes -7 or "fallback", so reading either one back can only mean that the default was
// used.
constexpr int kIntDefault = -7;
constexpr const char* kTextDefault = "fallback";

// Both getters run for every case, so a row states the result of the wrong-typed read as well as
// the right one.
struct TypeRuleCase {
    const char* name;
    std::function<void(PrefsStore&)> write;
    std::string key;
    // What HasKey must say; it stays true for a key whose other-typed read falls back to the
    // default.
    bool present;
    int intRead;           // GetInt(key, kIntDefault)
    std::string textRead;  // GetString(key, kTextDefault)
};

// The quotes would end an SQL literal or identifier, and the rest would drop the table, if the key
// were pasted into a statement rather than bound.
const std::string kHostileKey = "it's\"; DROP TABLE prefs; --";
// Mixes characters of two, three and four UTF-8 bytes.
const std::string kUnicodeKey = "Монеты_金币_🎯";

std::vector<TypeRuleCase> TypeRuleCases() {
    return {
        {"MissingKeyReadsDefaults", [](PrefsStore&) {}, "absent", false, kIntDefault, kTextDefault},
        {"IntEntry", [](PrefsStore& s) { s.SetInt("totalCoins", 500); }, "totalCoins", true, 500,
         kTextDefault},
        {"ZeroIsNotMissing", [](PrefsStore& s) { s.SetInt("jacket", 0); }, "jacket", true, 0,
         kTextDefault},
        {"Negative", [](PrefsStore& s) { s.SetInt("debt", -123); }, "debt", true, -123,
         kTextDefault},
        {"IntMin", [](PrefsStore& s) { s.SetInt("min", INT_MIN); }, "min", true, INT_MIN,
         kTextDefault},
        {"IntMax", [](PrefsStore& s) { s.SetInt("max", INT_MAX); }, "max", true, INT_MAX,
         kTextDefault},
        {"TextEntryReadsIntDefault", [](PrefsStore& s) { s.SetString("Language", "English"); },
         "Language", true, kIntDefault, "English"},
        {"NumericTextIsStillText", [](PrefsStore& s) { s.SetString("n", "42"); }, "n", true,
         kIntDefault, "42"},
        {"EmptyTextIsNotMissing", [](PrefsStore& s) { s.SetString("blank", ""); }, "blank", true,
         kIntDefault, ""},
        {"TextReplacesInt",
         [](PrefsStore& s) {
             // The replaced int must not linger beside the text: GetInt has to give -7 here, not
             // 5.
             s.SetInt("swap", 5);
             s.SetString("swap", "five");
         },
         "swap", true, kIntDefault, "five"},
        {"IntReplacesText",
         [](PrefsStore& s) {
             s.SetString("swap", "five");
             s.SetInt("swap", 5);
         },
         "swap", true, 5, kTextDefault},
        {"LastWriteWins",
         [](PrefsStore& s) {
             s.SetInt("gun3", 0);
             s.SetInt("gun3", 1);
         },
         "gun3", true, 1, kTextDefault},
        {"PrefixKeysAreDistinct",
         [](PrefsStore& s) {
             // If a lookup matched by prefix, "gun1" could read 10. The test body checks "gun10"
             // itself, as a case names only one key.
             s.SetInt("gun1", 1);
             s.SetInt("gun10", 10);
         },
         "gun1", true, 1, kTextDefault},
        {"EmptyKey", [](PrefsStore& s) { s.SetInt("", 9); }, "", true, 9, kTextDefault},
        {"QuotesAndSemicolonsStoredLiterally", [](PrefsStore& s) { s.SetInt(kHostileKey, 3); },
         kHostileKey, true, 3, kTextDefault},
        {"HostileTextValueStoredLiterally",
         [](PrefsStore& s) { s.SetString("name", "'); DELETE FROM prefs; --"); }, "name", true,
         kIntDefault, "'); DELETE FROM prefs; --"},
        {"UnicodeKeyAndValue", [](PrefsStore& s) { s.SetString(kUnicodeKey, "ÿ→日本"); },
         kUnicodeKey, true, kIntDefault, "ÿ→日本"},
        {"DeletedKeyIsMissing",
         [](PrefsStore& s) {
             s.SetInt("Once", 1);
             s.DeleteKey("Once");
         },
         "Once", false, kIntDefault, kTextDefault},
    };
}

// gtest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure prints the struct's raw bytes.
void PrintTo(const TypeRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreTypeRules : public EngineFixture,
                            public ::testing::WithParamInterface<TypeRuleCase> {};

void ExpectReads(const PrefsStore& store, const TypeRuleCase& c, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(store.HasKey(c.key), c.present);
    EXPECT_EQ(store.GetInt(c.key, kIntDefault), c.intRead);
    EXPECT_EQ(store.GetString(c.key, kTextDefault), c.textRead);
}

}  // namespace

// The first store is destroyed before the second opens, so the second round of reads can only be
// served from disk.
TEST_P(PrefsStoreTypeRules, ReadsBackTheSameLiveAndAfterReopen) {
    const TypeRuleCase& c = GetParam();
    {
        PrefsStore store(dataDir());
        c.write(store);
        ExpectReads(store, c, "live");
    }
    PrefsStore reopened(dataDir());
    ExpectReads(reopened, c, "after reopen");
    if (reopened.HasKey("gun10")) {
        EXPECT_EQ(reopened.GetInt("gun10"), 10);
    }
    // Nothing beyond the case's own writes appeared (e.g. a hostile key running as SQL).
    for (const PrefsEntry& entry : reopened.Entries())
        EXPECT_TRUE(entry.key == c.key || entry.key == "gun10") << entry.key;
}

// The case name becomes part of the test name, so gtest needs it to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PrefsStoreTypeRules, ::testing::ValuesIn(TypeRuleCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class PrefsStoreTest : public EngineFixture {};

TEST_F(PrefsStoreTest, DefaultsAreZeroAndEmptyWithoutExplicitOnes) {
    PrefsStore store(dataDir());
    store.SetString("Language", "English");
    store.SetInt("soundPref", 1);
    EXPECT_EQ(store.GetInt("missing"), 0);
    // The key exists but holds text, so the int read gives the same 0 as a missing key.
    EXPECT_EQ(store.GetInt("Language"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("soundPref"), "");
}

TEST_F(PrefsStoreTest, OpensPrefsFileInDataDirectoryCreatingMissingFolders) {
    const auto nested = dataDir() / "a" / "b";
    PrefsStore store(nested);
    store.SetInt("x", 1);
    EXPECT_EQ(store.FilePath(), nested / "prefs.sqlite");
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.sqlite"));
    EXPECT_FALSE(store.SetAsidePath());
    EXPECT_TRUE(store.IsSaved());
}

TEST_F(PrefsStoreTest, EntriesAreSortedByKeyWithTheirTypes) {
    PrefsStore store(dataDir());
    store.SetString("Language", "French");
    store.SetInt("gun10", 0);
    store.SetInt("Chapter1", 1);
    store.SetInt("gun1", -4);
    // Keys compare byte by byte: capitals come before small letters, and "gun1" before the longer
    // "gun10". Ignoring case would put "Language" last.
    const std::vector<PrefsEntry> entries = PrefsStore(dataDir()).Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "Chapter1");
    EXPECT_EQ(entries[1].key, "Language");
    EXPECT_TRUE(entries[1].isText);
    EXPECT_EQ(entries[1].textValue, "French");
    EXPECT_EQ(entries[2].key, "gun1");
    EXPECT_FALSE(entries[2].isText);
    EXPECT_EQ(entries[2].intValue, -4);
    EXPECT_EQ(entries[3].key, "gun10");
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheFileAndTheStoreStaysUsable) {
    {
        PrefsStore store(dataDir());
        // Only gun0 gets 1, the other ten get 0. With "Language" that makes twelve keys, which
        // would all return on reopening if DeleteAll cleared memory alone.
        for (int i = 0; i <= 10; ++i) store.SetInt("gun" + std::to_string(i), i == 0);
        store.SetString("Language", "German");
        store.DeleteAll();
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("totalCoins", 500);
    }
    PrefsStore reopened(dataDir());
    const std::vector<PrefsEntry> entries = reopened.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "totalCoins");
    EXPECT_EQ(entries[0].intValue, 500);
}

TEST_F(PrefsStoreTest, WithoutDataDirectoryKeepsValuesInMemoryOnly) {
    PrefsStore store{std::filesystem::path()};
    store.SetInt("totalCoins", 600);
    store.SetString("Language", "Korean");
    // With no file behind the store, an explicit save must be harmless and still leave IsSaved
    // false.
    store.Save();
    EXPECT_EQ(store.GetInt("totalCoins"), 600);
    EXPECT_EQ(store.GetString("Language"), "Korean");
    EXPECT_TRUE(store.FilePath().empty());
    EXPECT_FALSE(store.IsSaved());
    // An empty directory joined with the file name gives a relative path, so a stray file would
    // appear in the working directory.
    EXPECT_FALSE(std::filesystem::exists("prefs.sqlite"));
}

TEST_F(PrefsStoreTest, FileHoldsOneTypedRowPerKeyReadableByOtherTools) {
    {
        PrefsStore store(dataDir());
        store.SetInt("totalCoins", 500);
        store.SetString("Language", "Hindi");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2((dataDir() / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, type, int_value, text_value FROM prefs ORDER BY key",
                           -1, &rows, nullptr),
        SQLITE_OK);
    std::vector<std::string> seen;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 3));
        seen.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) +
                       "|" + std::to_string(sqlite3_column_int(rows, 1)) + "|" +
                       std::to_string(sqlite3_column_int(rows, 2)) + "|" + (text ? text : "null"));
    }
    sqlite3_finalize(rows);
    char* mode = nullptr;
    sqlite3_stmt* journal = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &journal, nullptr);
    if (sqlite3_step(journal) == SQLITE_ROW)
        mode = sqlite3_mprintf("%s", sqlite3_column_text(journal, 0));
    sqlite3_finalize(journal);
    sqlite3_close(db);
    EXPECT_EQ(seen, (std::vector<std::string>{"Language|1|0|Hindi", "totalCoins|0|500|null"}));
    // WAL mode is recorded in the database file, so a new connection reports it too.
    EXPECT_STREQ(mode, "wal");
    sqlite3_free(mode);
}

TEST_F(PrefsStoreTest, ARangedKeyOutsideItsRangeOrHoldingTextReadsAsTheDefaultAndIsLogged) {
    PrefsStore store(dataDir());
    // Both ends are inclusive: 7 is accepted below.
    store.SetIntRanges({{"Selected_Map", 0, 7}});
    struct Case {
        const char* name;
        const char* key;
        std::function<void()> write;
        int read;
        const char* logged;  // "" when nothing is
    };
    // The cases share one store and run in order, each overwriting the last value. Three in a row
    // must log for the same key, so a new bad value is reported again even though repeated reads
    // are silent.
    const Case cases[] = {
        {"in range", "Selected_Map", [&] { store.SetInt("Selected_Map", 7); }, 7, ""},
        {"above", "Selected_Map", [&] { store.SetInt("Selected_Map", 99); }, -1,
         "saved key \"Selected_Map\" holds 99, outside 0 .. 7; read as -1"},
        {"below", "Selected_Map", [&] { store.SetInt("Selected_Map", INT_MIN); }, -1,
         "holds -2147483648"},
        {"text", "Selected_Map", [&] { store.SetString("Selected_Map", "two"); }, -1,
         "saved key \"Selected_Map\" holds text \"two\" where a number 0 .. 7 is expected"},
        {"a key without a range", "totalCoins", [&] { store.SetInt("totalCoins", INT_MAX); },
         INT_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops lines from earlier cases, so the check for an empty log covers this write and read
        // only.
        engine().Logs().Clear();
        c.write();
        EXPECT_EQ(store.GetInt(c.key, -1), c.read);
        if (*c.logged) {
            EXPECT_TRUE(LogContains(c.logged));
        } else {
            EXPECT_TRUE(engine().Logs().Lines().empty());
        }
        // Read every frame by some screens: said once, not each time. A value not used
        // counts as missing, so the game writes the key afresh.
        engine().Logs().Clear();
        EXPECT_EQ(store.GetInt(c.key, -1), c.read);
        EXPECT_EQ(store.HasKey(c.key), *c.logged == '\0');
        EXPECT_TRUE(engine().Logs().Lines().empty());
    }
}

TEST_F(PrefsStoreTest, TheWriteListenerHearsEveryWriteOnceTheFileHoldsIt) {
    PrefsStore store(dataDir());
    std::vector<int> seenOnDisk;  // what a second reader of the file found at each call
    // Opens its own store inside the callback, so it records what the file holds at that moment;
    // -1 means the key is gone.
    store.SetWriteListener(
        [&] { seenOnDisk.push_back(PrefsStore(dataDir()).GetInt("totalCoins", -1)); });
    store.SetInt("totalCoins", 150);
    store.SetInt("totalCoins", 150);  // the file holds it already: nothing to write
    store.SetString("Language", "Arabic");
    store.DeleteKey("totalCoins");
    store.DeleteKey("never-set");  // nothing to write
    store.DeleteAll();
    // Six calls give four notifications: 150 after the first write, 150 again when "Language" is
    // written, -1 after the delete, and -1 after DeleteAll, which still had "Language" to remove.
    EXPECT_EQ(seenOnDisk, (std::vector<int>{150, 150, -1, -1}));

    PrefsStore memoryOnly{std::filesystem::path()};
    int calls = 0;
    memoryOnly.SetWriteListener([&] { ++calls; });
    memoryOnly.SetInt("totalCoins", 1);
    EXPECT_EQ(calls, 0) << "no file, nothing reached storage";
}
