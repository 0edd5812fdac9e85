#pragma once
// Localization: the game's facade over the current engine's LocalizationKit.
#include <string>
#include <string_view>

#include "platform/services/LocalizationKit.h"

class Localization {
public:
    // Unknown names keep the current language.
    static void SetCurrentLanguage(std::string_view name);
    static std::string CurrentLanguage();
    // The phrase in the current language, or the phrase name when it has no translation.
    static std::string Translate(std::string_view phrase);
};
