#include "app/Bot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/math/Mathf.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"

namespace {

constexpr float kPersonFiresWithin = 0.08f;  // degrees

// The options a skill profile changes: how fast the view turns, and the video offers.
BotOptions Skilled(BotOptions options) {
    if (!options.skill) return options;
    const float limit = options.skill->turnSpeed * options.frameSeconds;
    if (limit > 0) options.aim.turnLimit = std::min(options.aim.turnLimit, limit);
    options.menu.watchAds = options.skill->takesRevive;
    return options;
}

}  // namespace

Bot::Bot(BotOptions opts)
    : options(Skilled(std::move(opts))),
      aim(options.aim),
      trigger(options.trigger),
      menu(options.menu) {
    if (options.skill) skill.emplace(*options.skill, options.seed, options.frameSeconds);
}

void Bot::Refresh() {
    hands.Screen().Update();
    hands.Screen().Recatalogue();
    Resync();
}

void Bot::Resync() {
    hands.Refresh();
    screenSeen = hands.Screen().generation();
    Rescan(false);
    watch.Refresh(hands.Screen());
    sighting = {};
    lockRoot = nullptr;
    lockPart = nullptr;
}

void Bot::Rescan(bool walk) {
    NoteKills();
    targets.Rescan(walk ? hands.Screen().Recatalogue() : hands.Screen().Catalogue());
    deadSeen.assign(targets.Enemies().size(), 0);
    rescanDue = false;
    // The sighting points into the old list.
    sighting = {};
    GatherInPlay();
}

void Bot::GatherInPlay() {
    inPlay.clear();
    const auto& enemies = targets.Enemies();
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (!enemies[i].root) rescanDue = true;
        if (!deadSeen[i] && enemies[i].Alive()) inPlay.push_back(i);
    }
}

void Bot::ReleaseControls() {
    hands.ReleaseAll();
    aim.Stop(hands);
}

int Bot::HeadKills() const {
    int count = 0;
    for (const BotKill& kill : kills) count += kill.head ? 1 : 0;
    return count;
}

void Bot::NoteKills() {
    const auto& enemies = targets.Enemies();
    for (size_t i : inPlay) {
        if (i >= enemies.size() || i >= deadSeen.size() || deadSeen[i] || enemies[i].Alive())
            continue;
        deadSeen[i] = 1;
        // A death brings the next walker in; a destroyed enemy leaves a hole in the list.
        rescanDue = rescanDue || enemies[i].family == EnemyFamily::Walker || !enemies[i].root;
        BotKill kill;
        kill.frame = frames;
        kill.family = enemies[i].family;
        kill.name = enemies[i].root ? enemies[i].root->name() : std::string();
        kill.head = enemies[i].soldier ? enemies[i].soldier->isHeadShot
                                       : trigger.KilledByHeadShot(enemies[i].root.RawPointer());
        kills.push_back(std::move(kill));
    }
}

void Bot::Tapped(const std::string& what) {
    if (what.empty()) return;
    tapped = what;
    ++tapCount;
}

bool Bot::Answer(MissionCover cover) {
    if (cover == MissionCover::None) return false;
    ReleaseControls();
    // A full-screen advertisement closes itself; like a player, the bot sees a dialog
    // before it taps it.
    if (cover != MissionCover::Advert && frames - sceneSeenSince >= options.reactionFrames)
        Tapped(menu.Cover(cover, hands));
    return true;
}

