/*
 * Runs two independent tracks from one panel: OnEnable starts a routine that changes scene after a
 * delay, while Update animates the bar by elapsed time alone. The dust track releases the
 * operation that BeforeGameUIHandler shares through its static asyncOperation, and falls back to
 * its own load without one. Map and level come from different places, the saved Selected_Map and
 * the in-memory Constants::levelSelected.
 */
#include "startup/loadingtext.h"

#include "frontend/BeforeGameUIHandler.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Localization.h"
#include "startup/CustomAnalytics.h"
#include "startup/SceneList.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

void loadingtext::Describe(TypeBuilder<loadingtext>& t) {
    t.Op("LoadNextScene", &loadingtext::LoadNextScene);
    t.Field("rectComponent", &loadingtext::rectComponent)
        .Field("imageComp", &loadingtext::imageComp)
        .Field("speed", &loadingtext::speed)
        .Field("text", &loadingtext::text)
        .Field("textNormal", &loadingtext::textNormal)
        .Field("once", &loadingtext::once);
}

void loadingtext::OnEnable() {
    rectComponent = GetComponent<RectTransform>();
    imageComp = GetComponent<Image>();
    imageComp->fillAmount = 0;
    // Showing the panel again refills the bar from 0, but `once` stops a second report and load.
    LoadNextScene();
}

void loadingtext::LoadNextScene() {
    if (once) return;
    // Set before the map is looked up, so a map without a scene uses up the single attempt as
    // well.
    once = true;
    const int map = Prefs::GetInt(SavedKeys::Selected_Map, 0);
    const std::string level = std::to_string(Constants::levelSelected + 1);
    const std::string_view scene = SceneList::GameplaySceneOf(map);
    if (scene.empty()) return;  // map 6 or unknown: the panel stays, nothing loads
    if (map == 7) {
        CustomAnalytics::logDesignEvent("EndlessMode_Started");
    } else {
        // Both numbers are kept from 0 and reported from 1: map 1 with levelSelected 4 sends
        // "Chapter_2_Level_5_Started".
        CustomAnalytics::logDesignEvent("Chapter_" + std::to_string(map + 1) + "_Level_" + level +
                                        "_Started");
    }
    if (scene == SceneList::DustEnvironment)
        StartRoutine(Change_GameScene_Dust());
    else
        StartRoutine(Change_GameScene_Others(std::string(scene)));
}

Routine loadingtext::Change_GameScene_Dust() {
    co_await WaitSeconds(kSceneChangeDelay);
    // The local shared_ptr keeps this operation alive across frames even if the static is replaced
    // meanwhile.
    const std::shared_ptr<AsyncOperation> preload = BeforeGameUIHandler::asyncOperation;
    // Without a live preload (the menu never started one, or an immediate load cancelled
    // it) the panel would wait forever; load the scene plainly instead.
    if (!preload || preload->isCancelled()) {
        Log::Warning("loadingtext: no preload of DustEnvironment to release; loading it now");
        SceneManager::LoadSceneAsync(SceneList::DustEnvironment);
        co_return;
    }
    while (!preload->isDone()) {
        if (preload->progress() >= 0.9f) preload->allowSceneActivation = true;
        co_await NextFrame();
    }
}

Routine loadingtext::Change_GameScene_Others(std::string sceneName) {
    co_await WaitSeconds(kSceneChangeDelay);
    SceneManager::LoadScene(sceneName);
}

const char* loadingtext::StatusFor(int percent) {
    // Tested from the highest threshold down; in ascending order, 70 would already match
    // "Loading...".
    if (percent >= 68) return "Please wait...";
    if (percent >= 34) return "Downloading...";
    if (percent >= 1) return "Loading...";
    return nullptr;
}

void loadingtext::Update() {
    if (imageComp->fillAmount == 1.0f) return;
    imageComp->fillAmount = imageComp->fillAmount + Time::deltaTime() * speed;
    // The cast truncates: a fill of 0.679 gives 67, which is still "Downloading...".
    const int percent = static_cast<int>(imageComp->fillAmount * 100.0f);
    if (const char* status = StatusFor(percent)) textNormal->text = Localization::Translate(status);
    text->text = std::to_string(percent) + "%";
}
