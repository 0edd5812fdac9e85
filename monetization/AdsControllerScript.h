#pragma once
// AdsControllerScript: switches a canvas above everything while an ad needs it
// (ChangeLayout) and back to camera rendering afterwards.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class AdsControllerScript : public Behaviour {
    COMPONENT(AdsControllerScript)
public:
    static void Describe(TypeBuilder<AdsControllerScript>& t);

    // The object carrying the canvas (the field keeps its scene name, so the canvas type
    // is spelled ::Canvas inside this class).
    Ref<GameObject> Canvas;

    void ChangeLayout();
    void BackToNormalLayout();
    void LoadTestScene();
};
