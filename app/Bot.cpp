#include "app/Bot.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"

Bot::Bot(BotOptions opts) : options(opts), aim(opts.aim), trigger(opts.trigger), menu(opts.menu) {}

void Bot::Refresh() {
    NoteKills();
    hands.Refresh();
    targets.Rescan();
    watch.Refresh();
    deadSeen.assign(targets.Enemies().size(), 0);
    sighting = {};
}

void Bot::ReleaseControls() {
    hands.ReleaseAll();
    aim.Stop(hands);
}

int Bot::HeadShots() const {
    int count = 0;
    for (const BotKill& kill : kills) count += kill.head ? 1 : 0;
    return count;
}

void Bot::NoteKills() {
    const auto& enemies = targets.Enemies();
    for (size_t i = 0; i < enemies.size() && i < deadSeen.size(); ++i) {
        if (deadSeen[i] || enemies[i].Alive()) continue;
        deadSeen[i] = 1;
        BotKill kill;
        kill.frame = frames;
        kill.family = enemies[i].family;
        kill.name = enemies[i].root ? enemies[i].root->name() : std::string();
        kill.head = enemies[i].soldier && enemies[i].soldier->isHeadShot;
        kills.push_back(std::move(kill));
    }
}

void Bot::BeforeFrame() {
    ++frames;
    hands.BeforeFrame();
    const void* scene = &Engine::Current().ActiveScene();
    if (scene != sceneSeen || frames % options.rescanEvery == 1) {
        if (scene != sceneSeen) sceneSeenSince = frames;
        sceneSeen = scene;
        Refresh();
    } else {
        NoteKills();
    }
    outcome = watch.Read(targets);
    if (outcome == MissionOutcome::Playing) {
        Play();
        return;
    }
    ReleaseControls();
    if (mode == Mode::PlayOnly && outcome != MissionOutcome::ReviveOffer) return;
    // Like a player, the bot sees a screen before it taps it.
    if (frames - sceneSeenSince < options.reactionFrames) return;
    if (std::string what = menu.Step(outcome, hands); !what.empty()) {
        tapped = what;
        ++tapCount;
    }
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
        sighting = targets.Choose(view.position(), options.headShots);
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
    if (trigger.Step(view, sighting, targets, *player, hands) != BotTrigger::Action::None) {
        aim.Stop(hands);
        return;
    }
    aim.Toward(view, sighting.point, hands);
}
