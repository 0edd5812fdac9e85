#pragma once
// MenuDialogs: the menu's dialogs and popups. The options and exit dialogs open and close
// with their clip (they stay active; DialogScale shows them); the others are shown and
// hidden: rating, free coins, more games, the update offer, the player-name panel and the
// chapter map's watch-video popup. The options dialog holds the sound, music and
// vibration switches, the language buttons with their ticks and the consent entries.
#include <string_view>

class MenuContext;
class GameObject;

class MenuDialogs {
public:
    static void Build(MenuContext& menu);

private:
    static void BuildOptions(MenuContext& menu);
    static void BuildExit(MenuContext& menu);
    static void BuildRateUs(MenuContext& menu);
    static void BuildFreeCoins(MenuContext& menu);
    static void BuildMoreGames(MenuContext& menu);
    static void BuildUpdate(MenuContext& menu);
    static void BuildPlayerName(MenuContext& menu);
    static void BuildWatchVideo(MenuContext& menu);
    static void AddSwitches(MenuContext& menu, GameObject& box);
    static void AddLanguages(MenuContext& menu, GameObject& box);
    static const char* OwnName(std::string_view language);
};
