#pragma once
// Bot: the built-in player. Before every engine frame it looks at the screen and acts
// only through the input a player has (BotHands): between missions it navigates the
// menus (BotMenu); in a mission it picks the nearest enemy it can see (BotTargets),
// turns to it through the look stick within a per-frame turn limit (BotAim), and fires,
// zooms and reloads with discipline (BotTrigger). It reads the scene to choose what to
// do, and never calls a game component or writes shared state or saved keys.
//
// What it reads of the scene is looked up once per scene load (BotSceneIndex) and held
// by weak refs; the enemies are collected again only when some are brought in or
// destroyed, and the ones in play are checked each frame.
//
// Deterministic: with a skill profile its draws come from the seed it is given, so a seed
// and the same options replay a session frame for frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BotAim.h"
#include "app/BotHands.h"
#include "app/BotMenu.h"
#include "app/BotMissionWatch.h"
#include "app/BotSkill.h"
#include "app/BotTargets.h"
#include "app/BotTrigger.h"

struct BotOptions {
    BotMenuSettings menu;
    BotAimSettings aim;
    BotTriggerSettings trigger;
    bool headShots = true;
    int rescanEvery = 15;     // frames between looks for enemies coming into play
    int reactionFrames = 12;  // a new scene is looked at this long before the first tap
    int chooseEvery = 6;      // frames between target choices
    // Plays like this kind of player (aim error, reaction, turn speed, head-shot intent,
    // patience, the revive); none: as well as it can.
    std::optional<SkillProfile> skill;
    uint64_t seed = 1;           // the skill's draws
    float frameSeconds = 0.02f;  // the length of a frame, for the skill's timings
};

struct BotKill {
    int frame = 0;  // the bot's frame in which it saw the enemy die
    EnemyFamily family = EnemyFamily::Soldier;
    std::string name;
    bool head = false;  // killed by a round to the head
};

class Camera;

class Bot {
public:
    enum class Mode { Full, PlayOnly };
    explicit Bot(BotOptions options = {});

    // Runs before every engine frame.
    void BeforeFrame();
    // Lets go of every control (between script commands).
    void ReleaseControls();
    void SetMode(Mode value) { mode = value; }

    MissionOutcome Outcome() const { return outcome; }
    const std::vector<BotKill>& Kills() const { return kills; }
    // Kills whose killing round struck the head.
    int HeadKills() const;
    // Fire presses, at enemies and at cover.
    int Shots() const { return trigger.shotsPressed() + coverShots; }
    int frame() const { return frames; }
    // What the menu last tapped, and the frame.
    const std::string& lastTap() const { return tapped; }
    int taps() const { return tapCount; }

    BotHands& Hands() { return hands; }
    BotAim& Aim() { return aim; }
    BotTargets& Targets() { return targets; }
    BotMissionWatch& Watch() { return watch; }
    const BotMenu& Menu() const { return menu; }
    // Looks again at the screen and the enemies now.
    void Refresh();

private:
    // Takes up what the scene index holds (after a change of screen).
    void Resync();
    void Play();
    void NoteKills();
    // Collects the enemies again; `walk` walks the scene anew rather than use what the
    // scene index holds.
    void Rescan(bool walk);
    void GatherInPlay();
    bool Answer(MissionCover cover);
    void Tapped(const std::string& what);
    Vector3 LockPoint() const;
    // How close (degrees) the crosshair must come to the lock point to rest on the part.
    float LockTolerance(const Transform& view) const;
    // The skill's part of a frame on a target: false when it leaves the trigger alone.
    bool SkilledStep(const Transform& view, Camera& camera);

    BotOptions options;
    Mode mode = Mode::Full;
    BotHands hands;
    BotTargets targets;
    BotAim aim;
    BotTrigger trigger;
    BotMenu menu;
    BotMissionWatch watch;
    std::optional<BotSkill> skill;
    MissionOutcome outcome = MissionOutcome::NoMission;
    BotSighting sighting;
    Ref<GameObject> lockRoot;
    Ref<Collider> lockPart;
    Vector3 lockOffset;
    std::vector<char> deadSeen;  // parallel to the targets' enemies
    std::vector<size_t> inPlay;  // the living, shown enemies, gathered every rescanEvery frames
    bool rescanDue = false;      // enemies were destroyed or brought in
    std::vector<BotKill> kills;
    std::string tapped;
    int screenSeen = -1;     // the scene index generation last looked at
    int sceneSeenSince = 0;  // the frame the current scene was first seen
    int frames = 0;
    int tapCount = 0;
    int coverShots = 0;  // impatient rounds at a hidden soldier's cover
};
