#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "app/Bot.h"
#include "app/BotRange.h"
#include "app/RangeControls.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/math/Mathf.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEventSystem.h"

namespace {

using Kind = RangeEnemy::Kind;

class BotTest : public EngineFixture {
protected:
    void BuildRange(RangeLayout layout) {
        BotRange::Build(layout);
        StepFrames(1);
    }
    RangeLayout One(RangeEnemy enemy) {
        RangeLayout layout;
        layout.soldiersFire = false;
        layout.enemies = {enemy};
        return layout;
    }
    // Runs bot-driven frames until `done` or `seconds` ran out; false on the timeout.
    bool Play(Bot& bot, float seconds, const std::function<bool()>& done) {
        // The bot first looks at what the last frame did, then acts for the next one.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            bot.BeforeFrame();
            if (done()) return true;
            StepFrames(1);
        }
        bot.BeforeFrame();
        return done();
    }
    SoldierHealth* Soldier() { return Object::FindObjectOfType<SoldierHealth>().Get(); }
    FpsWeapon* Weapon() { return Object::FindObjectOfType<FpsWeapon>().Get(); }
};

TEST_F(BotTest, KillsAStandingSoldierThroughTheHudWithAHeadShot) {
    BuildRange(One({Kind::Standing, {4, 0, 25}}));
    RangeLook* look = Object::FindObjectOfType<RangeLook>().Get();
    ASSERT_NE(look, nullptr);
    const float yawBefore = look->yaw;
    Bot bot;
    SoldierHealth* soldier = Soldier();
    ASSERT_TRUE(Play(bot, 10, [&] { return soldier->IsDead(); }));
    // The soldier stood 9 degrees to the right: only the look stick turns the view.
    EXPECT_GT(look->yaw - yawBefore, 7.0f);
    ASSERT_EQ(bot.Kills().size(), 1u);
    EXPECT_TRUE(bot.Kills()[0].head);
    EXPECT_EQ(bot.Outcome(), MissionOutcome::Won);
}

// A front end's finger: its own pointer of the UI, and a count of what it did.
struct CountingFinger : BotFinger {
    void Down(Vector2 point) override {
        ++downs;
        UIEventSystem::Current().PressAt(point, kPointer);
    }
    void Move(Vector2 point) override {
        ++moves;
        UIEventSystem::Current().MoveTo(point, kPointer);
    }
    void Up(Vector2 point) override {
        ++ups;
        UIEventSystem::Current().ReleaseAt(point, kPointer);
    }
    static constexpr int kPointer = 7;
    int downs = 0, moves = 0, ups = 0;
};

TEST_F(BotTest, PlaysThroughTheFingerAFrontEndGivesIt) {
    CountingFinger finger;
    BuildRange(One({Kind::Standing, {4, 0, 25}}));
    Bot bot;
    bot.Hands().SetFinger(&finger);
    SoldierHealth* soldier = Soldier();
    ASSERT_TRUE(Play(bot, 10, [&] { return soldier->IsDead(); }));
    bot.ReleaseControls();
    StepFrames(1);
    EXPECT_GT(finger.moves, 0) << "the look stick was dragged";
    EXPECT_GE(finger.downs, 2) << "the stick and the fire button were pressed";
    EXPECT_EQ(finger.ups, finger.downs) << "every press was let go";
    EXPECT_EQ(UIEventSystem::Current().pressedSelectable(CountingFinger::kPointer), nullptr);
    EXPECT_EQ(UIEventSystem::Current().pressedSelectable(0), nullptr)
        << "nothing went past the finger";
}

