#pragma once
// PlayerCompanion: marks a soldier that fights on the player's side. Its kills are not
// the player's, its death counts nothing, and the target arrow ignores it.
#include "platform/core/Behaviour.h"

class PlayerCompanion : public Behaviour {
    COMPONENT(PlayerCompanion)
};
