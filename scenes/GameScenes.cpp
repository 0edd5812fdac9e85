/*
 * Ties scene names to the functions that build them and hands them to the engine. Register first
 * resets class-level state, then gives the preferences module its integer ranges, and last adds
 * the scenes in the order of SceneList::kBuildOrder.
 */
#include "scenes/GameScenes.h"

#include <map>

#include "frontend/BeforeGameUIHandler.h"
#include "frontend/LocalizationGeneric.h"
#include "monetization/AdsHandler.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PrefsModule.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RelayaAdsSampleScene.h"
#include "scenes/StartUpScene.h"
#include "startup/Consent.h"
#include "startup/RemoteValues.h"
#include "startup/SceneList.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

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

// The builder runs after this call has returned, so it holds its own string copy of the name, not
// the view.
SceneBuilder Gameplay(std::string_view name) {
    return [scene = std::string(name)](Scene& built) { BuildGameplayScene(built, scene); };
}

}  // namespace

std::string GameScenes::Register(Engine& engine) {
    ForgetPreviousRun();
    engine.Module<PrefsModule>().SetIntRanges(SavedKeys::Ranges());
    const std::map<std::string_view, SceneBuilder> builders = {
        {SceneList::StartUp, &StartUpScene::Build},
        {SceneList::MainMenu, &MainMenuScene::Build},
        {SceneList::DustEnvironment, Gameplay(SceneList::DustEnvironment)},
        {SceneList::DockYard, Gameplay(SceneList::DockYard)},
        {SceneList::Dust2, Gameplay(SceneList::Dust2)},
        {SceneList::GamePlay, Gameplay(SceneList::GamePlay)},
        {SceneList::Endless_Mode, Gameplay(SceneList::Endless_Mode)},
        {SceneList::RelayaAdsSample, &RelayaAdsSampleScene::Build},
    };
    // The map sorts by name, so the order comes from kBuildOrder. A name listed there without a
    // builder makes at() throw std::out_of_range; a new scene needs an entry in both.
    for (std::string_view name : SceneList::kBuildOrder)
        engine.Scenes().AddToBuild(std::string(name), builders.at(name));
    return std::string(SceneList::kBuildOrder.front());
}
