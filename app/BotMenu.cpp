#include "app/BotMenu.h"

#include <algorithm>

#include "app/BotHands.h"
#include "app/NameResolver.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "state/Constants.h"

namespace {

constexpr int kGuns = 11;
constexpr int kLevels = 20;

GameObject* Of(Button* button) {
    return button ? &button->gameObject() : nullptr;
}

bool ComponentShown(const char* type) {
    std::string ignored;
    return NameResolver::ComponentNamed(type, ignored) != nullptr;
}

}  // namespace

std::string BotMenu::TapObject(GameObject* object, const char* what, BotHands& hands) {
    if (!object) return {};
    lastTap = frame;
    const std::string refused = hands.Tap(*object);
    if (!refused.empty()) {
        problem = std::string(what) + ": " + refused;
        return {};
    }
    return what;
}

int BotMenu::BestOwnedGun() {
    for (int gun = kGuns - 1; gun > 0; --gun)
        if (Prefs::GetInt("gun" + std::to_string(gun), 0) == 1) return gun;
    return 0;
}

std::string BotMenu::AnswerRevive(BotHands& hands) {
    if (frame - lastTap < settings.tapInterval) return {};
    if (settings.watchAds)
        if (auto tapped = TapObject(Of(BotHands::ButtonCalling({"Show_RewardedVideo_Revive"})),
                                    "revive", hands);
            !tapped.empty())
            return tapped;
    for (Button* button = BotHands::ButtonCalling({"Later"}); button;) {
        for (const EventCall& call : button->onClick.Calls()) {
            const bool* gameOver =
                call.args.empty() ? nullptr : std::get_if<bool>(&call.args.front());
            if (call.operation == "Later" && gameOver && *gameOver)
                return TapObject(&button->gameObject(), "decline revive", hands);
        }
        break;
    }
    return {};
}

std::string BotMenu::Popups(BotHands& hands) {
    if (GameObject* close = BotHands::ActiveNamed("FakeLoadingAdHandler.cross_Btn_GB"))
        return TapObject(close, "close fake loading", hands);
    if (Button* consent =
            BotHands::ButtonCalling({"ConsentAccepted", "IAcceptedButtonClicked",
                                     "AfterOkButtonClicked", "InitializeButtonPressed"}))
        return TapObject(Of(consent), "consent", hands);
    if (Button* claim = BotHands::ButtonCalling({"CloseWeaponClaimPopup"}))
        return TapObject(Of(claim), "close weapon claim", hands);
    if (GameObject* ok = BotHands::ActiveNamed("Ok")) return TapObject(ok, "objective ok", hands);
    return {};
}

std::string BotMenu::Results(MissionOutcome outcome, BotHands& hands) {
    if (outcome == MissionOutcome::ReviveOffer) return AnswerRevive(hands);
    if (outcome == MissionOutcome::Won) {
        if (settings.watchAds && !doubledCoins) {
            if (Button* doubled = BotHands::ButtonCalling({"Show_RewardedVideo_DoubleCoins"})) {
                doubledCoins = true;
                return TapObject(Of(doubled), "double coins", hands);
            }
        }
        if (GameObject* next = BotHands::ActiveNamed("Next")) {
            doubledCoins = false;
            return TapObject(next, "Next", hands);
        }
    }
    if (outcome == MissionOutcome::Lost)
        if (GameObject* home = BotHands::ActiveNamed("Home")) return TapObject(home, "Home", hands);
    return {};
}

std::string BotMenu::GunSelection(BotHands& hands) {
    if (!BotHands::ActiveNamed("GunsSelection.GunsToShow")) return {};
    const int best = BestOwnedGun();
    if (Constants::gunSelected != best)
        if (Button* pick = BotHands::ButtonCalling("GunSelection_Button", best))
            return TapObject(Of(pick), "pick gun", hands);
    return TapObject(Of(BotHands::ButtonCalling({"GunSelection_Play"})), "play gun", hands);
}

std::string BotMenu::LevelScreen(BotHands& hands) {
    if (!ComponentShown("LevelSelectionController")) return {};
    const int unlocked =
        Prefs::GetInt(Constants::lastLevelUnlock + std::to_string(settings.map), 1);
    const int next = std::clamp(unlocked - 1, 0, kLevels - 1);
    if (Constants::levelSelected != next)
        if (Button* level = BotHands::ButtonCalling("SelectLevel", next))
            return TapObject(Of(level), "pick level", hands);
    return TapObject(Of(BotHands::ButtonCalling({"LevelSelectionPlay"})), "play level", hands);
}

std::string BotMenu::ChapterMap(BotHands& hands) {
    if (!BotHands::ActiveNamed("BeforeGameUIHandler.MapSelection")) return {};
    if (settings.map == 7)
        if (Button* endless = BotHands::ButtonCalling({"Open_Endless_Mode"}))
            return TapObject(Of(endless), "endless mode", hands);
    if (Prefs::GetInt("Selected_Map", -1) != settings.map)
        return TapObject(Of(BotHands::ButtonCalling("Select_Map", settings.map)), "pick chapter",
                         hands);
    if (Button* play = BotHands::ButtonCalling({"MapSelection_Play"}))
        return TapObject(Of(play), "open chapter", hands);
    return TapObject(Of(BotHands::ButtonCalling("Select_Map", settings.map)), "pick chapter",
                     hands);
}

std::string BotMenu::Step(MissionOutcome outcome, BotHands& hands) {
    ++frame;
    if (frame - lastTap < settings.tapInterval) return {};
    for (auto screen :
         {&BotMenu::Popups, &BotMenu::GunSelection, &BotMenu::LevelScreen, &BotMenu::ChapterMap}) {
        if (outcome != MissionOutcome::NoMission && screen != &BotMenu::Popups) break;
        if (std::string tapped = (this->*screen)(hands); !tapped.empty()) return tapped;
    }
    if (outcome != MissionOutcome::NoMission) return Results(outcome, hands);
    return TapObject(Of(BotHands::ButtonCalling({"New_PlayButton", "PlayButton"})), "play", hands);
}
