#include "mission/CoinPickUp.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "state/Coins.h"

void CoinPickUp::OnTriggerEnter(Collider& other) {
    // Contacts still reach a switched-off component; switched off means already paid.
    if (!enabled || !other.CompareTag("Player")) return;
    Coins::Add(kValue);
    Transform& self = transform();
    for (int child = 0; child < 2 && child < self.childCount(); ++child)
        self.GetChild(child).gameObject().SetActive(false);
    enabled = false;
}
