#pragma once
// FpsCameraControl: on the main camera (tagged "MainCamera"); names the player object it
// belongs to and keeps the camera at that player's eyes, lower while crouched.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class FpsCameraControl : public Behaviour {
public:
    COMPONENT(FpsCameraControl)
public:
    static void Describe(TypeBuilder<FpsCameraControl>& t);

    Ref<GameObject> playerObj;
    // Eyes below the top of the player's current height.
    float eyeDrop = 0.2f;
    bool followPlayer = true;

    // The camera control of the main camera, or null.
    static FpsCameraControl* OfMainCamera();

protected:
    void Awake() override;
    void LateUpdate() override;
};
