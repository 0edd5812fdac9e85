#pragma once
// MenuMainScreen: the main menu (title, balance, the play button with its cycling frames,
// the chapter and mode entries, the endless-mode entry and the row of options, games,
// rating, free coins, profile and exit) and the mode screen with its two mode cards.
class MenuContext;

class MenuMainScreen {
public:
    static void Build(MenuContext& menu);

private:
    static void BuildModeScreen(MenuContext& menu);
};
