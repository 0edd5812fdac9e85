#pragma once
// loadingtext: the progress bar of a menu loading panel. When its panel is first shown it
// chooses the gameplay scene of the selected map, reports the start of the level and,
// 1.5 s of game time later, switches to that scene: the chapters on "DustEnvironment"
// release the menu's preload, the others load at once. The bar is not tied to the load;
// it fills at `speed` per second of game time and shows a percentage and a status word.
// A component loads at most one scene in its lifetime (`once`).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class loadingtext : public Behaviour {
    COMPONENT(loadingtext)
public:
    static void Describe(TypeBuilder<loadingtext>& t);

    static constexpr float kSceneChangeDelay = 1.5f;

    Ref<RectTransform> rectComponent;
    Ref<Image> imageComp;
    float speed = 300;
    Ref<Text> text;
    Ref<Text> textNormal;
    bool once = false;

    void LoadNextScene();
    Routine Change_GameScene_Dust();
    Routine Change_GameScene_Others(std::string sceneName);

    // The status word for a whole percentage, or null for 0 (the label is left as it is).
    static const char* StatusFor(int percent);

protected:
    void OnEnable() override;
    void Update() override;
};
