#pragma once
// DynamicReticle: the crosshair that grows while an enemy is under it. Every frame its
// size eases toward maxSize while isFiring (set by the weapon's aim test), else toward
// relaxSize, at `speed` per second.
#include "platform/core/Behaviour.h"
#include "platform/ui/RectTransform.h"

class DynamicReticle : public Behaviour {
    COMPONENT(DynamicReticle)
public:
    static void Describe(TypeBuilder<DynamicReticle>& t);

    static inline Ref<DynamicReticle> instance;

    Ref<RectTransform> reticle;
    float maxSize = 0;
    float relaxSize = 0;
    float currentSize = 0;
    float speed = 0;
    bool isFiring = false;

protected:
    void Awake() override;
    void Update() override;
};
