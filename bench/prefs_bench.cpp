// Preference store: reads against a plain hash map, durable writes against a bare SQLite
// upsert with the same pragmas. Compare each pair as a ratio of the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// One iteration of each read benchmark covers this whole set, while a write benchmark's iteration
// touches a single key.
constexpr int kKeyCount = 1000;

// Keys shaped like the game's: short fixed names and long prefix-plus-index ones.
const std::vector<std::string>& Keys() {
    // Built on the first call and shared by reference afterwards, so the read loops time lookups
    // and not string building.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> made;
        // Even indexes give short keys and odd ones long: 0 makes "gun0", 1 makes
        // "Unlocked_Desert_Levels1". The index keeps every key distinct.
        for (int i = 0; i < kKeyCount; ++i)
            made.push_back((i % 2 ? "Unlocked_Desert_Levels" : "gun") + std::to_string(i));
        return made;
    }();
    return keys;
}

// A fresh directory under the temp folder, removed with the object.
struct ScratchDir {
    ScratchDir() {
        // mkdtemp overwrites the trailing X characters in place, so the pattern has to be a
        // mutable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_StoreGetInt(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the files are deleted only once
    // the store is gone.
    ScratchDir dir;
    PrefsStore store(dir.path);
    for (int i = 0; i < kKeyCount; ++i) store.SetInt(Keys()[i], i);
    for (auto _ : state) {
        int sum = 0;
        for (const std::string& key : Keys()) sum += store.GetInt(key);
        benchmark::DoNotOptimize(sum);
    }
    // Each iteration reads every key, so the reported item rate is per lookup.
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}
BENCHMARK(BM_StoreGetInt);

void BM_BaselineHashMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kKeyCount; ++i) map.emplace(Keys()[i], i);
    for (auto _ : state) {
        int sum = 0;
        for (const std::string& key : Keys()) {
            const auto found = map.find(key);
            sum += found != map.end() ? found->second : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}
BENCHMARK(BM_BaselineHashMapLookup);

// The game's path: static facade, current engine, module lookup, then the store.
void BM_FacadeGetInt(benchmark::State& state) {
    ScratchDir dir;
    // The engine has to exist before the first Prefs call, since the static facade is given no
    // store of its own.
    Engine engine(EngineOptions{dir.path});
    for (int i = 0; i < kKeyCount; ++i) Prefs::SetInt(Keys()[i], i);
    for (auto _ : state) {
        int sum = 0;
        for (const std::string& key : Keys()) sum += Prefs::GetInt(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}
BENCHMARK(BM_FacadeGetInt);

void BM_StoreSetIntDurable(benchmark::State& state) {
    ScratchDir dir;
    PrefsStore store(dir.path);
    int i = 0;
    for (auto _ : state) {
        // The first 1000 iterations write new keys; iteration 1000 wraps to "gun0" with value
        // 1000. As i keeps growing, a rewrite carries a different value from the one before.
        store.SetInt(Keys()[i % kKeyCount], i);
        ++i;
    }
    // Checked after the loop, so the check is not timed.
    if (!store.IsSaved()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_StoreSetIntDurable);

void BM_BaselineSqliteUpsert(benchmark::State& state) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path / "baseline.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                 " int_value INTEGER, text_value TEXT);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once, so the loop times bind, step and reset without parsing SQL.
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, int_value, text_value) VALUES(?1, 0, ?2, "
                       "NULL) ON CONFLICT(key) DO UPDATE SET type = excluded.type, int_value = "
                       "excluded.int_value, text_value = excluded.text_value",
                       -1, &upsert, nullptr);
    int i = 0;
    bool failed = false;
    for (auto _ : state) {
        const std::string& key = Keys()[i % kKeyCount];
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, i);
        // No transaction is opened, so each step commits by itself. The |= keeps an early failure
        // from being hidden by later successes.
        failed |= sqlite3_step(upsert) != SQLITE_DONE;
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(upsert);
        ++i;
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    if (failed) state.SkipWithError("a write failed");
}
BENCHMARK(BM_BaselineSqliteUpsert);

}  // namespace
