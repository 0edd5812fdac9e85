/*
 * Builds the language tables from JSON and gives up at the first problem, so a caller gets either
 * complete tables or one error text. Load and Parse differ only in where the JSON comes from; both
 * end in FromJson, which fills one LocalizedLanguage per entry through the Read functions. Those
 * return an empty Problem on success, and a problem's text is passed up unchanged.
 */
#include "platform/services/LocalizationTables.h"

#include <algorithm>

namespace {

using Tables = JsonExpected<LocalizationTables>;
// Empty on success, else the first problem found.
using Problem = std::string;

// A node that is not a string keeps the error of String(); only text that was read is tested for
// emptiness.
JsonExpected<std::string> NonEmptyString(const JsonNode& node) {
    JsonExpected<std::string> text = node.String();
    if (text && text->empty())
        return JsonExpected<std::string>::Failure(node.Describe("empty text"));
    return text;
}

Problem ReadPhraseSection(const JsonNode& section, LocalizedLanguage& language) {
    auto members = section.Members();
    if (!members) return members.Error();
    for (const auto& [phrase, node] : *members) {
        auto text = NonEmptyString(node);
        if (!text) return text.Error();
        // Both sections fill one map, and emplace refuses a key that is already there. "Yes" in
        // "phrases" and again in "extraPhrases" therefore ends the load instead of one wording
        // silently winning.
        if (!language.phrases.emplace(phrase, *text).second)
            return node.Describe("phrase given twice (in \"phrases\" and \"extraPhrases\")");
    }
    return {};
}

Problem ReadIdenticalList(const JsonNode& list, LocalizedLanguage& language) {
    auto entries = list.Elements();
    if (!entries) return entries.Error();
    for (const JsonNode& entry : *entries) {
        auto phrase = entry.StringAt("phrase");
        if (!phrase) return phrase.Error();
        auto reason = entry.Member("reason");
        if (!reason) return reason.Error();
        auto reasonText = NonEmptyString(*reason);
        if (!reasonText) return reasonText.Error();
        // Unlike in the phrase sections, a repeated phrase is no error here: emplace keeps the
        // first reason.
        language.identicalToEnglish.emplace(*phrase, *reasonText);
    }
    return {};
}

// On failure `language` may be half filled; FromJson then drops it along with the tables read so
// far.
Problem ReadLanguage(const JsonNode& node, LocalizedLanguage& language) {
    auto name = node.Member("name");
    if (!name) return name.Error();
    auto nameText = NonEmptyString(*name);
    if (!nameText) return nameText.Error();
    language.name = *nameText;

    auto phrases = node.Member("phrases");
    if (!phrases) return phrases.Error();
    if (Problem problem = ReadPhraseSection(*phrases, language); !problem.empty()) return problem;
    // Has comes first because the result of Member is dereferenced without a check of its own.
    if (node.Has("extraPhrases")) {
        if (Problem problem = ReadPhraseSection(*node.Member("extraPhrases"), language);
            !problem.empty())
            return problem;
    }
    if (node.Has("identicalToEnglish"))
        return ReadIdenticalList(*node.Member("identicalToEnglish"), language);
    return {};
}

}  // namespace

// The pointer leads into the map, so it must not outlive this language.
const std::string* LocalizedLanguage::Find(std::string_view phrase) const {
    const auto found = phrases.find(phrase);
    return found == phrases.end() ? nullptr : &found->second;
}

const LocalizedLanguage* LocalizationTables::Find(std::string_view name) const {
    const auto found = std::find_if(languages.begin(), languages.end(),
                                    [&](const LocalizedLanguage& l) { return l.name == name; });
    return found == languages.end() ? nullptr : &*found;
}

Tables LocalizationTables::FromJson(const JsonNode& root) {
    auto list = root.Member("languages");
    if (!list) return Tables::Failure(list.Error());
    auto entries = list->Elements();
    if (!entries) return Tables::Failure(entries.Error());

    LocalizationTables tables;
    for (const JsonNode& entry : *entries) {
        LocalizedLanguage language;
        if (Problem problem = ReadLanguage(entry, language); !problem.empty())
            return Tables::Failure(problem);
        // Checked before the language is added, so names stay unique and Find's first match is the
        // only one.
        if (tables.Find(language.name))
            return Tables::Failure(
                entry.Describe("language \"" + language.name + "\" given twice"));
        tables.languages.push_back(std::move(language));
    }
    return tables;
}

Tables LocalizationTables::Parse(std::string_view text, std::string_view nameForMessages) {
    const JsonResult parsed = JsonFile::Parse(text, nameForMessages);
    if (!parsed) return Tables::Failure(parsed.Error());
    return FromJson(parsed.Root());
}

Tables LocalizationTables::Load(const std::filesystem::path& path) {
    const JsonResult loaded = JsonFile::Load(path);
    if (!loaded) return Tables::Failure(loaded.Error());
    return FromJson(loaded.Root());
}
