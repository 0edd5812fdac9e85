#pragma once
// customHideAndFireScript: a soldier's hide-and-peek rhythm. Nothing is fired for the
// first `timeToStartFire` seconds (game time); from then on, every `timeToStartFire`
// seconds, the soldier toggles between hidden (crouched, no new volley) and peeking
// (standing, volleys allowed). With the default 3 s: crouch at 3, stand and fire at 6,
// crouch at 9 ... The cycle only gates the start of volleys and the crouch pose.
#include "platform/core/Behaviour.h"

class SoldierAnimation;
class SoldierGun;

class customHideAndFireScript : public Behaviour {
    COMPONENT(customHideAndFireScript)
public:
    static void Describe(TypeBuilder<customHideAndFireScript>& t);

    Ref<SoldierAnimation> animation_script;
    Ref<SoldierGun> gun_script;
    float timeToStartFire = 3;

    void StartFireNow();
    void StartCustomAI();

protected:
    void Awake() override;
};
