#pragma once
// TranslationCheck: whether a text a language shows exactly as English does is rightly so.
#include <regex>
#include <string>

#include "platform/services/LocalizationKit.h"

namespace TranslationCheck {

// Words of two Latin letters or more: "x3", "37m" and "0%" read the same everywhere.
inline bool HasWords(const std::string& text) {
    static const std::regex word("[A-Za-z]{2,}");
    return std::regex_search(text, word);
}

// The language lists the English wording `text` (a number after it aside) among its
// rightful identical ones.
inline bool DeclaredIdentical(const LocalizationKit& kit, const std::string& language,
                              std::string text) {
    static const std::regex number(" [0-9]+$");
    text = std::regex_replace(text, number, "");
    const LocalizedLanguage* english = kit.Tables().Find("English");
    const LocalizedLanguage* own = kit.Tables().Find(language);
    if (!english || !own) return false;
    for (const auto& [phrase, reason] : own->identicalToEnglish)
        if (const std::string* wording = english->Find(phrase); wording && *wording == text)
            return true;
    return false;
}

}  // namespace TranslationCheck
