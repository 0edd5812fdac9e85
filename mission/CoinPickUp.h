#pragma once
// CoinPickUp: a coin worth 100 that the player collects by walking into its trigger
// volume. It pays once: its two visible children hide and the component switches off.
#include "platform/core/Behaviour.h"

class CoinPickUp : public Behaviour {
    COMPONENT(CoinPickUp)
public:
    static constexpr int kValue = 100;

protected:
    void OnTriggerEnter(Collider& other) override;
};
