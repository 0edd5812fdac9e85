// The localization kit's table loader on arbitrary bytes, then the kit itself on whatever
// loaded: switching to every language and translating must never crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/LocalizationKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine* engine = new Engine();  // one engine for the whole run; it writes nothing
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto tables = LocalizationTables::Parse(text, "fuzz.json");
    LocalizationKit& kit = engine->Module<LocalizationKit>();
    if (kit.LoadText(text, "fuzz.json") != tables.Ok()) std::abort();

    if (tables) {
        for (const LocalizedLanguage& language : tables->Languages()) {
            kit.SetCurrentLanguage(language.name);
            if (kit.CurrentLanguage() != language.name) std::abort();
            for (const auto& [phrase, translation] : language.phrases)
                if (kit.Translate(phrase) != translation) std::abort();
        }
    }
    kit.SetCurrentLanguage(text.substr(0, 16));
    (void)kit.Translate(text.substr(0, 32));
    engine->Logs().Clear();
    return 0;
}
