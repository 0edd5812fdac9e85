#pragma once
// TargetDirectionIndicator: the HUD arrow and distance read-out that point the player at
// the active cover group (`targetpos`, moved by the cover handlers). The measurement runs
// in the physics step, the arrow is turned every frame, so it shows the angle of the last
// physics step.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class TargetDirectionIndicator : public Behaviour {
    COMPONENT(TargetDirectionIndicator)
public:
    static void Describe(TypeBuilder<TargetDirectionIndicator>& t);

    // The arrow graphic is drawn pointing this far round from the screen's zero angle.
    static constexpr float kArrowOffset = 200;

    static inline Ref<TargetDirectionIndicator> instance;

    Ref<Transform> targetpos;
    Ref<Transform> player;
    Ref<Image> direction;
    Ref<Text> distancText;
    float distance = 0;  // metres
    int dist = 0;        // whole metres shown
    Quaternion rotation;
    Vector3 relativePos;
    float rot = 0;  // degrees

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
};
