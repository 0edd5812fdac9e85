#pragma once
// HitMarker: a HUD mark shown for a moment whenever a shot does damage. The scene's marker
// registers itself as the class-level instance when created.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class HitMarker : public Behaviour {
public:
    COMPONENT(HitMarker)
public:
    static void Describe(TypeBuilder<HitMarker>& t);
    static inline Ref<HitMarker> instance;

    // The mark, hidden again `showTime` seconds of game time after the latest hit. Not this
    // component's own object: hiding that would stop the component too.
    Ref<GameObject> marker;
    float showTime = 0.25f;
    int timesShown = 0;

    void Show();
    // Shows the scene's marker, when there is one.
    static void ShowMarker();

protected:
    void Awake() override;
    void Update() override;

private:
    double hideAt = -1;
};
