#pragma once
// LocalizationGeneric: gives the text on its object its own wording per language, without
// the localization kit. Every frame it shows the wording for the class-level
// `selectedLanguage`, which nothing in the game changes, so the English wording shows.
#include <string>

#include "platform/core/Behaviour.h"

class LocalizationGeneric : public Behaviour {
    COMPONENT(LocalizationGeneric)
public:
    static void Describe(TypeBuilder<LocalizationGeneric>& t);

    static inline std::string selectedLanguage = "English";

    std::string englishText = "eng";
    std::string germanText = "eng";
    std::string arabicText = "eng";
    std::string ChineseText = "eng";
    std::string PortugueseText = "eng";
    std::string SpanishText = "eng";
    std::string RussianText = "eng";
    std::string JapaneseText = "eng";
    std::string hindiText = "eng";
    std::string FrenchText = "eng";
    std::string koreanText = "eng";

    // The wording for `language`, or null for a name outside the table.
    const std::string* WordingFor(const std::string& language) const;

protected:
    void Update() override;
};