void Bot::BeforeFrame() {
    ++frames;
    hands.BeforeFrame();
    if (hands.Screen().generation() != screenSeen) {
        sceneSeenSince = frames;
        Resync();
    } else {
        NoteKills();
        if (frames % options.rescanEvery == 0) {
            if (!rescanDue) GatherInPlay();
            // Enemies brought in (a walker wave, reinforcements) join the end of the scene.
            const bool joined =
                outcome == MissionOutcome::Playing && hands.Screen().CatalogueNewObjects();
            if (rescanDue || joined) Rescan(false);
            if (!watch.Player()) watch.Refresh(hands.Screen());
        }
    }
    outcome = watch.Read(targets);
    if (outcome == MissionOutcome::Playing) {
        if (Answer(watch.Cover())) return;
        Play();
        return;
    }
    ReleaseControls();
    if (BotMissionWatch::AdvertShown()) return;
    if (mode == Mode::PlayOnly && outcome != MissionOutcome::ReviveOffer) return;
    // Like a player, the bot sees a screen before it taps it.
    if (frames - sceneSeenSince < options.reactionFrames) return;
    Tapped(menu.Step(outcome, hands));
}

Vector3 Bot::LockPoint() const {
    if (Collider* part = lockPart.Get()) return part->bounds().center + lockOffset;
    return sighting.point;
}

void Bot::Play() {
    FpsPlayer* player = watch.Player();
    Camera* camera = Camera::main();
    if (!player || !camera || player->hitPoints < 1) {
        ReleaseControls();
        return;
    }
    const Transform& view = camera->transform();
    const bool lockLost = !sighting.enemy || !lockRoot || !sighting.enemy->Alive();
    if (lockLost || frames % options.chooseEvery == 0) {
        const bool head =
            options.headShots && (!skill || skill->WantsHead(static_cast<int>(kills.size())));
        sighting = targets.Choose(view.position(), head, inPlay);
        lockRoot = sighting.enemy ? sighting.enemy->root : Ref<GameObject>();
        lockPart = nullptr;
        lockOffset = {};
        if (sighting.enemy) {
            // Follow the part the point was taken from, so a walking target stays locked.
            for (const auto* parts : {&sighting.enemy->head, &sighting.enemy->body})
                for (const Ref<Collider>& part : *parts)
                    if (part && (part->bounds().center - sighting.point).sqrMagnitude() < 1.5f)
                        if (!lockPart) {
                            lockPart = part;
                            lockOffset = sighting.point - part->bounds().center;
                        }
        }
    }
    if (!sighting.enemy) {
        aim.Stop(hands);
        trigger.Step(view, sighting, targets, *player, hands);
        return;
    }
    sighting.point = LockPoint();
    if (skill && !SkilledStep(view, *camera)) return;
    if (const auto action = trigger.Step(view, sighting, targets, *player, hands);
        action != BotTrigger::Action::None) {
        if (skill && action == BotTrigger::Action::Fired) skill->Shot();
        aim.Stop(hands);
        return;
    }
    aim.Toward(view, sighting.point, hands, skill ? 0 : LockTolerance(view));
}

float Bot::LockTolerance(const Transform& view) const {
    // Within half the locked part's narrowest half-width as seen from the eye, so the
    // crosshair rests on a far head rather than beside it.
    const Collider* part = lockPart.Get();
    if (!part) return 0;
    const Vector3 half = part->bounds().extents;
    const float narrowest = std::min({half.x, half.y, half.z});
    const float distance = (part->bounds().center - view.position()).magnitude();
    if (narrowest <= 0 || distance <= 0) return 0;
    return 0.5f * std::atan2(narrowest, distance) * Mathf::Rad2Deg;
}

bool Bot::SkilledStep(const Transform& view, Camera& camera) {
    skill->Target(lockRoot.Get(), frames);
    if (!sighting.visible && skill->FiresAtCover(frames)) {
        hands.PressFire();  // an impatient round at the cover it waits behind
        ++coverShots;
        return false;
    }
    sighting.point = skill->AimPoint(view, sighting.point, camera.fieldOfView, frames);
    // A person fires once the crosshair looks on the point, as near as the stick allows.
    trigger.TrustAim(std::max(kPersonFiresWithin, 1.5f * aim.Precision(hands)));
    if (!skill->Reacting(frames)) return true;
    aim.Toward(view, sighting.point, hands);
    return false;
}
