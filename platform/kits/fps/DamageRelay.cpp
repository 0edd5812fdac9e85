#include "platform/kits/fps/DamageRelay.h"

#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsPlayer.h"

void DamageRelay::Describe(TypeBuilder<DamageRelay>& t) {
    t.Op("ApplyDamage", &DamageRelay::ApplyDamage);
    t.Field("player", &DamageRelay::player);
}

void DamageRelay::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    if (!player) player = GetComponentInParent<FpsPlayer>();
}

void DamageRelay::ApplyDamage(float amount) {
    // Found late too: the relay may wake before the player on the same object.
    if (!player) player = GetComponentInParent<FpsPlayer>();
    player->ApplyDamage(amount, nullptr, false);
}
