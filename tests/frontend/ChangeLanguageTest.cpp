/*
 * Runs the language screen and the generic localized text inside a test engine, checking what each
 * leaves in the stored "Language" preference, the kit's current language, the tick images and the
 * label texts. The phrase tables are generated, so each translation names its own language and
 * key: "de:Zoom" can only come from the German table and the phrase "Zoom". A screen is built and
 * wired first, and the first StepFrames then runs its start-up, so preferences and fields must be
 * in place before that frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "frontend/ChangeLanguage.h"
#include "frontend/LocalizationGeneric.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Localization.h"
#include "platform/services/LocalizationKit.h"
#include "state/Constants.h"

namespace {

// Pairs a label field with its phrase key. The field is a pointer to member, so one list serves
// both to create the labels on a screen and to check them later.
struct LabelPhrase {
    Ref<Text> ChangeLanguage::*label;
    const char* phrase;
};

// Every label the screen rewrites, with the phrase it must show.
const std::vector<LabelPhrase>& RewrittenLabels() {
    using C = ChangeLanguage;
    // Several labels share one key: reload, reload1 and reload2 all show "Reload", so these
    // entries need fewer phrases than there are labels.
    static const std::vector<LabelPhrase> labels = {
        {&C::playMainMenu, "Play"},
        {&C::setting, "Option"},
        {&C::moreApps, "Games"},
        {&C::rateUS, "RateUs"},
        {&C::backGunSelection, "BackGunSelection"},
        {&C::backLevelSelection, "LevelSelectionBack"},
        {&C::buy, "Buy"},
        {&C::yes, "Yes"},
        {&C::no, "No"},
        {&C::exitText, "Would You Like To Exit"},
        {&C::playLevelSelection, "Play"},
        {&C::playGunSelection, "Play"},
        {&C::reload, "Reload"},
        {&C::reload1, "Reload"},
        {&C::reload2, "Reload"},
        {&C::zoom, "Zoom"},
        {&C::zoom1, "Zoom"},
        {&C::zoom2, "Zoom"},
        {&C::damage, "Damage"},
        {&C::damage1, "Damage"},
        {&C::damage2, "Damage"},
        {&C::ammo, "Ammo"},
        {&C::ammo1, "Ammo"},
        {&C::ammo2, "Ammo"},
        {&C::totalEnemies, "Total Enemies"},
        {&C::Level1, "Level"},
        {&C::Objectives, "Objectives"},
        {&C::tips, "Tips"},
        {&C::maximum_reward, "Maximum Reward"},
        {&C::level, "Level"},
    };
    return labels;
}

// Labels a language change must leave alone. Some names are close to rewritten ones: Total_Enemies
// and levelSelectionBack belong here, totalEnemies and backLevelSelection to the list above.
const std::vector<Ref<Text> ChangeLanguage::*>& KeptLabels() {
    using C = ChangeLanguage;
    static const std::vector<Ref<Text> C::*> labels = {
        &C::objective,     &C::totalReward,        &C::levelNumber, &C::loading,
        &C::Total_Enemies, &C::levelSelectionBack, &C::glassesText};
    return labels;
}

// Phrase tables where every phrase of a language reads "<prefix>:<phrase>".
std::string Tables() {
    // Holds each distinct phrase of RewrittenLabels once. A new phrase there has to be added here
    // too, or the kit has no wording for it.
    const char* phrases[] = {"Play",
                             "Option",
                             "Games",
                             "RateUs",
                             "BackGunSelection",
                             "LevelSelectionBack",
                             "Buy",
                             "Yes",
                             "No",
                             "Would You Like To Exit",
                             "Reload",
                             "Zoom",
                             "Damage",
                             "Ammo",
                             "Total Enemies",
                             "Level",
                             "Objectives",
                             "Tips",
                             "Maximum Reward"};
    const std::pair<const char*, const char*> languages[] = {
        {"English", "en"}, {"German", "de"}, {"Hindi", "hi"}};
    std::string json = R"({"languages": [)";
    for (const auto& [name, prefix] : languages) {
        // The last character written tells whether a comma is due: after "[" the first language
        // follows directly, after "}" another one came before. The phrase loop tests for "{" in
        // the same way.
        if (json.back() == '}') json += ",";
        json += std::string(R"({"name": ")") + name + R"(", "phrases": {)";
        for (const char* phrase : phrases) {
            if (json.back() != '{') json += ",";
            // Phrases are pasted in without escaping, so they must not contain quotes or
            // backslashes. "Buy" under German becomes "Buy": "de:Buy".
            json += std::string("\"") + phrase + "\": \"" + prefix + ":" + phrase + "\"";
        }
        json += "}}";
    }
    return json + "]}";
}

}  // namespace

class ChangeLanguageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without its tables.
        ASSERT_TRUE(engine().Module<LocalizationKit>().LoadText(Tables(), "test tables"));
    }

    // The language screen with its ticks hidden and every label reading "scene"; it
    // starts in the next frame.
    ChangeLanguage* MakeScreen() {
        screen = Make("LanguageScreen")->AddComponent<ChangeLanguage>();
        // Eleven ticks give the indices 0 to 10; the cases below reach up to 10, for English.
        for (int t = 0; t < 11; ++t) {
            GameObject* tick = Make("Tick" + std::to_string(t));
            tick->SetActive(false);
            screen->tickImages.push_back(tick);
        }
        for (const LabelPhrase& entry : RewrittenLabels()) screen->*entry.label = MakeLabel();
        for (auto label : KeptLabels()) screen->*label = MakeLabel();
        return screen;
    }
    Text* MakeLabel() {
        Text* text = Make("Label")->AddComponent<Text>();
        text->text = "scene";
        return text;
    }
    // Returns the indices of all visible ticks, so comparing with a one-element list also proves
    // that every other tick is hidden.
    std::vector<int> Ticks() const {
        std::vector<int> shown;
        for (int t = 0; t < static_cast<int>(screen->tickImages.size()); ++t)
            if (screen->tickImages[t]->activeSelf()) shown.push_back(t);
        return shown;
    }
    // Every rewritten label shows its phrase in the language of `prefix`; the others stay.
    void ExpectLabelsIn(const std::string& prefix) {
        for (const LabelPhrase& entry : RewrittenLabels()) {
            // An empty prefix stands for a screen that has not been rewritten: the labels must
            // still read "scene".
            const std::string expected =
                prefix.empty() ? "scene" : prefix + ":" + std::string(entry.phrase);
            EXPECT_EQ((screen->*entry.label)->text, expected) << entry.phrase;
        }
        for (auto label : KeptLabels()) EXPECT_EQ((screen->*label)->text, "scene");
    }

    // Counts log lines equal to the whole text. Short texts such as "if" can also occur inside
    // longer lines, and those are dropped here.
    int LinesExactly(const std::string& line) const {
        const std::vector<std::string> lines = LogLinesWith(line);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    ChangeLanguage* screen = nullptr;
};

// With nothing stored, start-up only writes the default. It does not go through a language change,
// so there is no tick and no label is touched.
TEST_F(ChangeLanguageTest, AFreshInstallStoresEnglishAndLeavesTheScreenAsItIs) {
    MakeScreen();
    StepFrames(1);
    EXPECT_EQ(Prefs::GetString("Language"), "English");
    EXPECT_EQ(LinesExactly("if"), 1);
    EXPECT_EQ(LinesExactly("Else"), 0);
    EXPECT_TRUE(Ticks().empty());
    ExpectLabelsIn("");
}

TEST_F(ChangeLanguageTest, AChangeTicksTheLanguageSavesItAndRewritesEveryLabel) {
    struct Case {
        const char* stored;  // before the screen starts, or null for a button press
        const char* language;
        int tick;
        const char* prefix;
    };
    // The English case differs from a fresh install: a stored "English" is applied at start, with
    // tick 10 and rewritten labels, although the language is the default.
    const Case cases[] = {
        {nullptr, "German", 9, "de"},
        {"Hindi", "Hindi", 4, "hi"},
        {"English", "English", 10, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each case needs its own engine: two cases expect exactly one "Else" line, and the button
        // case needs an empty "Language" preference. The restarted engine gets the tables loaded
        // again.
        RestartEngine();
        Prefs::DeleteAll();
        ASSERT_TRUE(engine().Module<LocalizationKit>().LoadText(Tables(), "test tables"));
        // Has to be stored before the first frame, because the screen reads the preference when it
        // starts.
        if (c.stored) Prefs::SetString("Language", c.stored);
        MakeScreen();
        StepFrames(1);
        if (c.stored) {
            EXPECT_EQ(LinesExactly("Else"), 1);
        } else {
            // Without a stored language, start-up changes nothing, so the change comes from this
            // call, as from a button.
            screen->Change_Language(c.language);
        }
        EXPECT_EQ(Localization::CurrentLanguage(), c.language);
        EXPECT_EQ(Prefs::GetString("Language"), c.language);
        EXPECT_EQ(Ticks(), std::vector<int>{c.tick});
        ExpectLabelsIn(c.prefix);
    }
}

// The unknown name still clears the tick German had set, while the preference, the kit and the
// labels all stay German.
TEST_F(ChangeLanguageTest, AnUnknownLanguageKeepsTheKitsLanguage) {
    MakeScreen();
    StepFrames(1);
    screen->Change_Language("German");
    screen->Change_Language("Klingon");
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Prefs::GetString("Language"), "German");
    EXPECT_TRUE(Ticks().empty());
    ExpectLabelsIn("de");
}

// Tables() has no Korean, yet the screen has tick 8 for it. The labels are still rewritten, from
// "scene" to the wording of the language the kit stayed on, English.
TEST_F(ChangeLanguageTest, ALanguageOfTheTableTheKitLacksStillGetsItsTick) {
    MakeScreen();
    StepFrames(1);
    screen->Change_Language("Korean");
    EXPECT_EQ(Prefs::GetString("Language"), "English");
    EXPECT_EQ(Ticks(), std::vector<int>{8});
    ExpectLabelsIn("en");
}

class LocalizationGenericTest : public EngineFixture {
protected:
    void TearDown() override {
        // selectedLanguage is static and outlives the engine, so the last case's "Klingon" would
        // otherwise carry over into later tests.
        LocalizationGeneric::selectedLanguage = "English";
        EngineFixture::TearDown();
    }
};

TEST_F(LocalizationGenericTest, ShowsTheWordingOfTheSelectedLanguage) {
    struct Case {
        const char* language;
        const char* shown;
    };
    const Case cases[] = {
        {"English", "eng"},     // the scene never set englishText
        {"French", "Bonjour"},  // nothing in the game does this, but the table is complete
        {"Korean", "annyeong"},
        {"Klingon", "scene"},  // no match: the text stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Selected before the component's first frame, in which the text is replaced.
        LocalizationGeneric::selectedLanguage = c.language;
        GameObject* object = Make("Generic");
        Text* text = object->AddComponent<Text>();
        text->text = "scene";
        LocalizationGeneric* generic = object->AddComponent<LocalizationGeneric>();
        // Only these two wordings are set; the English case relies on the component's own default.
        generic->FrenchText = "Bonjour";
        generic->koreanText = "annyeong";
        StepFrames(1);
        EXPECT_EQ(text->text, c.shown);
    }
}
