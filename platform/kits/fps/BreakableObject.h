#pragma once
// BreakableObject: a prop (glass, crates) that breaks when its hit points run out: the
// broken version (brokenObject) takes its place with its pieces pushed apart, and the
// whole object goes.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/media/AudioClip.h"

class BreakableObject : public Behaviour {
public:
    COMPONENT(BreakableObject)
public:
    static void Describe(TypeBuilder<BreakableObject>& t);

    float hitPoints = 10;
    float breakForce = 2;
    bool broken = false;
    Prefab brokenObject;
    Ref<GameObject> brokenInstance;
    AudioClipRef breakSound;

    // The prop damage entry (amount only).
    void ApplyDamage(float amount);

protected:
    void Awake() override;

private:
    void Break();
};
