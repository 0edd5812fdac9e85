#include "state/SavedKeys.h"

std::string SavedKeys::Gun(int index) {
    return "gun" + std::to_string(index);
}

std::string SavedKeys::UnlockedLevels(int map) {
    return std::string(Unlocked_Desert_Levels) + std::to_string(map);
}

std::string SavedKeys::Chapter(int n) {
    return "Chapter" + std::to_string(n);
}

static std::vector<SavedKeys::Entry> BuildCatalogue() {
    using K = SavedKeys;
    std::vector<SavedKeys::Entry> keys = {
        {std::string(K::totalCoins), false, "0", "coin balance"},
        {std::string(K::musicPref), false, "0", "music switch: 1 on, 0 off"},
        {std::string(K::soundPref), false, "0", "sound-effects switch: 1 on, 0 off"},
    };
    for (int i = 0; i < K::kGunCount; ++i)
        keys.push_back({K::Gun(i), false, "0", "gun " + std::to_string(i) + " owned: 1"});
    keys.insert(keys.end(),
                {
                    {std::string(K::jacket), false, "0", "armour jacket bought: 1"},
                    {std::string(K::Language), true, "absent", "interface language"},
                    {std::string(K::Selected_Map), false, "0", "map: 0-5 chapters 1-6, 7 endless"},
                    {std::string(K::Once), false, "0", "chapter map opened before: 1"},
                    {std::string(K::Mode_Selected), false, "0", "mode chosen on the mode screen"},
                });
    for (int map = 0; map <= 5; ++map)
        keys.push_back({K::UnlockedLevels(map), false, "1 in menus, 0 on the map and at victory",
                        "unlocked levels of chapter " + std::to_string(map + 1)});
    for (int n = 1; n <= 6; ++n)
        keys.push_back({K::Chapter(n), false, "0",
                        n < 6 ? "chapter " + std::to_string(n + 1) + " opened by a video"
                              : "endless mode opened by a video"});
    keys.insert(
        keys.end(),
        {
            {std::string(K::Desert_Level_Selected), false, "0", "desert level list choice"},
            {std::string(K::Third_Map_Level_Selected), false, "0", "third-map level list choice"},
            {std::string(K::Unlocked_Desert_Levels), false, "1 on the list, 0 on the map",
             "desert level list count (never written)"},
            {std::string(K::Unlocked_Third_Map_Levels), false, "1 on the list, 0 on the map",
             "third-map level list count (never written)"},
            {std::string(K::Military), false, "0",
             "spare chapter-map outline flag (never written)"},
            {std::string(K::NextClicked), false, "0", "last mission ended with Next: 1"},
            {std::string(K::AutoFire), false, "0", "automatic fire on: 1"},
            {std::string(K::My_Option), false, "0", "player-name panel option"},
            {std::string(K::GDRPEnable), false, "0", "consent popup confirmed: 1"},
            {std::string(K::ConsentValue), false, "0", "consent: 0 none, 1 declined, 2 accepted"},
            {std::string(K::TempLevel), false, "0", "level of the debug restart"},
        });
    return keys;
}

const std::vector<SavedKeys::Entry>& SavedKeys::Catalogue() {
    static const std::vector<Entry> catalogue = BuildCatalogue();
    return catalogue;
}
