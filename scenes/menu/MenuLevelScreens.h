#pragma once
// MenuLevelScreens: the three level screens the chapter map opens. "LevelSelection" holds
// chapter 1's twenty levels with the level's objective and reward and the loadout; the
// desert list (chapter 2's screen) and the third-map list (chapter 3's) are short lists
// whose chosen entry carries a border.
class MenuContext;

class MenuLevelScreens {
public:
    static void Build(MenuContext& menu);

private:
    static void BuildLevelSelection(MenuContext& menu);
    static void BuildDesertList(MenuContext& menu);
    static void BuildThirdMapList(MenuContext& menu);
};
