#pragma once
// The smallest gameplay scene the player controls need: the player on the ground with its
// input (InputControl), the main camera with the look control, the inventory under the
// player with its guns, and the HUD pieces the weapon rules drive: the mission controller
// (not started; only its HUD operations and flags are used), JumpingScript and the
// crosshair. Every frame is 1/60 s.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "mission/DynamicReticle.h"
#include "mission/InputControl.h"
#include "mission/JumpingScript.h"
#include "mission/SceneUIManager.h"
#include "mission/SmoothMouseLook.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/FpsCameraControl.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Constants.h"

class PlayerControlsFixture : public EngineFixture {
protected:
    static constexpr int kGuns = 4;

    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        Input::Source();  // the input system samples from the first frame on
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Constants::Reset();
    }

    // Builds the scene; the kit components start in the next frame.
    void BuildScene() {
        Ground();
        MakeHud();
        MakePlayer();
    }
    // Builds the scene and runs until the first gun is out.
    void StartScene() {
        BuildScene();
        StepSeconds(0.5f);
    }

    GameObject* Box(const std::string& name, Vector3 center, Vector3 size,
                    const std::string& tag = "Untagged") {
        GameObject* box = Make(name);
        box->SetTag(tag);
        box->transform().SetPosition(center);
        box->AddComponent<BoxCollider>()->SetSize(size);
        return box;
    }
    // A target straight ahead of the camera (eyes at about 1.8 above the ground).
    GameObject* Target(const std::string& tag, Transform* parent = nullptr) {
        GameObject* target = Box("Target", {0, 1.8f, 20}, {4, 4, 1}, tag);
        if (parent) target->transform().SetParent(parent);
        return target;
    }

    FpsWeapon* Gun() const { return inventory->CurrentWeapon().Get(); }

    GameObject* playerObject = nullptr;
    FpsPlayer* player = nullptr;
    FpsMovement* movement = nullptr;
    InputControl* input = nullptr;
    GameObject* cameraObject = nullptr;
    SmoothMouseLook* look = nullptr;
    WeaponInventory* inventory = nullptr;
    std::vector<FpsWeapon*> guns;
    SceneUIManager* ui = nullptr;
    JumpingScript* jumping = nullptr;
    DynamicReticle* reticle = nullptr;
    Image* crossHair = nullptr;

private:
    void Ground() { Box("Ground", {0, -0.5f, 0}, {400, 1, 400}); }

    void MakePlayer() {
        playerObject = Make("FPS Player");
        playerObject->SetTag("Player");
        playerObject->AddComponent<CapsuleCollider>();
        // The input first: the kit's player and movement pick it up when created.
        input = playerObject->AddComponent<InputControl>();
        movement = playerObject->AddComponent<FpsMovement>();
        player = playerObject->AddComponent<FpsPlayer>();
        player->zoomImage = Make("Scope");
        cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 1.8f, 0});
        cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<FpsCameraControl>()->playerObj = playerObject;
        look = cameraObject->AddComponent<SmoothMouseLook>();
        GameObject* weapons = Make("Weapons", &playerObject->transform());
        inventory = weapons->AddComponent<WeaponInventory>();
        crossHair = Make("CrossHair")->AddComponent<Image>();
        for (int i = 0; i < kGuns; ++i) {
            auto* gun =
                Make("Gun" + std::to_string(i), &weapons->transform())->AddComponent<FpsWeapon>();
            gun->crossHair = crossHair;
            guns.push_back(gun);
            inventory->weaponOrder.push_back(gun);
        }
    }

    void MakeHud() {
        ui = Make("SceneUIManager")->AddComponent<SceneUIManager>();
        ui->enabled = false;
        SceneUIManager::instance = ui;
        ui->fireButtonRocketLauncher = Make("RocketFire");
        Make("RocketCount", &ui->fireButtonRocketLauncher->transform())->AddComponent<Text>();
        ui->fireButtonRocketLauncher->SetActive(false);
        ui->zoomSlider = Make("ZoomSlider");
        ui->zoomImage = Make("ZoomImage");
        ui->reloadImage = Make("Reload")->AddComponent<Image>();
        ui->AssaultRifleButton = Make("AssaultRifle");

        jumping = Make("Controls")->AddComponent<JumpingScript>();
        jumping->Enable_AutoFire_Btn = Make("EnableAutoFire");
        jumping->Disable_AutoFire_Btn = Make("DisableAutoFire");
        GameObject* fire = Make("Fire");
        fire->AddComponent<Button>();
        jumping->Fire_Btn = fire;

        GameObject* crosshairFrame = Make("Reticle");
        RectTransformOf(*crosshairFrame);
        reticle = crosshairFrame->AddComponent<DynamicReticle>();
    }
};
