#pragma once
// Shared set-up of the level, enemy and hit tests: the mission controller's gameplay scene
// (SceneUIManagerFixture) with the enemy and hit rules installed, the HUD indicators the
// rules drive, the player ("FPS Player") and small enemies: walkers on a path, kit NPCs,
// and soldiers of the tactical kit. `level` adds a test's own pieces to the scene build.
#include <functional>
#include <string>

#include "SceneUIManagerFixture.h"
#include "mission/ArrowFollow.h"
#include "mission/EnemiesHandler.h"
#include "mission/EnemyAi.h"
#include "mission/EnemyRules.h"
#include "mission/TargetDirectionIndicator.h"
#include "mission/ZombiesHandler.h"
#include "mission/hitDirection.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/media/Animation.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/kits/tactical/SoldierRig.h"

class MissionEnemiesFixture : public SceneUIManagerFixture {
protected:
    static constexpr int kNpcLayer = 13;

    std::function<void()> level;  // the test's pieces of the gameplay scene
    hitDirection* shotArrow = nullptr;
    TargetDirectionIndicator* indicator = nullptr;
    GameObject* fpsPlayer = nullptr;
    int cubes = 0, coinEffects = 0;

    void SetUp() override {
        SceneUIManagerFixture::SetUp();
        Prime();
    }
    // A new run on an empty store, with the rules in place again.
    void FreshRun() {
        NewRun();
        Prime();
    }
    // Starts a mission on `map` at level index `levelIndex`.
    void Play(int map, int levelIndex) {
        Prefs::SetInt("Selected_Map", map);
        Constants::levelSelected = levelIndex;
        StartMission();
    }
    // The mission's kill state as a test wants it, after the scene has reset it.
    static void Mission(int kills, int target) {
        Constants::killCounter = kills;
        Constants::totalEnemies = target;
    }

    struct Walker {
        GameObject* root = nullptr;
        EnemyAi* ai = nullptr;
        PathFollower* path = nullptr;
        Collider* body = nullptr;
        Collider* head = nullptr;
    };
    // A walker ("Flesh", layer 13) on a path from `at` along +z, its body and head colliders
    // on children; built inactive and woken at the end like a scene object.
    Walker MakeWalker(Vector3 at, const std::function<void(Walker&)>& configure = {}) {
        Walker w;
        w.root = GameObject::Create("Walker");
        w.root->SetActive(false);
        BuildWalker(*w.root, at);
        w.ai = w.root->GetComponent<EnemyAi>().Get();
        w.path = w.root->GetComponent<PathFollower>().Get();
        w.body = w.root->transform().Find("Body")->GetComponent<Collider>().Get();
        w.head = w.root->transform().Find("Head")->GetComponent<Collider>().Get();
        if (configure) configure(w);
        w.root->SetActive(true);
        return w;
    }
    // The walker as a template, for EnemiesHandler: it stands where it is spawned.
    static Prefab WalkerPrefab() {
        return Prefab{"Walker", [](GameObject& root) {
                          BuildWalker(root, {});
                          root.GetComponent<PathFollower>()->moveOnStart = false;
                      }};
    }
    // A ragdoll template with a "Chest" and a "Leg" part.
    static Prefab Ragdoll() {
        return Prefab{"Ragdoll", [](GameObject& root) {
                          for (const char* part : {"Chest", "Leg"})
                              GameObject::Create(part, &root.transform())
                                  ->AddComponent<Rigidbody>()
                                  ->useGravity = false;
                      }};
    }

    // A walker spawner for every level index (20 spawn points each) that owes no walker
    // until a test lowers totalEnemiesCreated.
    EnemiesHandler* MakeSpawner() {
        auto* waves = Make("EnemiesHandler")->AddComponent<EnemiesHandler>();
        waves->enemiesModel = WalkerPrefab();
        for (int l = 0; l < 20; ++l) {
            GameObject* holder = Screen("Spawns" + std::to_string(l));
            for (int i = 0; i < 20; ++i) Make("Point", &holder->transform());
            waves->enemiesLevelPositions.push_back(holder);
            waves->enemiesAlreadyCreated.push_back(20);
        }
        return waves;
    }