TEST_F(BotTest, TurnsToAnEnemyOutsideItsViewWhateverTheStickTravel) {
    struct Case {
        const char* name;
        Vector3 soldier;
        float stickRadius;  // canvas units; 0 keeps the range's stick, whose travel is its frame
    };
    const Case cases[] = {
        {"behind the player", {0, 0, -25}, 0},
        {"far to the side", {25, 0, 8}, 0},
        // A stick whose travel reaches past its frame: a full deflection pressed where the
        // thumb would end up lands outside the stick and turns nothing.
        {"far to the side, long stick travel", {25, 0, 8}, 400},
        {"to the left, long stick travel", {-22, 0, 4}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        BuildRange(One({Kind::Standing, c.soldier}));
        if (c.stickRadius > 0) Object::FindObjectOfType<VirtualJoystick>()->radius = c.stickRadius;
        Bot bot;
        SoldierHealth* soldier = Soldier();
        ASSERT_GT(BotAim::AngleTo(Camera::main()->transform(), soldier->transform().position()),
                  30.0f);
        EXPECT_TRUE(Play(bot, 15, [&] { return soldier->IsDead(); }));
    }
}

TEST_F(BotTest, PutsTheCrosshairOnAFarHeadNarrowerThanTheStickFinestTurn) {
    // Far off, a head is narrower than the turn of the smallest deflection past the
    // stick's dead zone: the aim has to rest on it, not beside it, for the trigger to go.
    struct Case {
        const char* name;
        Vector3 soldier;
        float deadZone;  // of the look stick, as a share of its travel
    };
    const Case cases[] = {
        {"150 m ahead", {3, 0, 150}, 0.1f},
        {"150 m to the side, stiff stick", {-40, 0, 145}, 0.2f},
        {"220 m ahead", {-6, 0, 220}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        BuildRange(One({Kind::Standing, c.soldier}));
        Object::FindObjectOfType<VirtualJoystick>()->deadZone = c.deadZone;
        Bot bot;
        SoldierHealth* soldier = Soldier();
        ASSERT_TRUE(Play(bot, 20, [&] { return soldier->IsDead(); }));
        ASSERT_EQ(bot.Kills().size(), 1u);
        EXPECT_TRUE(bot.Kills()[0].head);
        // The premise: the stick's finest turn alone would have stopped beside the head.
        const Bounds head = GameObject::Find("Head")->GetComponent<Collider>()->bounds();
        const float headWidth = 2 *
                                std::atan2(std::min(head.extents.x, head.extents.y),
                                           Vector3::Distance(c.soldier, Vector3{})) *
                                Mathf::Rad2Deg;
        EXPECT_GT(bot.Aim().Precision(bot.Hands()), 0.5f * headWidth);
    }
}

TEST_F(BotTest, ShootsAnNpcWhoseMiddleIsBehindCover) {
    BuildRange(One({Kind::Npc, {0, 0, 30}}));
    // Cover up to 1.4 m, 2 m in front of it: the ray to the middle of its body meets the
    // wall, the upper body shows above it.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0, 0.7f, 28});
    wall->AddComponent<BoxCollider>()->SetSize({3, 1.4f, 0.3f});
    StepFrames(1);
    Ref<NpcDamage> npc = Object::FindObjectOfType<NpcDamage>();
    Bot bot;
    EXPECT_TRUE(Play(bot, 15, [&] { return !npc || npc->dead; }));
}

TEST_F(BotTest, SeesAWalkerBroughtInWhileAnotherEnemyIsInPlay) {
    // A soldier that cannot be killed keeps the bot busy; the walker that turns up later,
    // nearer, must still be noticed and shot.
    BuildRange(One({Kind::Standing, {0, 0, 45}, 1e9f}));
    Bot bot;
    Play(bot, 2, [] { return false; });
    GameObject* walker = GameObject::Create("Late Walker");
    walker->transform().SetPosition({-6, 0, 20});
    auto* path = walker->AddComponent<PathFollower>();
    path->waypoints = {&walker->transform()};
    walker->AddComponent<RangeWalker>();
    GameObject* body = GameObject::Create("Body", &walker->transform());
    body->SetTag("Flesh");
    body->transform().SetLocalPosition({0, 1, 0});
    body->AddComponent<BoxCollider>()->SetSize({0.6f, 1.2f, 0.4f});
    Ref<GameObject> late = walker;
    EXPECT_TRUE(Play(bot, 10, [&] { return !late; })) << "the late walker was never shot";
}

TEST_F(BotTest, NeverShootsWhenTheFireButtonTakesNoTouch) {
    BuildRange(One({Kind::Standing, {0, 0, 20}}));
    Object::FindObjectOfType<RangeHoldButton>()->SetInteractable(false);
    Bot bot;
    Play(bot, 5, [] { return false; });
    EXPECT_EQ(Weapon()->shotsFired, 0);
    EXPECT_FALSE(Soldier()->IsDead());
}

TEST_F(BotTest, WaitsForACrouchedSoldierToPeek) {
    RangeEnemy hiding{Kind::Peeking, {-5, 0, 30}};
    hiding.peekPeriod = 3;
    BuildRange(One(hiding));
    Bot bot;
    SoldierHealth* soldier = Soldier();
    auto pose = soldier->GetComponent<SoldierAnimation>();
    ASSERT_TRUE(pose->IsCrouching());
    Play(bot, 2.8f, [] { return false; });
    EXPECT_EQ(Weapon()->shotsFired, 0) << "fired at a soldier hidden behind its cover";
    EXPECT_TRUE(pose->IsCrouching());
    // Already watching the spot where the head comes up.
    Vector3 standingHead = soldier->transform().position() + Vector3{0, 1.7f, 0};
    EXPECT_LT(BotAim::AngleTo(Camera::main()->transform(), standingHead), 1.5f);
    ASSERT_TRUE(Play(bot, 4, [&] { return soldier->IsDead(); }));
    ASSERT_EQ(bot.Kills().size(), 1u);
    // It died after standing up at 3 s, during its first peek.
    EXPECT_GT(bot.Kills()[0].frame, 3 * 60);
    EXPECT_LT(bot.Kills()[0].frame, 6 * 60);
}

TEST_F(BotTest, HitsAWalkerOnItsPath) {
    BuildRange(One({Kind::Walker, {-6, 0, 22}}));
    Ref<GameObject> walker = GameObject::Find("Walker 1");
    ASSERT_TRUE(walker);
    Bot bot;
    ASSERT_TRUE(Play(bot, 10, [&] { return !walker; }));
    ASSERT_EQ(bot.Kills().size(), 1u);
    EXPECT_EQ(bot.Kills()[0].family, EnemyFamily::Walker);
}

TEST_F(BotTest, ReloadsAnEmptyMagazine) {
    RangeLayout layout;
    layout.soldiersFire = false;
    for (int i = 0; i < 7; ++i) layout.enemies.push_back({Kind::Standing, {-9.0f + 3 * i, 0, 24}});
    BuildRange(layout);
    Bot bot;
    ASSERT_TRUE(Play(bot, 40, [&] { return bot.Kills().size() == 7; }));
    // Five rounds a magazine: the sixth kill needed a reload.
    EXPECT_GT(Weapon()->shotsFired, 5);
    EXPECT_LT(Weapon()->ammo, 60);
}

TEST_F(BotTest, ShootsTheNearestVisibleEnemyFirst) {
    RangeLayout layout;
    layout.soldiersFire = false;
    for (Vector3 at : {Vector3{4, 0, 40}, Vector3{-3, 0, 15}, Vector3{8, 0, 28}})
        layout.enemies.push_back({Kind::Standing, at});
    BuildRange(layout);
    std::map<std::string, float> distance;
    const Vector3 eye = Camera::main()->transform().position();
    for (const auto& soldier : Object::FindObjectsOfType<SoldierHealth>())
        distance[soldier->name()] = Vector3::Distance(eye, soldier->transform().position());
    ASSERT_EQ(distance.size(), 3u);
    Bot bot;
    ASSERT_TRUE(Play(bot, 30, [&] { return bot.Kills().size() == 3; }));
    std::vector<float> order;
    for (const BotKill& kill : bot.Kills()) order.push_back(distance.at(kill.name));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(order);
}

TEST_F(BotTest, SameSeedSameFramesOfKills) {
    auto run = [this] {
        BuildRange(RangeLayout::Standard());
        Bot bot;
        Play(bot, 120, [&] { return bot.Outcome() == MissionOutcome::Won; });
        std::vector<int> frames;
        for (const BotKill& kill : bot.Kills()) frames.push_back(kill.frame);
        return frames;
    };
    const std::vector<int> first = run();
    RestartEngine();
    const std::vector<int> second = run();
    EXPECT_EQ(first.size(), RangeLayout::Standard().enemies.size());
    EXPECT_EQ(first, second);
}

}  // namespace
