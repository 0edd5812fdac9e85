#pragma once
// MoreGames: the more-games panel; a game button opens that game's page in the store app.
#include <string>

#include "platform/core/Behaviour.h"

class MoreGames : public Behaviour {
    COMPONENT(MoreGames)
public:
    static void Describe(TypeBuilder<MoreGames>& t);

    void GameClicked(std::string id);
    // Hides the panel (this object).
    void OnMoreGamesCross();
};
