/*
 * Sends one analytics design event each time the component is enabled.
 */
#include "startup/LoadingOffScript.h"

#include "startup/CustomAnalytics.h"

void LoadingOffScript::OnEnable() {
    CustomAnalytics::logDesignEvent("Loading_Before_GamePlay");
}
