#pragma once
// MainMenuScene: the menu scene. Its controller, audio manager, language screen and gun
// selection, and every screen, dialog, popup and panel of the front end on one canvas laid
// out at 1280x720, in draw order: the main menu, the mode screen, the gun selection, the
// chapter map, the level screens, the dialogs, the loading panels, the fake-loading panel
// and the consent popups. See scenes/menu/ for each part.
class Scene;

class MainMenuScene {
public:
    static void Build(Scene& scene);
};
