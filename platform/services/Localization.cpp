/*
 * Forwards to the current engine's LocalizationKit; Kit looks the module up on each call, so a
 * change of engine is followed.
 */
#include "platform/services/Localization.h"

#include "platform/core/Engine.h"

static LocalizationKit& Kit() {
    return Engine::Current().Module<LocalizationKit>();
}

void Localization::SetCurrentLanguage(std::string_view name) {
    Kit().SetCurrentLanguage(name);
}

std::string Localization::CurrentLanguage() {
    return Kit().CurrentLanguage();
}

std::string Localization::Translate(std::string_view phrase) {
    return Kit().Translate(phrase);
}
