#pragma once
// LoadingOffScript: marks the loading panel shown before gameplay; each showing reports
// "Loading_Before_GamePlay".
#include "platform/core/Behaviour.h"

class LoadingOffScript : public Behaviour {
    COMPONENT(LoadingOffScript)

protected:
    void OnEnable() override;
};
