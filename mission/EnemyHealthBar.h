#pragma once
// EnemyHealthBar: names a kit NPC's health-bar image; it only registers itself as the
// instance (the bar itself is drawn by the NPC's damage component).
#include "platform/core/Behaviour.h"

class Image;
class NpcDamage;

class EnemyHealthBar : public Behaviour {
    COMPONENT(EnemyHealthBar)
public:
    static void Describe(TypeBuilder<EnemyHealthBar>& t);
    static inline Ref<EnemyHealthBar> instance;

    Ref<Image> Health_Image;
    Ref<NpcDamage> cd;

protected:
    void Awake() override;
};
