#pragma once
// enterthedead: hides `player` on any collision or trigger entry, when its own object is
// tagged "player" (lower case).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class enterthedead : public Behaviour {
    COMPONENT(enterthedead)
public:
    static void Describe(TypeBuilder<enterthedead>& t);

    Ref<GameObject> player;

protected:
    void OnCollisionEnter(Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void HidePlayer();
};
