#pragma once
// hitDirection: the HUD arrow that shows from which side the last enemy shot came. Every
// enemy shot turns it toward the shooter and shows it; every enemy death turns it toward
// the dead enemy and hides it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

class hitDirection : public Behaviour {
    COMPONENT(hitDirection)
public:
    static void Describe(TypeBuilder<hitDirection>& t);

    static inline Ref<hitDirection> instance;

    Ref<Transform> target;  // the player
    Ref<Image> direction;
    Vector3 relativePos;
    Quaternion rotation;
    float rot = 0;  // degrees

    void showHitDirection(Ref<Transform> enemy, bool show);

protected:
    void Awake() override;
};
