/*
 * Gives scripts the commands that play the game through a bot's hands: aiming, looking, firing,
 * zooming, playing a mission and printing the player's state. Commands hands out a table of bound
 * methods; each one checks its words, fetches the shared bot with BotFor and advances the game
 * frame by frame. Most waiting goes through Drive, whose condition also does the bot's work for
 * the coming frame. Commands that press controls release them once their frames are done, so that
 * nothing stays held for the next command. Bad marks a request that cannot be carried out, Late
 * one that did not reach its goal.
 */
#include "app/GameScriptHost.h"

#include <cmath>

#include "app/NameResolver.h"
#include "platform/core/Engine.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"
#include "scenes/GameScenes.h"

namespace {

// Seconds of game time, the limit for both aim and look.
constexpr float kAimTimeout = 10;
// The smallest tolerance aim works with; it widens when the hands' precision is coarser than this.
constexpr float kAimedWithin = 0.1f;  // degrees

// Where to aim at an object: a part of an enemy it is the root of, else its colliders,
// else its position.
bool AimPoint(Bot& bot, GameObject& object, bool head, Vector3& point) {
    // For a known enemy the wanted part comes first and the other kind stands in when it has none:
    // asking for the head of an enemy without head parts aims at its body. If there are no parts,
    // or the first one is gone, the search falls through to the colliders.
    for (const BotEnemy& enemy : bot.Targets().Enemies()) {
        if (enemy.root.Get() != &object) continue;
        const auto& first = head && !enemy.head.empty() ? enemy.head : enemy.body;
        const auto& parts = first.empty() ? enemy.head : first;
        if (parts.empty() || !parts.front()) break;
        point = parts.front()->bounds().center;
        return true;
    }
    const auto colliders = object.GetComponentsInChildren<Collider>();
    const Collider* chosen = nullptr;
    // The first collider is kept as a fallback, then replaced by the first whose "Head" tag agrees
    // with the request. With a torso followed by a head, asking for the head takes the torso first
    // and then swaps it for the head; asking for the body stops at the torso.
    for (const Ref<Collider>& collider : colliders)
        if (!chosen || (collider->gameObject().CompareTag("Head") == head)) {
            chosen = collider.Get();
            if (collider->gameObject().CompareTag("Head") == head) break;
        }
    point = chosen ? chosen->bounds().center : object.transform().position();
    return true;
}

}  // namespace

GameScriptHost::GameScriptHost(SceneRegistrar scenes, BotOptions options)
    : registrar(std::move(scenes)), botOptions(options) {}

GameScriptHost::~GameScriptHost() = default;

// A registrar given to the constructor replaces the game's own scene list.
std::string GameScriptHost::RegisterScenes(Engine& engine) {
    return registrar ? registrar(engine) : GameScenes::Register(engine);
}

// One bot serves successive commands for as long as the runner keeps the same engine; a different
// engine gets a new bot, as the old one belongs to the other game. The refresh on every call is
// needed because frames may have run since the last command.
Bot& GameScriptHost::BotFor(ScriptRunner& runner) {
    if (!bot || botEngine != &runner.engine()) {
        bot = std::make_unique<Bot>(botOptions);
        botEngine = &runner.engine();
    }
    bot->Refresh();
    return *bot;
}

// The condition is tested before every frame and once more after the last, so success on the final
// frame still counts. The frame count rounds up: 1 s at 0.3 s a frame gives 4 frames and up to 5
// tests. A timeout of 0 tests once and steps nothing. Conditions may press controls, which the
// next StepFrame then carries out.
bool GameScriptHost::Drive(ScriptRunner& runner, float timeout, const std::function<bool()>& done) {
    const int frames = static_cast<int>(std::ceil(timeout / runner.FrameSeconds()));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        runner.StepFrame();
    }
    return done();
}

std::map<std::string, ScriptHost::Command> GameScriptHost::Commands() {
    // Wraps a member function as a plain callable. The wrappers hold this, so the returned map
    // must not be used after the host is gone.
    auto bind = [this](auto method) {
        return [this, method](const ScriptCommand& c, ScriptRunner& r) {
            return (this->*method)(c, r);
        };
    };
    return {{"aim", bind(&GameScriptHost::Aim)},
            {"look", bind(&GameScriptHost::Look)},
            {"fire", bind(&GameScriptHost::Fire)},
            {"zoom", bind(&GameScriptHost::Zoom)},
            {"bot", bind(&GameScriptHost::Play)},
            {"print player", bind(&GameScriptHost::PrintPlayer)}};
}