    // A kit NPC (layer 13) with its AI, a body collider tagged "Flesh" and a head child
    // tagged "Head" on the same layer.
    NpcDamage* MakeNpc(Vector3 at, float hitPoints = 100) {
        GameObject* npc = GameObject::Create("Npc");
        npc->SetActive(false);
        npc->SetLayer(kNpcLayer);
        npc->SetTag("Flesh");
        npc->transform().SetPosition(at);
        npc->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
        auto* ai = npc->AddComponent<NpcAi>();
        ai->walkOnPatrol = false;
        ai->sightRange = 0;  // stands still unless a test lets it hunt
        auto* damage = npc->AddComponent<NpcDamage>();
        damage->hitPoints = hitPoints;
        GameObject* head = GameObject::Create("Head", &npc->transform());
        head->SetLayer(kNpcLayer);
        head->SetTag("Head");
        head->transform().SetLocalPosition({0, 1.8f, 0});
        head->AddComponent<SphereCollider>()->SetRadius(0.2f);
        npc->SetActive(true);
        return damage;
    }

    // A soldier of the tactical kit that neither looks for enemies nor fires.
    static Soldier QuietSoldier(Vector3 at, const std::function<void(Soldier&)>& configure = {}) {
        return MakeSoldier(at, [&](Soldier& s) {
            s.target->seeksEnemies = false;
            s.gun->isWaitToFire = true;
            if (configure) configure(s);
        });
    }

    // A ray hit on `collider` along +z, as the weapon's ray would report it.
    static RaycastHit HitOn(Collider& collider) {
        RaycastHit hit;
        hit.collider = &collider;
        hit.point = collider.transform().position();
        hit.normal = Vector3::back();
        hit.distance = 10;
        return hit;
    }

private:
    void Prime() {
        EnemyRules::Install();
        cubes = coinEffects = 0;
        configure = [this](SceneUIManager& c) {
            c.cube = Prefab{"Cube", [this](GameObject&) { ++cubes; }};
            c.Coin_particle = Prefab{"CoinParticle", [this](GameObject&) { ++coinEffects; }};
            MakeHud();
            if (level) level();
        };
    }

    void MakeHud() {
        fpsPlayer = Make("FPS Player");
        fpsPlayer->SetTag("Player");
        fpsPlayer->transform().SetPosition({0, 0, -20});
        fpsPlayer->AddComponent<FpsPlayer>();
        GameObject* arrow = Make("HitDirection");
        shotArrow = arrow->AddComponent<hitDirection>();
        shotArrow->target = &fpsPlayer->transform();
        shotArrow->direction = Make("HitArrow", &arrow->transform())->AddComponent<Image>();
        GameObject* pointer = Make("TargetIndicator");
        indicator = pointer->AddComponent<TargetDirectionIndicator>();
        indicator->player = &fpsPlayer->transform();
        indicator->targetpos = &fpsPlayer->transform();
        indicator->direction = Make("TargetArrow", &pointer->transform())->AddComponent<Image>();
        indicator->distancText =
            Make("TargetDistance", &pointer->transform())->AddComponent<Text>();
    }

    static void BuildWalker(GameObject& root, Vector3 at) {
        root.SetTag("Flesh");
        root.transform().SetPosition(at);
        for (int i = 0; i < 2; ++i) {
            GameObject* point = GameObject::Create("WalkerPoint" + std::to_string(i));
            point->transform().SetPosition(at + Vector3{0, 0, 50.0f * static_cast<float>(i)});
            auto* path = root.GetComponent<PathFollower>().Get();
            if (!path) path = root.AddComponent<PathFollower>();
            path->waypoints.push_back(&point->transform());
        }
        auto* anim = root.AddComponent<Animation>();
        for (const char* clip : {"walk", "run", "shoot"}) anim->AddClip(clip, 1, WrapMode::Loop);
        auto* ai = root.AddComponent<EnemyAi>();
        ai->anim = anim;
        GameObject* flash = GameObject::Create("MuzzleFlash", &root.transform());
        ai->muzzleFlash = flash->AddComponent<Renderer>();
        ai->muzzleFlash->enabled = false;
        for (const char* part : {"Body", "Head"}) {
            GameObject* collider = GameObject::Create(part, &root.transform());
            collider->SetLayer(kNpcLayer);
            collider->SetTag(std::string(part) == "Head" ? "Head" : "Flesh");
            if (std::string(part) == "Head") {
                collider->transform().SetLocalPosition({0, 1.8f, 0});
                collider->AddComponent<SphereCollider>()->SetRadius(0.2f);
            } else {
                collider->transform().SetLocalPosition({0, 1, 0});
                collider->AddComponent<BoxCollider>()->SetSize({0.6f, 1.6f, 0.4f});
            }
        }
    }
};
