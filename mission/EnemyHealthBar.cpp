/*
 * Publishes the component through the static instance when it awakes, so the last one to awake is
 * the one found.
 */
#include "mission/EnemyHealthBar.h"

#include "platform/kits/fps/NpcDamage.h"
#include "platform/ui/Image.h"

void EnemyHealthBar::Describe(TypeBuilder<EnemyHealthBar>& t) {
    t.Field("Health_Image", &EnemyHealthBar::Health_Image)
        .Field("cd", &EnemyHealthBar::cd)
        .StaticField("instance", &EnemyHealthBar::instance);
}

void EnemyHealthBar::Awake() {
    instance = this;
}
