#pragma once
// SavedKeys: every key the game keeps in the preference store, in one place: its text,
// its type, and the value its readers get when it is missing. This is the save format:
// a store written by one build must read the same in another.
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsStore.h"

class SavedKeys {
public:
    static constexpr std::string_view totalCoins = "totalCoins";
    static constexpr std::string_view musicPref = "musicPref";
    static constexpr std::string_view soundPref = "soundPref";
    static constexpr std::string_view jacket = "jacket";
    static constexpr std::string_view Language = "Language";
    static constexpr std::string_view Selected_Map = "Selected_Map";
    static constexpr std::string_view Once = "Once";
    static constexpr std::string_view Mode_Selected = "Mode_Selected";
    static constexpr std::string_view Desert_Level_Selected = "Desert_Level_Selected";
    static constexpr std::string_view Third_Map_Level_Selected = "Third_Map_Level_Selected";
    static constexpr std::string_view Unlocked_Desert_Levels = "Unlocked_Desert_Levels";
    static constexpr std::string_view Unlocked_Third_Map_Levels = "Unlocked_Third_Map_Levels";
    static constexpr std::string_view Military = "Military";
    static constexpr std::string_view NextClicked = "NextClicked";
    static constexpr std::string_view AutoFire = "AutoFire";
    static constexpr std::string_view My_Option = "My_Option";
    static constexpr std::string_view GDRPEnable = "GDRPEnable";
    static constexpr std::string_view ConsentValue = "ConsentValue";
    static constexpr std::string_view TempLevel = "TempLevel";

    // "gun" + index (0 to 10): gun ownership flags.
    static std::string Gun(int index);
    // "Unlocked_Desert_Levels" + map number (0 to 5): unlocked levels of a chapter.
    static std::string UnlockedLevels(int map);
    // "Chapter" + n (1 to 6): chapter n + 1 (or the endless mode) opened by a video.
    static std::string Chapter(int n);

    static constexpr int kStartingCoins = 500;
    static constexpr int kGunCount = 11;
    // Far above any balance play reaches, and far enough below the int limit that a payout
    // added to it cannot overflow.
    static constexpr int kMostCoins = 1'000'000'000;

    struct Entry {
        std::string key;
        bool isText;
        std::string missingReadsAs;  // as the readers take it; "absent" for text keys
        std::string meaning;
        // The values an int key may hold; anything else is read as its readers' default.
        int lowest = 0, highest = 0;
    };
    // Every key with its type, default and meaning, indexed keys expanded.
    static const std::vector<Entry>& Catalogue();
    // The ranges of the int keys, for the preference store to check reads against.
    static std::vector<PrefsIntRange> Ranges();
};
