/*
 * Chains two routines behind the intro: Start launches the video and the timer side by side,
 * LoadMenu waits and then hands over to LoadScene, which polls the load once a frame. The video's
 * end is not awaited, so the menu's timing depends only on the fixed wait and the load's progress.
 */
#include "startup/SplashScene.h"

#include "monetization/AdsManagerWrapper.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneManager.h"
#include "startup/CustomAnalytics.h"

void SplashScene::Describe(TypeBuilder<SplashScene>& t) {
    t.Field("streamVideo", &SplashScene::streamVideo)
        .Field("kestroneSplash", &SplashScene::kestroneSplash)
        .Field("gameSplash", &SplashScene::gameSplash)
        .Field("firstSound", &SplashScene::firstSound)
        .Field("secondSound", &SplashScene::secondSound)
        .Field("logoSound", &SplashScene::logoSound)
        .Field("showAd", &SplashScene::showAd);
}

void SplashScene::Start() {
    streamVideo->StartRoutine(streamVideo->PlayVideo());
    StartRoutine(LoadMenu());
    kestroneSplash->SetActive(true);
    CustomAnalytics::logDesignEvent("GameStart");
}

Routine SplashScene::LoadMenu() {
    co_await WaitSeconds(3);
    StartRoutine(LoadScene("MainMenu"));
}

// The name is taken by value because the routine outlives the caller's string; a reference could
// dangle across a co_await.
Routine SplashScene::LoadScene(std::string sceneName) {
    co_await NextFrame();
    std::shared_ptr<AsyncOperation> loading = SceneManager::LoadSceneAsync(sceneName);
    loading->allowSceneActivation = false;
    Log::Info("Pro :" + NumberText::Shortest(loading->progress()));
    while (!loading->isDone()) {
        // Both tests in one pass: a load that jumps past 0.9 in one frame still gets
        // its placement, in the frame that releases it.
        if (loading->progress() >= 0.8f && !showAd) {
            // Latches the placement for later passes; a scene that already sets showAd to true
            // gets none.
            showAd = true;
            AdsManagerWrapper::Instance->ShowAppOpen();
        }
        if (loading->progress() >= 0.9f) loading->allowSceneActivation = true;
        co_await NextFrame();
    }
}
