/*
 * Flips one canvas between overlay and camera rendering. Neither method remembers the mode it
 * replaces, so BackToNormalLayout sets camera rendering even on a canvas that began in another
 * mode, and repeating a call changes nothing.
 */
#include "monetization/AdsControllerScript.h"

#include "platform/ui/Canvas.h"

void AdsControllerScript::Describe(TypeBuilder<AdsControllerScript>& t) {
    t.Op("ChangeLayout", &AdsControllerScript::ChangeLayout)
        .Op("BackToNormalLayout", &AdsControllerScript::BackToNormalLayout)
        .Op("LoadTestScene", &AdsControllerScript::LoadTestScene);
    t.Field("Canvas", &AdsControllerScript::Canvas);
}

void AdsControllerScript::ChangeLayout() {
    Canvas->GetComponent<::Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
}

void AdsControllerScript::BackToNormalLayout() {
    Canvas->GetComponent<::Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
}

void AdsControllerScript::LoadTestScene() {}