CommandOutcome GameScriptHost::Aim(const ScriptCommand& c, ScriptRunner& runner) {
    // The command's own name is words[0], so the target is words[1] and the optional part
    // words[2]; with no part given, aim goes for the body.
    if (c.words.size() < 2 || c.words.size() > 3 ||
        (c.words.size() == 3 && c.words[2] != "head" && c.words[2] != "body"))
        return CommandOutcome::Bad("aim takes TARGET [head|body]");
    const bool head = c.words.size() == 3 && c.words[2] == "head";
    Bot& player = BotFor(runner);
    if (!Camera::main()) return CommandOutcome::Bad("aim: the scene has no main camera");
    Ref<GameObject> target;
    if (c.words[1] == "nearest") {
        // The nearest enemy is picked once, before turning starts. The command then stays with it
        // even if another comes closer.
        const BotSighting seen =
            player.Targets().Choose(Camera::main()->transform().position(), head);
        if (!seen.enemy) return CommandOutcome::Bad("aim: no enemy in the scene");
        target = seen.enemy->root;
    } else {
        std::string error;
        target = NameResolver::Object(c.words[1], error);
        if (!target) return CommandOutcome::Bad("aim: " + error);
    }
    // Camera, target and aim point are looked up afresh each frame, so a moving target is
    // followed. If the camera or target disappears, the condition stays false and the command ends
    // as late.
    const bool aimed = Drive(runner, kAimTimeout, [&] {
        Camera* camera = Camera::main();
        Vector3 point;
        if (!camera || !target || !AimPoint(player, *target, head, point)) return false;
        player.Hands().BeforeFrame();
        // Asking for more than the hands can resolve would keep the aim from ever settling, so the
        // coarser of the two limits applies.
        const float within = std::max(kAimedWithin, player.Aim().Precision(player.Hands()));
        if (BotAim::AngleTo(camera->transform(), point) <= within) return true;
        player.Aim().Toward(camera->transform(), point, player.Hands());
        return false;
    });
    player.ReleaseControls();
    if (aimed) return CommandOutcome::Ok();
    return CommandOutcome::Late("aim " + c.words[1] + ": not on target within " +
                                std::to_string(static_cast<int>(kAimTimeout)) + " s");
}

CommandOutcome GameScriptHost::Look(const ScriptCommand& c, ScriptRunner& runner) {
    float dx = 0, dy = 0;
    if (c.words.size() != 3 || !ScriptRunner::ParseFloat(c.words[1], dx) ||
        !ScriptRunner::ParseFloat(c.words[2], dy))
        return CommandOutcome::Bad("look takes DX DY (degrees)");
    Bot& player = BotFor(runner);
    Camera* camera = Camera::main();
    if (!camera) return CommandOutcome::Bad("look: the scene has no main camera");
    // The goal is fixed from the view at the start, so DX and DY are relative to that and do not
    // add up over frames. Pitch is held within 85 degrees either way: looking at 80 and asking for
    // 10 more ends at 85.
    Vector2 want = BotAim::Angles(camera->transform().forward()) + Vector2{dx, dy};
    want.y = std::clamp(want.y, -85.0f, 85.0f);
    const bool turned = Drive(runner, kAimTimeout, [&] {
        Camera* view = Camera::main();
        if (!view) return false;
        // One call both turns the view and returns the value compared with the precision, so
        // unlike aim there is no separate measurement.
        player.Hands().BeforeFrame();
        return player.Aim().TowardAngles(view->transform(), want, player.Hands()) <=
               player.Aim().Precision(player.Hands());
    });
    player.ReleaseControls();
    return turned ? CommandOutcome::Ok()
                  : CommandOutcome::Late("look: the view did not turn there within 10 s");
}

CommandOutcome GameScriptHost::Fire(const ScriptCommand& c, ScriptRunner& runner) {
    int frames = 0;
    if (c.words.size() != 2 || !ScriptRunner::ParseInt(c.words[1], frames) || frames < 1)
        return CommandOutcome::Bad("fire takes a frame count of at least 1");
    Bot& player = BotFor(runner);
    // Fire is pressed once and held through all the frames. The command succeeds whether or not a
    // round was fired.
    player.Hands().HoldFire(true);
    for (int i = 0; i < frames; ++i) runner.StepFrame();
    player.ReleaseControls();
    return CommandOutcome::Ok();
}

