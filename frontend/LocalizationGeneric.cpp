/*
 * Looks up the wording stored under the selected language and writes it each frame into the Text
 * on the same object. A language outside the table leaves the text as it stands.
 */
#include "frontend/LocalizationGeneric.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void LocalizationGeneric::Describe(TypeBuilder<LocalizationGeneric>& t) {
    // Static, so this one value picks the wording for all instances at once.
    t.StaticField("selectedLanguage", &selectedLanguage)
        .Field("englishText", &LocalizationGeneric::englishText)
        .Field("germanText", &LocalizationGeneric::germanText)
        .Field("arabicText", &LocalizationGeneric::arabicText)
        .Field("ChineseText", &LocalizationGeneric::ChineseText)
        .Field("PortugueseText", &LocalizationGeneric::PortugueseText)
        .Field("SpanishText", &LocalizationGeneric::SpanishText)
        .Field("RussianText", &LocalizationGeneric::RussianText)
        .Field("JapaneseText", &LocalizationGeneric::JapaneseText)
        .Field("hindiText", &LocalizationGeneric::hindiText)
        .Field("FrenchText", &LocalizationGeneric::FrenchText)
        .Field("koreanText", &LocalizationGeneric::koreanText);
}

const std::string* LocalizationGeneric::WordingFor(const std::string& language) const {
    // Holds addresses of this object's own strings, so no wording is copied and the returned
    // pointer is good only while the object lives.
    const std::pair<const char*, const std::string*> table[] = {
        {"English", &englishText}, {"German", &germanText},         {"Arabic", &arabicText},
        {"Chinese", &ChineseText}, {"Portuguese", &PortugueseText}, {"Spanish", &SpanishText},
        {"Russian", &RussianText}, {"Japanese", &JapaneseText},     {"Hindi", &hindiText},
        {"French", &FrenchText},   {"Korean", &koreanText}};
    // The match is exact, case included: "German" gives germanText, while "german" runs through
    // the table to null.
    for (const auto& [name, wording] : table)
        if (language == name) return wording;
    return nullptr;
}

void LocalizationGeneric::Update() {
    if (const std::string* wording = WordingFor(selectedLanguage))
        GetComponent<Text>()->text = *wording;
}
