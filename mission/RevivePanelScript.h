#pragma once
// RevivePanelScript: the revive offer's watch-a-video button. A watched video revives the
// player through the mission controller.
#include "platform/core/Behaviour.h"

class RevivePanelScript : public Behaviour {
    COMPONENT(RevivePanelScript)
public:
    static void Describe(TypeBuilder<RevivePanelScript>& t);

    void Show_RewardedVideo_Revive();
    void RewardedVideoComplete();
};