CommandOutcome GameScriptHost::Zoom(const ScriptCommand& c, ScriptRunner& runner) {
    float value = 0;
    if (c.words.size() != 2 || !ScriptRunner::ParseFloat(c.words[1], value))
        return CommandOutcome::Bad("zoom takes a field of view");
    Bot& player = BotFor(runner);
    FpsPlayer* hero = player.Watch().Player();
    if (!hero) return CommandOutcome::Bad("zoom: no player in the scene");
    // An already zoomed player skips the tap, which would otherwise toggle the scope. After a tap,
    // up to a second is allowed for the zoomed state and the slider to appear together; the wait's
    // result is not needed, because a missing slider is caught by the drag below.
    if (!hero->zoomed) {
        if (!player.Hands().TapZoom()) return CommandOutcome::Bad("zoom: no zoom button on screen");
        Drive(runner, 1, [&] {
            player.Hands().Refresh();
            return hero->zoomed && player.Hands().ZoomSlider();
        });
    }
    player.Hands().Refresh();
    if (!player.Hands().DragZoomSlider(value))
        return CommandOutcome::Bad("zoom: no zoom slider on screen");
    runner.StepFrame();
    player.Hands().BeforeFrame();
    runner.StepFrame();
    player.ReleaseControls();
    return CommandOutcome::Ok();
}

CommandOutcome GameScriptHost::Play(const ScriptCommand& c, ScriptRunner& runner) {
    float timeout = 0;
    if (c.words.size() < 2 || c.words.size() > 3 || (c.words[1] != "win" && c.words[1] != "play") ||
        !ScriptRunner::TimeoutAt(c, 2, timeout))
        return CommandOutcome::Bad("bot takes win|play [TIMEOUT]");
    const bool mustWin = c.words[1] == "win";
    Bot& player = BotFor(runner);
    // The bot is limited to playing the mission while this command runs and is set back to Full
    // after the loop.
    player.SetMode(Bot::Mode::PlayOnly);
    if (player.Watch().Read(player.Targets()) == MissionOutcome::NoMission)
        return CommandOutcome::Bad("bot " + c.words[1] + ": no mission is being played");
    MissionOutcome seen = MissionOutcome::Playing;
    const bool decided = Drive(runner, timeout, [&] {
        seen = player.Watch().Read(player.Targets());
        // Either ending decides the mission, and "bot play" accepts both. A revive offer ends the
        // loop only for "bot win", which counts it as a failure; "bot play" lets the bot carry on.
        if (seen == MissionOutcome::Won || seen == MissionOutcome::Lost) return true;
        if (mustWin && seen == MissionOutcome::ReviveOffer) return true;
        player.BeforeFrame();
        return false;
    });
    player.ReleaseControls();
    player.SetMode(Bot::Mode::Full);
    if (!decided)
        return CommandOutcome::Late("bot " + c.words[1] + ": the mission was not decided within " +
                                    std::to_string(static_cast<int>(timeout)) + " s");
    // The loop was decided, so seen is Lost or ReviveOffer here, and two messages cover every
    // case.
    if (mustWin && seen != MissionOutcome::Won)
        return CommandOutcome::Late(std::string("bot win: ") + (seen == MissionOutcome::Lost
                                                                    ? "the player was defeated"
                                                                    : "the revive offer opened"));
    return CommandOutcome::Ok();
}

CommandOutcome GameScriptHost::PrintPlayer(const ScriptCommand& c, ScriptRunner& runner) {
    // The command's name is itself two words, so a count of 2 means that nothing follows it.
    if (c.words.size() != 2) return CommandOutcome::Bad("print player takes no name");
    FpsPlayer* hero = Object::FindObjectOfType<FpsPlayer>().Get();
    if (!hero) return CommandOutcome::Bad("print player: no player in the scene");
    const Vector3 p = hero->transform().position();
    // The result goes to the transcript as a structured record, with the position as an array in
    // x, y, z order.
    runner.transcript().Write(
        {{"kind", "player"}, {"position", {p.x, p.y, p.z}}, {"hitPoints", hero->hitPoints}});
    return CommandOutcome::Ok();
}
