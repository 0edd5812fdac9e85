#pragma once
// Localization tables: for each language, the translation of every phrase name. Read from
// JSON of this shape (members not named here are ignored):
//
//   { "languages": [ { "name": "German",
//                      "phrases": { "Yes": "Ja", ... },
//                      "extraPhrases": { ... },
//                      "identicalToEnglish": [ { "phrase": "Zoom", "reason": "..." } ] } ] }
//
// "phrases" holds the phrases the game asks for by name, "extraPhrases" (optional) the labels
// of the scenes, keyed by their English wording; lookups see both. "identicalToEnglish"
// (optional) lists the phrases whose translation is rightly the English word, with the reason.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonFile.h"

struct LocalizedLanguage {
    std::string name;
    std::map<std::string, std::string, std::less<>> phrases;             // both sections
    std::map<std::string, std::string, std::less<>> identicalToEnglish;  // phrase -> reason

    // The translation of `phrase`, or null.
    const std::string* Find(std::string_view phrase) const;
};

class LocalizationTables {
public:
    static JsonExpected<LocalizationTables> Load(const std::filesystem::path& path);
    static JsonExpected<LocalizationTables> Parse(std::string_view text,
                                                  std::string_view nameForMessages);
    static JsonExpected<LocalizationTables> FromJson(const JsonNode& root);

    // The language called exactly `name`, or null.
    const LocalizedLanguage* Find(std::string_view name) const;
    // In file order.
    const std::vector<LocalizedLanguage>& Languages() const { return languages; }

private:
    std::vector<LocalizedLanguage> languages;
};
