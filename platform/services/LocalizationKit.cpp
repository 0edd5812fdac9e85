/*
 * Holds the translation tables and the current language, and keeps bound texts up to date. Files
 * and text both end in Install, which swaps the tables as a whole; Translate then looks phrases up
 * in them. Bindings are callbacks that run once when bound and again on each language change,
 * until they return false.
 */
#include "platform/services/LocalizationKit.h"

#include "platform/core/ContentDirectory.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Engine.h"
#include "platform/core/FileCache.h"

#include <algorithm>
#include <memory>

LocalizationKit::LocalizationKit(Engine& engine) : engine(engine) {
    const std::filesystem::path path = ContentDirectory() / "localization.json";
    // A file that fails to load does not stop construction: the kit starts with empty tables and
    // an error in the log.
    InstallFile(path, LoadCached(path, &LocalizationTables::Load));
}

namespace {

// Moves freshly parsed tables into the shared, read-only form Install takes, carrying an error
// over unchanged.
JsonExpected<std::shared_ptr<const LocalizationTables>> Shared(
    JsonExpected<LocalizationTables> result) {
    if (!result)
        return JsonExpected<std::shared_ptr<const LocalizationTables>>::Failure(result.Error());
    return std::make_shared<const LocalizationTables>(*std::move(result));
}

}  // namespace

bool LocalizationKit::LoadFile(const std::filesystem::path& path) {
    return InstallFile(path, Shared(LocalizationTables::Load(path)));
}

bool LocalizationKit::InstallFile(const std::filesystem::path& path,
                                  JsonExpected<SharedTables> result) {
    // Reported before Install takes the result. LoadText has no file to name, so its failures
    // reach only the log.
    if (!result) ContentFaults::Report({path, result.Error(), "phrases show untranslated"});
    return Install(std::move(result));
}

bool LocalizationKit::LoadText(std::string_view text, std::string_view nameForMessages) {
    return Install(Shared(LocalizationTables::Parse(text, nameForMessages)));
}

bool LocalizationKit::Install(JsonExpected<SharedTables> result) {
    // New tables may lack other phrases, so each missing one may be warned about again.
    warnedMissing.clear();
    loaded = result.Ok();
    if (!loaded) {
        // Empty tables replace the old ones on failure, so lookups find nothing but still have a
        // valid object to search.
        tables = std::make_shared<const LocalizationTables>();
        engine.Logs().Write(LogLevel::Error, "Localization: " + result.Error() +
                                                 " (phrases will show untranslated)");
        return false;
    }
    tables = *std::move(result);
    return true;
}

void LocalizationKit::SetCurrentLanguage(std::string_view name) {
    if (const LocalizedLanguage* language = tables->Find(name)) {
        // Set before the bindings run, because they get this kit and would otherwise translate
        // into the old language.
        current = language->name;
        RefreshBindings();
        return;
    }
    engine.Logs().Write(LogLevel::Warning, "Localization: unknown language \"" + std::string(name) +
                                               "\", keeping " + current);
}

std::string LocalizationKit::Translate(std::string_view phrase) {
    // The language is looked up again on each call, since Install can bring tables without it. The
    // set of language and phrase pairs below limits the warning to one for each pair, however
    // often a text is asked for.
    const LocalizedLanguage* language = tables->Find(current);
    if (const std::string* text = language ? language->Find(phrase) : nullptr) return *text;
    // After a damaged file the load error already explains every missing phrase.
    if (loaded && warnedMissing.emplace(current, std::string(phrase)).second)
        engine.Logs().Write(LogLevel::Warning, "Localization: no \"" + std::string(phrase) +
                                                   "\" in " + current +
                                                   ", showing the phrase name");
    return std::string(phrase);
}

void LocalizationKit::Bind(Binding binding) {
    // The first run fills in the text at once; a binding that already returns false is not stored.
    if (!binding(*this)) return;
    bindings.push_back(std::move(binding));
    if (bindings.size() < pruneAt) return;
    RefreshBindings();
    // Doubling the survivors keeps full passes rare as the list grows: 50 left means the next at
    // 100, while 20 left waits for 64.
    pruneAt = std::max<size_t>(64, 2 * bindings.size());
}

void LocalizationKit::RefreshBindings() {
    // One call both updates the text and tells whether to keep the binding, so this pass refreshes
    // and prunes together.
    std::erase_if(bindings, [this](Binding& binding) { return !binding(*this); });
}

// True when the starting language words the phrase exactly as its name: "Play" shown as "Play" is
// a label, "play_hint" shown as "Tap to play" is not. The current language plays no part.
bool LocalizationKit::IsLabel(std::string_view phrase) const {
    const LocalizedLanguage* english = tables->Find(kStartingLanguage);
    const std::string* wording = english ? english->Find(phrase) : nullptr;
    return wording && *wording == phrase;
}
