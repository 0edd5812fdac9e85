#pragma once
// BotSkill: the bot's hands and eyes made those of a kind of player (SkillProfile). It
// does not act itself: the bot asks it where to aim (the target's point, off by the
// profile's aim error, drawn afresh for every shot), whether it is still reacting to a new
// target, whether it goes for the head, and when it loses patience with a hidden soldier
// and fires at the cover. Its draws come from a counter-based hash of the seed,
// so a seed replays a session frame for frame.
#include <array>
#include <cstdint>

#include "app/SkillProfile.h"
#include "platform/math/Vector3.h"

class GameObject;
class Transform;

class BotSkill {
public:
    BotSkill(SkillProfile profile, uint64_t seed, float frameSeconds);

    // The turn limit, degrees a frame, the profile allows (0: no limit of its own).
    float TurnLimitPerFrame() const;
    const SkillProfile& Profile() const { return profile; }

    // A target was chosen this frame; one not looked at lately restarts the reaction (a
    // choice that goes back and forth between two soldiers does not).
    void Target(const GameObject* root, int frame);
    bool Reacting(int frame) const;
    // Whether the next target (after `kills` kills) is aimed at the head.
    bool WantsHead(int kills) const;
    // Where the hands put the crosshair for a target at `point`.
    Vector3 AimPoint(const Transform& view, Vector3 point, float fieldOfView, int frame) const;
    // A round was fired: the next one has an error of its own.
    void Shot() { ++shots; }
    // True once each time the profile's patience runs out on a hidden soldier.
    bool FiresAtCover(int frame);

private:
    double Draw(uint64_t stream, uint64_t index) const;

    SkillProfile profile;
    uint64_t seed;
    float frameSeconds;
    const GameObject* current = nullptr;        // compared only, never followed
    std::array<const GameObject*, 8> recent{};  // the last targets reacted to
    size_t nextRecent = 0;
    int since = 0;
    int shots = 0;  // rounds fired so far, each drawing its own aim error
    int lastCoverShot = -1000000;
};
