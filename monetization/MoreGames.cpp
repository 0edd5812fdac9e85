/*
 * Opens a store page built from a settings prefix and the clicked game's id, and closes the panel.
 */
#include "monetization/MoreGames.h"

#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "state/GameSettings.h"

void MoreGames::Describe(TypeBuilder<MoreGames>& t) {
    t.Op("GameClicked", &MoreGames::GameClicked)
        .Op("OnMoreGamesCross", &MoreGames::OnMoreGamesCross);
}

void MoreGames::GameClicked(std::string id) {
    // Joined with no separator, so the prefix must end exactly where the id begins.
    Application::OpenURL(GameSettings::Get().links.storeDetailsMarket + id);
}

void MoreGames::OnMoreGamesCross() {
    gameObject().SetActive(false);
}
