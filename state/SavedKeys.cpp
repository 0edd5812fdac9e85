/*
 * Spells the numbered preference keys and builds one table that gives each key its type, missing
 * value, meaning and permitted int range. The table is filled once, on the first request, and
 * later callers share it; the range list is derived from it again on each call. A key added to the
 * table therefore reaches the range list with no second edit, provided it is marked as text or int
 * correctly.
 */
#include "state/SavedKeys.h"

std::string SavedKeys::Gun(int index) {
    return "gun" + std::to_string(index);
}

// The number is appended to the desert key's text whatever the chapter, so chapter 2 (map 1) is
// stored under "Unlocked_Desert_Levels1". The bare key without a number is a separate entry of the
// catalogue.
std::string SavedKeys::UnlockedLevels(int map) {
    return std::string(Unlocked_Desert_Levels) + std::to_string(map);
}

std::string SavedKeys::Chapter(int n) {
    return "Chapter" + std::to_string(n);
}

namespace {
// An unlocked count may thus reach 20 + 1 = 21, while a zero-based level choice stops at 20 - 1 =
// 19.
constexpr int kLevelCount = 20;  // levels of a chapter; a finished chapter counts 21 open
}  // namespace

static std::vector<SavedKeys::Entry> BuildCatalogue() {
    using K = SavedKeys;
    std::vector<SavedKeys::Entry> keys = {
        {std::string(K::totalCoins), false, "0", "coin balance", 0, K::kMostCoins},
        {std::string(K::musicPref), false, "0", "music switch: 1 on, 0 off", 0, 1},
        {std::string(K::soundPref), false, "0", "sound-effects switch: 1 on, 0 off", 0, 1},
    };
    for (int i = 0; i < K::kGunCount; ++i)
        keys.push_back({K::Gun(i), false, "0", "gun " + std::to_string(i) + " owned: 1", 0, 1});
    // Language gives no bounds, so both keep their default 0; Ranges passes over text keys, so
    // that pair never becomes a limit.
    keys.insert(
        keys.end(),
        {
            {std::string(K::jacket), false, "0", "armour jacket bought: 1", 0, 1},
            {std::string(K::Language), true, "absent", "interface language"},
            {std::string(K::Selected_Map), false, "0", "map: 0-5 chapters 1-6, 7 endless", 0, 7},
            {std::string(K::Once), false, "0", "chapter map opened before: 1", 0, 1},
            {std::string(K::Mode_Selected), false, "0", "mode chosen on the mode screen", 0, 7},
        });
    for (int map = 0; map <= 5; ++map)
        keys.push_back({K::UnlockedLevels(map), false, "1 in menus, 0 on the map and at victory",
                        "unlocked levels of chapter " + std::to_string(map + 1), 0,
                        kLevelCount + 1});
    // The flag belongs to the chapter after n: "Chapter1" opens chapter 2 and "Chapter6" the
    // endless mode.
    for (int n = 1; n <= 6; ++n)
        keys.push_back({K::Chapter(n), false, "0",
                        n < 6 ? "chapter " + std::to_string(n + 1) + " opened by a video"
                              : "endless mode opened by a video",
                        0, 1});
    keys.insert(
        keys.end(),
        {
            {std::string(K::Desert_Level_Selected), false, "0", "desert level list choice", 0,
             kLevelCount - 1},
            {std::string(K::Third_Map_Level_Selected), false, "0", "third-map level list choice", 0,
             kLevelCount - 1},
            {std::string(K::Unlocked_Desert_Levels), false, "1 on the list, 0 on the map",
             "desert level list count (never written)", 0, kLevelCount + 1},
            {std::string(K::Unlocked_Third_Map_Levels), false, "1 on the list, 0 on the map",
             "third-map level list count (never written)", 0, kLevelCount + 1},
            {std::string(K::Military), false, "0", "spare chapter-map outline flag (never written)",
             0, 1},
            {std::string(K::NextClicked), false, "0", "last mission ended with Next: 1", 0, 1},
            {std::string(K::AutoFire), false, "0", "automatic fire on: 1", 0, 1},
            {std::string(K::My_Option), false, "0", "player-name panel option", 0, 7},
            {std::string(K::GDRPEnable), false, "0", "consent popup confirmed: 1", 0, 1},
            {std::string(K::ConsentValue), false, "0", "consent: 0 none, 1 declined, 2 accepted", 0,
             2},
            {std::string(K::TempLevel), false, "0", "level of the debug restart", 0,
             kLevelCount - 1},
        });
    return keys;
}

const std::vector<SavedKeys::Entry>& SavedKeys::Catalogue() {
    // A function-local static is initialised once, even with several threads calling, and the
    // reference handed out stays valid until the program's static objects are destroyed.
    static const std::vector<Entry> catalogue = BuildCatalogue();
    return catalogue;
}

std::vector<PrefsIntRange> SavedKeys::Ranges() {
    std::vector<PrefsIntRange> ranges;
    for (const Entry& entry : Catalogue())
        if (!entry.isText) ranges.push_back({entry.key, entry.lowest, entry.highest});
    return ranges;
}
