#pragma once
// ChangeLanguage: the menu's language screen. At start it applies the saved "Language"
// (or stores "English" on a first run, leaving the kit and the labels as they are); each
// language button switches the localization kit, saves the language the kit actually
// applied, ticks that language and rewrites the menu's fixed labels in it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class ChangeLanguage : public Behaviour {
    COMPONENT(ChangeLanguage)
public:
    static void Describe(TypeBuilder<ChangeLanguage>& t);

    // The language names, in tick order; also the kit's names and the saved values.
    static constexpr std::array<std::string_view, 11> kLanguages = {
        "Spanish",    "French", "Chinese", "Russian", "Hindi",  "Japanese",
        "Portuguese", "Arabic", "Korean",  "German",  "English"};
    // The tick index of `language` (exact text), or -1 for a name outside the table.
    static int TickIndex(std::string_view language);

    std::vector<Ref<GameObject>> tickImages;
    Ref<Text> playMainMenu, setting, moreApps, rateUS, backGunSelection, backLevelSelection, buy,
        yes, no, exitText, playLevelSelection, playGunSelection, reload, zoom, damage, ammo,
        reload1, zoom1, damage1, ammo1, reload2, zoom2, damage2, ammo2, totalEnemies, Level1,
        Objectives, tips, maximum_reward, level;
    // In the scene beside the others, but never rewritten.
    Ref<Text> objective, totalReward, levelNumber, loading, Total_Enemies, levelSelectionBack,
        glassesText;

    void Change_Language(std::string language);
    void Update_Text();

protected:
    void Start() override;
};
