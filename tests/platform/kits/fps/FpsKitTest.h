#pragma once
// The smallest scenes the first-person kit needs: static boxes, a player on the ground
// with the main camera at its eyes, a gun in the camera, kit NPCs.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/kits/fps/FpsCameraControl.h"
#include "platform/kits/fps/FpsInput.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/media/AudioLog.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

class FpsKitTest : public EngineFixture {
protected:
    struct PlayerRig {
        GameObject* object = nullptr;
        FpsPlayer* player = nullptr;
        FpsMovement* movement = nullptr;
        FpsInput* input = nullptr;
        GameObject* view = nullptr;  // the main camera's object
        Camera* camera = nullptr;
    };

    FpsKitHooks& Hooks() { return FpsKitHooks::Current(); }

    // A static box collider.
    GameObject* Box(std::string name, Vector3 center, Vector3 size, std::string tag = "Untagged") {
        GameObject* box = Make(std::move(name));
        box->SetTag(std::move(tag));
        box->transform().SetPosition(center);
        box->AddComponent<BoxCollider>()->SetSize(size);
        return box;
    }
    // A wide floor whose top is at y = 0.
    GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {400, 1, 400}); }

    // A player standing at `feet`, looking along +z, the main camera at its eyes.
    PlayerRig MakePlayer(Vector3 feet = {0, 0, 0}) {
        PlayerRig rig;
        rig.object = Make("Player");
        rig.object->SetTag("Player");
        rig.object->transform().SetPosition(feet);
        rig.object->AddComponent<CapsuleCollider>();
        rig.input = rig.object->AddComponent<FpsInput>();
        rig.movement = rig.object->AddComponent<FpsMovement>();
        rig.player = rig.object->AddComponent<FpsPlayer>();
        rig.view = Make("Main Camera");
        rig.view->SetTag("MainCamera");
        rig.view->transform().SetPosition(feet + Vector3{0, 1.8f, 0});
        rig.camera = rig.view->AddComponent<Camera>();
        rig.view->AddComponent<FpsCameraControl>()->playerObj = rig.object;
        return rig;
    }

    // A gun held in the camera, with a full magazine and no spread.
    FpsWeapon* MakeWeapon(const PlayerRig& rig, std::string name = "Gun") {
        GameObject* gun = Make(std::move(name), &rig.view->transform());
        return gun->AddComponent<FpsWeapon>();
    }

    // A kit NPC standing at `feet` (capsule collider, damage, AI) facing -z, toward a
    // player at the origin.
    NpcDamage* MakeNpc(Vector3 feet, std::string name = "Npc") {
        GameObject* npc = Make(std::move(name));
        npc->transform().SetPosition(feet);
        npc->transform().SetForward(Vector3::back());
        auto* capsule = npc->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        auto* ai = npc->AddComponent<NpcAi>();
        ai->walkOnPatrol = false;
        return npc->AddComponent<NpcDamage>();
    }

    int Plays(std::string_view clip) { return engine().Module<AudioLog>().CountPlays(clip); }
};
