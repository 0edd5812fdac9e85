#include "scenes/MainMenuScene.h"

#include "platform/media/AudioSource.h"
#include "scenes/menu/MenuChapterMap.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/MenuDialogs.h"
#include "scenes/menu/MenuGunShop.h"
#include "scenes/menu/MenuLevelScreens.h"
#include "scenes/menu/MenuMainScreen.h"
#include "scenes/menu/MenuOverlays.h"

namespace {

// The menu's music and click; the mission's stings and sources belong to its own scenes.
AudioManager* AddAudio() {
    GameObject* object = GameObject::Create("AudioManager");
    AudioSource* source = object->AddComponent<AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    AudioManager* audio = object->AddComponent<AudioManager>();
    audio->bgSound = AudioClip::Create("menu_music", 96);
    audio->buttonSound = AudioClip::Create("button_click", 0.12f);
    return audio;
}

}  // namespace

void MainMenuScene::Build(Scene&) {
    MenuContext menu;
    menu.camera = SceneKit::AddCamera("Main Camera");
    menu.audio = AddAudio();
    menu.controller = GameObject::Create("UIHandler")->AddComponent<BeforeGameUIHandler>();
    // The language screen's component is active from the start, so the saved language
    // applies to the labels as the menu opens; its buttons are in the options dialog.
    menu.language = GameObject::Create("Localization")->AddComponent<ChangeLanguage>();

    Canvas* canvas = SceneKit::AddCanvas("MenuCanvas", RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = menu.camera;
    menu.canvas = &canvas->gameObject();

    MenuMainScreen::Build(menu);
    MenuGunShop::Build(menu);
    MenuChapterMap::Build(menu);
    MenuLevelScreens::Build(menu);
    MenuDialogs::Build(menu);
    MenuOverlays::Build(menu);
}
