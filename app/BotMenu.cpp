/*
 * Steers the game's menus toward the chapter and level in the settings, tapping through BotHands.
 * Step serves the menus and mission results, Cover what lies over a mission; both advance the
 * frame counter that spaces taps by tapInterval. The screen handlers return the name of what they
 * tapped, or an empty string when their screen is not up or the tap was refused, and Step then
 * tries the next one. Progress across steps is kept in flags such as locked, backTried, claimAsked
 * and doubledCoins, and in the game's own saved values.
 */
#include "app/BotMenu.h"

#include <algorithm>

#include "app/BotHands.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "state/Constants.h"

namespace {

constexpr int kGuns = 11;
constexpr int kLevels = 20;

GameObject* Of(Button* button) {
    return button ? &button->gameObject() : nullptr;
}

}  // namespace

// lastTap is set even when the tap is refused, so the next try waits for tapInterval; a null
// object costs no wait. The reason for a refusal stays in problem, while the caller sees the same
// empty string as for a missing object.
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

// A gun is owned when its saved value, such as "gun10", is 1; the search runs from 10 down to 1.
// Gun 0 is the answer, without a check, when none of them is owned.
int BotMenu::BestOwnedGun() {
    for (int gun = kGuns - 1; gun > 0; --gun)
        if (Prefs::GetInt("gun" + std::to_string(gun), 0) == 1) return gun;
    return 0;
}

