#include "scenes/GameScenes.h"

#include <map>

#include "frontend/BeforeGameUIHandler.h"
#include "frontend/LocalizationGeneric.h"
#include "monetization/AdsHandler.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/GameplayPlaceholder.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RelayaAdsSampleScene.h"
#include "scenes/StartUpScene.h"
#include "startup/Consent.h"
#include "startup/RemoteValues.h"
#include "startup/SceneList.h"
#include "state/Constants.h"

namespace {

// The class-level values start over with the app, as they do on a device.
void ForgetPreviousRun() {
    Constants::Reset();
    AdsManagerWrapper::ResetClassState();
    AdsHandler::ResetClassState();
    BeforeGameUIHandler::ResetClassState();
    RemoteValues::Reset();
    Consent::firstRunOnly = true;
    LocalizationGeneric::selectedLanguage = "English";
}

}  // namespace

std::string GameScenes::Register(Engine& engine) {
    ForgetPreviousRun();
    const std::map<std::string_view, SceneBuilder> builders = {
        {SceneList::StartUp, &StartUpScene::Build},
        {SceneList::MainMenu, &MainMenuScene::Build},
        // The gameplay scene builder goes here, in place of the placeholder.
        {SceneList::DustEnvironment, &GameplayPlaceholder::Build},
        {SceneList::DockYard, &GameplayPlaceholder::Build},
        {SceneList::Dust2, &GameplayPlaceholder::Build},
        {SceneList::GamePlay, &GameplayPlaceholder::Build},
        {SceneList::Endless_Mode, &GameplayPlaceholder::Build},
        {SceneList::RelayaAdsSample, &RelayaAdsSampleScene::Build},
    };
    for (std::string_view name : SceneList::kBuildOrder)
        engine.Scenes().AddToBuild(std::string(name), builders.at(name));
    return std::string(SceneList::kBuildOrder.front());
}
