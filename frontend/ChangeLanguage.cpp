/*
 * Keeps the menu's labels, the language ticks and the saved language in step with the localization
 * kit. Start feeds a saved name into Change_Language, which switches the kit, saves what the kit
 * reports, moves the tick and then rewrites the labels through Update_Text. One table of labels
 * drives both the registration of the fields and the rewriting.
 */
#include "frontend/ChangeLanguage.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Localization.h"
#include "state/SavedKeys.h"

namespace {

// Ties a field name to its member through a pointer to member, so one loop can register or rewrite
// the labels of any ChangeLanguage object.
struct Label {
    const char* field;
    Ref<Text> ChangeLanguage::*member;
    const char* phrase;  // null: kept as the scene has it
};

// `#field` turns the member's own name into the string, so LABEL(buy, "Buy") registers "buy" and
// the name cannot drift from the member.
#define LABEL(field, phrase)                   \
    Label {                                    \
#field, &ChangeLanguage::field, phrase \
    }

// Every label of the screen, in the order Update_Text rewrites them.
const Label kLabels[] = {
    LABEL(playMainMenu, "Play"),
    LABEL(setting, "Option"),
    LABEL(moreApps, "Games"),
    LABEL(rateUS, "RateUs"),
    LABEL(backGunSelection, "BackGunSelection"),
    LABEL(backLevelSelection, "LevelSelectionBack"),
    LABEL(buy, "Buy"),
    LABEL(yes, "Yes"),
    LABEL(no, "No"),
    LABEL(exitText, "Would You Like To Exit"),
    LABEL(playLevelSelection, "Play"),
    LABEL(playGunSelection, "Play"),
    LABEL(reload, "Reload"),
    LABEL(reload1, "Reload"),
    LABEL(reload2, "Reload"),
    LABEL(zoom, "Zoom"),
    LABEL(zoom1, "Zoom"),
    LABEL(zoom2, "Zoom"),
    LABEL(damage, "Damage"),
    LABEL(damage1, "Damage"),
    LABEL(damage2, "Damage"),
    LABEL(ammo, "Ammo"),
    LABEL(ammo1, "Ammo"),
    LABEL(ammo2, "Ammo"),
    LABEL(totalEnemies, "Total Enemies"),
    LABEL(Level1, "Level"),
    LABEL(Objectives, "Objectives"),
    LABEL(tips, "Tips"),
    LABEL(maximum_reward, "Maximum Reward"),
    LABEL(level, "Level"),
    LABEL(objective, nullptr),
    LABEL(totalReward, nullptr),
    LABEL(levelNumber, nullptr),
    LABEL(loading, nullptr),
    LABEL(Total_Enemies, nullptr),
    LABEL(levelSelectionBack, nullptr),
    LABEL(glassesText, nullptr),
};

#undef LABEL

}  // namespace

void ChangeLanguage::Describe(TypeBuilder<ChangeLanguage>& t) {
    t.Op("Change_Language", &ChangeLanguage::Change_Language)
        .Op("Update_Text", &ChangeLanguage::Update_Text);
    t.Field("tickImages", &ChangeLanguage::tickImages);
    for (const Label& label : kLabels) t.Field(label.field, label.member);
}

// The result indexes tickImages, so that list must follow the order of kLanguages: "Spanish" gives
// 0, "English" 10, and "english" gives -1 because case counts.
int ChangeLanguage::TickIndex(std::string_view language) {
    for (size_t index = 0; index < kLanguages.size(); ++index)
        if (kLanguages[index] == language) return static_cast<int>(index);
    return -1;
}

void ChangeLanguage::Start() {
    if (Prefs::HasKey(SavedKeys::Language)) {
        Log::Info("Else");
        Change_Language(Prefs::GetString(SavedKeys::Language));
    } else {
        // First run: the kit keeps its starting language and the scene's labels stay.
        Prefs::SetString(SavedKeys::Language, "English");
        Log::Info("if");
    }
}

void ChangeLanguage::Change_Language(std::string language) {
    // The kit must switch first, since both the saved name and the translations are read from it.
    Localization::SetCurrentLanguage(language);
    // The kit keeps its language for a name it does not know; that is what gets saved.
    Prefs::SetString(SavedKeys::Language, Localization::CurrentLanguage());
    for (const Ref<GameObject>& tick : tickImages)
        if (tick) tick->SetActive(false);
    // Looks up the requested name, not the one the kit reports; a name outside the table leaves
    // every tick off.
    const int index = TickIndex(language);
    if (index >= 0 && index < static_cast<int>(tickImages.size()) && tickImages[index])
        tickImages[index]->SetActive(true);
    Update_Text();
}

void ChangeLanguage::Update_Text() {
    for (const Label& label : kLabels)
        if (label.phrase) (this->*label.member)->text = Localization::Translate(label.phrase);
}
