#pragma once
// BotMenu: menu navigation. Between missions the bot goes through the screens as a
// player does, one tap at a time with a pause between taps so the screens can change:
// it confirms consent, closes the fake-loading panels once their close button shows, and
// from the main menu opens the gun selection, picks the best gun it owns, picks the
// chosen chapter on the map and its next open level, and starts it. In the mission it
// answers what covers the game: the weapon-claim offer (watches the video for the gun
// when it watches ads, else declines), the objective briefing ("Ok"), the pause
// dialog ("Resume") and the fake-loading panel after a defeat (its close button); a
// full-screen advertisement it waits out. After a mission it answers
// the revive offer (takes it only when it watches ads), takes the double coins when it
// watches ads, and leaves with "Next" after a victory or "Home" after a defeat. A locked
// chapter it opens with the map's video offer when it watches ads; otherwise it says so
// (lastProblem) and waits.
//
// Screens are recognised by the scene objects the menu controller and the mission
// controller name, and buttons by the operations their clicks call, so the navigation
// holds whatever the layout.
#include <string>

#include "app/BotMissionWatch.h"

class BotHands;

struct BotMenuSettings {
    int map = 0;            // the chapter to play (0 to 5), or 7 for the endless mode
    int level = -1;         // the level to play (0 to 19) when open; -1: the next open one
    bool watchAds = false;  // take rewarded offers (revive, double coins, a gun to claim)
    int tapInterval = 20;   // frames between taps
};

class BotMenu {
public:
    explicit BotMenu(BotMenuSettings settings = {}) : settings(settings) {}

    // One look at the screen; taps at most one control. Returns what it tapped ("" when
    // it waited or found nothing to do).
    std::string Step(MissionOutcome outcome, BotHands& hands);
    // Answers what covers a mission being played (one tap at most).
    std::string Cover(MissionCover cover, BotHands& hands);
    // Answers the revive offer only (while a mission is being played).
    std::string AnswerRevive(BotHands& hands);
    const BotMenuSettings& Settings() const { return settings; }
    // The last refusal from the screen (a tap that hit something else), for diagnosis.
    const std::string& lastProblem() const { return problem; }

private:
    std::string TapObject(GameObject* object, const char* what, BotHands& hands);
    std::string Results(MissionOutcome outcome, BotHands& hands);
    std::string GunSelection(BotHands& hands);
    std::string LevelScreen(BotHands& hands);
    std::string ChapterMap(BotHands& hands);
    // The chosen chapter is locked: opens it with a video when the bot watches ads.
    std::string Unlock(BotHands& hands);
    std::string Popups(BotHands& hands);
    std::string CloseFakeLoading(BotHands& hands);
    std::string Claim(BotHands& hands);
    static int BestOwnedGun();

    BotMenuSettings settings;
    int frame = 0;
    int lastTap = -1000;
    bool doubledCoins = false;
    bool claimAsked = false;  // the video for the offered gun was asked for
    bool backTried = false;   // "Back" was tapped on a level screen of another chapter
    bool locked = false;      // the chosen chapter's card refused a tap
    std::string problem;
};
