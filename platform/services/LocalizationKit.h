#pragma once
// Localization kit: the phrase tables of every language, the current language, and the
// lookup of a phrase name in it. The tables are read from <content>/localization.json when
// the kit is first used; a damaged file is one error line (file:line:col and what was wrong)
// and the kit then answers every phrase with its own name. The starting language is
// "English". A phrase the current language lacks is answered with its name too, with one
// warning per language and phrase. Bound labels follow the language: each binding runs when it
// is made and after every language change, until it reports its label gone.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/services/LocalizationTables.h"

class Engine;

class LocalizationKit : public EngineModule {
public:
    static constexpr std::string_view kStartingLanguage = "English";

    // Loads the tables of the content directory (read once per process).
    explicit LocalizationKit(Engine& engine);

    // Replaces the tables; false (error logged, tables left empty) when the input is damaged.
    bool LoadFile(const std::filesystem::path& path);
    bool LoadText(std::string_view text, std::string_view nameForMessages);

    // Switches to the language called `name`; an unknown name keeps the current one (warning).
    void SetCurrentLanguage(std::string_view name);
    // The name of the language in use.
    const std::string& CurrentLanguage() const { return current; }
    // The current language's wording of `phrase`, or `phrase` itself when it has none.
    std::string Translate(std::string_view phrase);

    // Rewrites one label in the current language; false once the label no longer exists.
    using Binding = std::function<bool(LocalizationKit&)>;
    void Bind(Binding binding);
    // A phrase the starting language words as its own name: a scene may write it as a label.
    bool IsLabel(std::string_view phrase) const;

    const LocalizationTables& Tables() const { return *tables; }
    // False after a damaged file.
    bool Loaded() const { return loaded; }

private:
    using SharedTables = std::shared_ptr<const LocalizationTables>;
    bool Install(JsonExpected<SharedTables> result);
    bool InstallFile(const std::filesystem::path& path, JsonExpected<SharedTables> result);
    void RefreshBindings();

    Engine& engine;
    SharedTables tables;  // never null; the file's are shared by every engine
    bool loaded = false;
    std::string current{kStartingLanguage};
    std::set<std::pair<std::string, std::string>, std::less<>> warnedMissing;
    std::vector<Binding> bindings;
    size_t pruneAt = 64;  // bindings of unloaded scenes are dropped when the list doubles
};
