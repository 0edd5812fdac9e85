#pragma once
// MenuChapterMap: the chapter map. Six chapter cards and the endless-mode card side by
// side; each chapter card has its fold-out panel with the chapter's 20 level buttons,
// its progress bar and percentage, and for chapters 2 to 6 the lock, glow and
// watch-video button of its gate. The overall progress bar and a play button that opens
// the chosen chapter's level screen sit above and below them.
//
// A level button picks the level on its chapter's level controller and the chapter on
// the map, which shows the fake-loading panel; closing that panel starts the loading
// panel of the chosen level (see MenuOverlays).
class MenuContext;

class MenuChapterMap {
public:
    static constexpr int kLevelsPerChapter = 20;

    static void Build(MenuContext& menu);
};
