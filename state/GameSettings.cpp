/*
 * Fills a settings object from JSON by walking one table of keys. Load and Parse differ only in
 * where the document comes from; both end in FromDocument, which starts from the built-in values
 * and overwrites those that are present. Get wraps Load once per run, turns a failure into a log
 * line, a content fault and the built-in settings, and hands out the same constant object
 * afterwards.
 */
#include "state/GameSettings.h"

#include <vector>

#include "platform/core/ContentDirectory.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Log.h"

namespace {

struct Key {
    const char* section;
    const char* name;
    // A function rather than a pointer to member, because the strings sit in nested structs of
    // different types.
    std::string* (*member)(GameSettings&);
};

// The field name is also the JSON key, so renaming a member changes what the file must contain:
// SETTING("links", links, feedbackEmail) reads feedbackEmail in section "links".
#define SETTING(section, group, field)                                  \
    Key {                                                               \
        section, #field, [](GameSettings& s) { return &s.group.field; } \
    }

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        SETTING("app", app, identifier),
        SETTING("links", links, privacyPolicy),
        SETTING("links", links, privacyPolicyText),
        SETTING("links", links, feedbackEmail),
        SETTING("links", links, storeDetailsWeb),
        SETTING("links", links, storeDetailsMarket),
        SETTING("links", links, inHouseAd1),
        SETTING("links", links, inHouseAd2),
        SETTING("links", links, inHouseAd3),
        SETTING("links", links, inHouseAd4),
        SETTING("links", links, inHouseAd5),
        SETTING("ads", ads, appOpenIdHigh),
        SETTING("ads", ads, appOpenIdMed),
        SETTING("ads", ads, appOpenIdAll),
        SETTING("ads", ads, bannerIdHigh),
        SETTING("ads", ads, bannerIdMed),
        SETTING("ads", ads, bannerIdAll),
        SETTING("ads", ads, intertitialIdHigh),
        SETTING("ads", ads, intertitialIdMed),
        SETTING("ads", ads, intertitialIdAll),
        SETTING("ads", ads, rewardedIdHigh),
        SETTING("ads", ads, rewardedIdMed),
        SETTING("ads", ads, rewardedIdAll),
    };
    return keys;
}

#undef SETTING

}  // namespace

const GameSettings& GameSettings::Get() {
    // A function-local static is initialized once, even when several threads make the first call
    // together.
    static const GameSettings settings = [] {
        const std::filesystem::path file = ContentDirectory() / "settings.json";
        JsonExpected<GameSettings> loaded = Load(file);
        if (loaded) return *loaded;
        Log::Error("GameSettings: " + loaded.Error() + "; using the built-in settings");
        ContentFaults::Report({file, loaded.Error(), "the built-in settings are used"});
        return GameSettings();
    }();
    return settings;
}

JsonExpected<GameSettings> GameSettings::Load(const std::filesystem::path& path) {
    return FromDocument(JsonFile::Load(path));
}

JsonExpected<GameSettings> GameSettings::Parse(std::string_view text,
                                               std::string_view nameForMessages) {
    return FromDocument(JsonFile::Parse(text, nameForMessages));
}

JsonExpected<GameSettings> GameSettings::FromDocument(const JsonResult& document) {
    using Result = JsonExpected<GameSettings>;
    if (!document) return Result::Failure(document.Error());
    const JsonNode root = document.Root();
    if (!root.IsObject()) return Result::Failure(root.Describe("expected an object"));
    GameSettings settings;
    // Only listed keys are looked up, so unknown entries in the file are ignored, and the first
    // bad value in table order is the one reported.
    for (const Key& key : Keys()) {
        if (!root.Has(key.section)) continue;
        JsonExpected<JsonNode> section = root.Member(key.section);
        if (!section->IsObject()) return Result::Failure(section->Describe("expected an object"));
        if (!section->Has(key.name)) continue;
        JsonExpected<std::string> value = section->StringAt(key.name);
        // One bad value discards everything read so far: a numeric feedbackEmail also loses a
        // valid app identifier, and Get then returns built-in values throughout.
        if (!value) return Result::Failure(value.Error());
        *key.member(settings) = *value;
    }
    return settings;
}
