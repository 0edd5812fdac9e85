/*
 * Opens one of five links through the platform, reading the link from the settings at each click
 * rather than keeping a copy.
 */
#include "monetization/InHouseScript.h"

#include "platform/services/Application.h"
#include "state/GameSettings.h"

void InHouseScript::Describe(TypeBuilder<InHouseScript>& t) {
    // Operations are looked up by these strings, so renaming one breaks whatever calls it by its
    // old name.
    t.Op("Ad1", &InHouseScript::Ad1)
        .Op("Ad2", &InHouseScript::Ad2)
        .Op("Ad3", &InHouseScript::Ad3)
        .Op("Ad4", &InHouseScript::Ad4)
        .Op("Ad5", &InHouseScript::Ad5);
}

void InHouseScript::Ad1() {
    Application::OpenURL(GameSettings::Get().links.inHouseAd1);
}

void InHouseScript::Ad2() {
    Application::OpenURL(GameSettings::Get().links.inHouseAd2);
}

void InHouseScript::Ad3() {
    Application::OpenURL(GameSettings::Get().links.inHouseAd3);
}

void InHouseScript::Ad4() {
    Application::OpenURL(GameSettings::Get().links.inHouseAd4);
}

void InHouseScript::Ad5() {
    Application::OpenURL(GameSettings::Get().links.inHouseAd5);
}