std::string BotMenu::AnswerRevive(BotHands& hands) {
    // Step has made this check already, but a refused popup tap in the same call moves lastTap to
    // the current frame, and with a positive interval the answer then waits.
    if (frame - lastTap < settings.tapInterval) return {};
    if (settings.watchAds)
        if (auto tapped =
                TapObject(Of(hands.ButtonCalling({"Show_RewardedVideo_Revive"})), "revive", hands);
            !tapped.empty())
            return tapped;
    // The body runs at most once: it goes through the calls of one button and taps it only when a
    // "Later" call has true as its first argument.
    for (Button* button = hands.ButtonCalling({"Later"}); button;) {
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

std::string BotMenu::CloseFakeLoading(BotHands& hands) {
    return TapObject(hands.ActiveNamed("FakeLoadingAdHandler.cross_Btn_GB"), "close fake loading",
                     hands);
}

std::string BotMenu::Popups(BotHands& hands) {
    if (std::string closed = CloseFakeLoading(hands); !closed.empty()) return closed;
    if (Button* consent = hands.ButtonCalling({"ConsentAccepted", "IAcceptedButtonClicked",
                                               "AfterOkButtonClicked", "InitializeButtonPressed"}))
        return TapObject(Of(consent), "consent", hands);
    if (GameObject* ok = hands.ActiveNamed("Ok")) return TapObject(ok, "objective ok", hands);
    return {};
}

std::string BotMenu::Claim(BotHands& hands) {
    // Taking the gun means a video first; the offer then shows its continue button, and a
    // video that never came leaves the bot to decline.
    if (settings.watchAds && !claimAsked)
        if (Button* watch = hands.ButtonCalling({"WatchVideoToClaim_Weapon"})) {
            // Set before the tap, so even a refused one counts as the single try; Step clears it
            // when no mission is on.
            claimAsked = true;
            return TapObject(Of(watch), "watch video for the gun", hands);
        }
    return TapObject(Of(hands.ButtonCalling({"CloseWeaponClaimPopup"})),
                     claimAsked ? "close weapon claim" : "decline weapon claim", hands);
}

std::string BotMenu::Cover(MissionCover cover, BotHands& hands) {
    ++frame;
    if (frame - lastTap < settings.tapInterval) return {};
    switch (cover) {
        case MissionCover::Claim:
            return Claim(hands);
        case MissionCover::Objective:
            return TapObject(hands.ActiveNamed("Ok"), "objective ok", hands);
        case MissionCover::Pause:
            return TapObject(hands.ActiveNamed("Resume"), "resume", hands);
        case MissionCover::FakeLoading:
            return CloseFakeLoading(hands);
        case MissionCover::Advert:
        case MissionCover::None:
            break;
    }
    return {};
}

std::string BotMenu::Results(MissionOutcome outcome, BotHands& hands) {
    if (outcome == MissionOutcome::ReviveOffer) return AnswerRevive(hands);
    if (outcome == MissionOutcome::Won) {
        if (settings.watchAds && !doubledCoins) {
            if (Button* doubled = hands.ButtonCalling({"Show_RewardedVideo_DoubleCoins"})) {
                // Doubling is tried once per win: later calls go on to "Next", which clears the
                // flag for the following win.
                doubledCoins = true;
                return TapObject(Of(doubled), "double coins", hands);
            }
        }
        if (GameObject* next = hands.ActiveNamed("Next")) {
            doubledCoins = false;
            return TapObject(next, "Next", hands);
        }
    }
    if (outcome == MissionOutcome::Lost)
        if (GameObject* home = hands.ActiveNamed("Home")) return TapObject(home, "Home", hands);
    return {};
}

std::string BotMenu::GunSelection(BotHands& hands) {
    if (!hands.ActiveNamed("GunsSelection.GunsToShow")) return {};
    // After "Next" the gun selection's play goes straight to the level screen of the
    // chapter just played; for another chapter the way to the map is through the menu.
    if (Constants::nextButtonPressed && Prefs::GetInt("Selected_Map", 0) != settings.map)
        if (Button* home = hands.ButtonCalling({"GunSelection_Home"}))
            return TapObject(Of(home), "leave the gun selection", hands);
    // Picking and playing take separate steps: the gun is tapped until Constants::gunSelected
    // equals the best one, then play is. If no button offers that gun, play goes ahead with the
    // one selected.
    const int best = BestOwnedGun();
    if (Constants::gunSelected != best)
        if (Button* pick = hands.ButtonCalling("GunSelection_Button", best))
            return TapObject(Of(pick), "pick gun", hands);
    return TapObject(Of(hands.ButtonCalling({"GunSelection_Play"})), "play gun", hands);
}

std::string BotMenu::LevelScreen(BotHands& hands) {
    // The short level lists of chapters 2 and 3, where a returning player lands after
    // playing them: back to the map when another chapter is wanted.
    if (Prefs::GetInt("Selected_Map", 0) != settings.map)
        for (const char* list : {"BeforeGameUIHandler.Desert_Level_Selection",
                                 "BeforeGameUIHandler.Third_Map_Level_Selection"})
            if (hands.ActiveNamed(list))
                return TapObject(Of(hands.ButtonCalling({"LevelSelectionBack"})), "back to the map",
                                 hands);
    if (!hands.Screen().ActiveComponent("LevelSelectionController")) return {};
    // A returning player lands on the level screen of the chapter played before: back to
    // the map. After a chapter from the fourth on, the menu opens the first chapter's
    // screen, whose "Back" does nothing then; the only way on is to play that level once.
    if (Prefs::GetInt("Selected_Map", 0) != settings.map) {
        if (!backTried) {
            // Step clears this when a mission is on, so after the forced level the way back is
            // tried once more.
            backTried = true;
            return TapObject(Of(hands.ButtonCalling({"LevelSelectionBack"})), "back to the map",
                             hands);
        }
        return TapObject(Of(hands.ButtonCalling({"LevelSelectionPlay"})),
                         "play the level on screen", hands);
    }
    const int unlocked =
        Prefs::GetInt(Constants::lastLevelUnlock + std::to_string(settings.map), 1);
    // The saved value starts at 1, so 5 means that levels 0 to 4 are open. A wanted level of 7
    // then becomes 4, a wanted 2 stays 2, and a negative one takes the newest open level. Saved
    // values above 20 are held at level 19.
    const int open = std::clamp(unlocked - 1, 0, kLevels - 1);
    const int next = settings.level >= 0 ? std::min(settings.level, open) : open;
    if (Constants::levelSelected != next)
        if (Button* level = hands.ButtonCalling("SelectLevel", next))
            return TapObject(Of(level), "pick level", hands);
    return TapObject(Of(hands.ButtonCalling({"LevelSelectionPlay"})), "play level", hands);
}

// With videos allowed this takes two steps: while no watch button is on screen the offer is
// opened, and a later step looks for the button again. Otherwise only problem is set, and Step
// ends without a tap because the map is still up.
std::string BotMenu::Unlock(BotHands& hands) {
    const bool endless = settings.map == 7;
    const std::string what =
        endless ? "the endless mode" : "chapter " + std::to_string(settings.map + 1);
    if (!settings.watchAds) {
        problem = what + " is locked: win more of the chapter before it (same data directory)" +
                  ", or let the bot open it with a video (--watch-ads)";
        return {};
    }
    if (Button* watch = hands.ButtonCalling({"UnlockLevel_By_WatchVideo"})) {
        locked = false;  // the card is tried again once the video has played
        return TapObject(Of(watch), "watch video to unlock", hands);
    }
    // Gates 1 to 5 are chapters 2 to 6, gate 6 the endless mode.
    const int gate = endless ? 6 : settings.map;
    return TapObject(Of(hands.ButtonCalling("OpenWatchVideoDialogue", gate)), "offer to unlock",
                     hands);
}

std::string BotMenu::ChapterMap(BotHands& hands) {
    if (!hands.ActiveNamed("BeforeGameUIHandler.MapSelection")) return {};
    if (settings.map == 7)
        if (Button* endless = hands.ButtonCalling({"Open_Endless_Mode"}))
            return TapObject(Of(endless), "endless mode", hands);
    Button* pick = hands.ButtonCalling("Select_Map", settings.map);
    // A locked card takes no tap: its lock lies over it.
    if (!pick || locked) return Unlock(hands);
    // The default is -1 here, not 0 as in the other screens: with nothing saved, chapter 0 still
    // gets its tap before play.
    if (Prefs::GetInt("Selected_Map", -1) != settings.map) {
        std::string tapped = TapObject(Of(pick), "pick chapter", hands);
        // A refused tap is taken as the sign of a lock, so the next call goes to Unlock, which
        // clears the flag when it taps the watch button.
        if (tapped.empty()) locked = true;
        return tapped;
    }
    if (Button* play = hands.ButtonCalling({"MapSelection_Play"}))
        return TapObject(Of(play), "open chapter", hands);
    return TapObject(Of(pick), "pick chapter", hands);
}

std::string BotMenu::Step(MissionOutcome outcome, BotHands& hands) {
    ++frame;
    if (outcome != MissionOutcome::NoMission) backTried = false;
    if (outcome == MissionOutcome::NoMission) claimAsked = false;
    if (frame - lastTap < settings.tapInterval) return {};
    for (auto screen :
         {&BotMenu::Popups, &BotMenu::GunSelection, &BotMenu::LevelScreen, &BotMenu::ChapterMap}) {
        // During a mission only Popups runs, and only because it heads the list: placed later, it
        // would be cut off by this break. Results then answers the outcome.
        if (outcome != MissionOutcome::NoMission && screen != &BotMenu::Popups) break;
        if (std::string tapped = (this->*screen)(hands); !tapped.empty()) return tapped;
    }
    if (outcome != MissionOutcome::NoMission) return Results(outcome, hands);
    // On the map the main menu's play button lies under it.
    if (hands.ActiveNamed("BeforeGameUIHandler.MapSelection")) return {};
    // Reached when no handler tapped anything and the map is not up, which is taken for the main
    // menu; if neither button is found, nothing is tapped.
    return TapObject(Of(hands.ButtonCalling({"New_PlayButton", "PlayButton"})), "play", hands);
}
