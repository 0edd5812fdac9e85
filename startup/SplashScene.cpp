#include "startup/SplashScene.h"

#include <charconv>

#include "monetization/AdsManagerWrapper.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "startup/CustomAnalytics.h"

namespace {

// Shortest text that reads back as the same float ("0", "0.9").
std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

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

Routine SplashScene::LoadScene(std::string sceneName) {
    co_await NextFrame();
    std::shared_ptr<AsyncOperation> loading = SceneManager::LoadSceneAsync(sceneName);
    loading->allowSceneActivation = false;
    Log::Info("Pro :" + FloatText(loading->progress()));
    while (!loading->isDone()) {
        // Both tests in one pass: a load that jumps past 0.9 in one frame still gets
        // its placement, in the frame that releases it.
        if (loading->progress() >= 0.8f && !showAd) {
            showAd = true;
            AdsManagerWrapper::Instance->ShowAppOpen();
        }
        if (loading->progress() >= 0.9f) loading->allowSceneActivation = true;
        co_await NextFrame();
    }
}
