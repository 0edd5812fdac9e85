// Every text of the menu and the gameplay scenes, shown or not, read in each language and
// compared with English: a text still in English needs a declared reason.
#include <gmock/gmock.h>

#include <map>

#include "FlowFixture.h"
#include "TranslationCheck.h"
#include "frontend/ChangeLanguage.h"
#include "platform/core/Transform.h"
#include "platform/services/LocalizationKit.h"

namespace {

// Texts kept as they are in every language.
const std::map<std::string, const char*> kLabelsKeptInEnglish = {
    {"SNIPER MISSIONS", "the game's title"},
    {"Scout", "a gun's name"},
    {"II", "the pause sign"},
    {"EMP", "the drone weapon's name"},
    {"English", "each language is named as its speakers write it"},
    {"Español", "each language is named as its speakers write it"},
    {"Français", "each language is named as its speakers write it"},
    {"Português", "each language is named as its speakers write it"},
    {"Deutsch", "each language is named as its speakers write it"},
    {"Shoot the red barrels to blow up the enemies around them...",
     "a level's own tip: only the three shared tips are translated"},
    {"The last walker falls only to the bullet camera...",
     "a level's own tip: only the three shared tips are translated"},
};

// Ties the map number saved as Selected_Map to the scene loaded for it. Walk uses both and does
// not compare them, so a wrong pair would go unnoticed here.
struct TranslatedScene {
    int map;
    const char* name;
};
const TranslatedScene kTranslatedGameplayScenes[] = {
    {0, "DustEnvironment"}, {1, "DockYard"}, {3, "Dust2"}, {5, "GamePlay"}, {7, "Endless_Mode"}};

using SceneTexts = std::map<std::string, std::string>;  // scene and object path -> text

// Walk starts the app in one language and gathers the texts of the menu and the listed gameplay
// scenes. The keys are built from scene and object path, not from the text, so that the walks of
// two languages can be matched entry by entry.
class LocalizationFlowTest : public FlowFixture {
protected:
    // What every text reads for a returning player who chose `language`.
    SceneTexts Walk(const std::string& language) {
        // The restart keeps the save, so consent and language are written over the values of the
        // preceding walk. Both must be in place before Boot, which loads the first scene.
        RestartEngine();
        ExpectDesignErrors();
        ConsentGivenBefore();
        Prefs::SetString("Language", language);
        Boot();
        ReachMenu();
        SceneTexts texts;
        Collect("MainMenu", texts);
        for (const TranslatedScene& scene : kTranslatedGameplayScenes) {
            // Map and level are chosen before the load, so the scene's start-up code already finds
            // them; the two frames after it let that code run before the texts are read.
            Prefs::SetInt("Selected_Map", scene.map);
            Constants::levelSelected = 0;
            SceneManager::LoadScene(scene.name);
            StepFrames(2);
            Collect(scene.name, texts);
        }
        return texts;
    }
    void Collect(const std::string& scene, SceneTexts& texts) {
        // Inactive objects are read too, since closed panels also need translating. Objects in the
        // persistent scene are not visited. If two objects have the same path, the later one
        // replaces the earlier.
        for (const auto& object : engine().ActiveScene().Objects()) {
            if (!object || !object->IsAlive()) continue;
            if (Ref<Text> text = object->GetComponent<Text>())
                texts[scene + ":" + PathOf(*object)] = text->text;
        }
    }
    static std::string PathOf(GameObject& object) {
        std::string path = object.name();
        // Climbs from the object to the root, putting each parent in front: Loading2Title_Text
        // becomes MenuCanvas/Loading2/Loading2Title_Text.
        for (Transform* t = object.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }
};

TEST_F(LocalizationFlowTest, EveryTextOfTheMenuAndTheMissionsIsTranslatedOrDeclared) {
    const SceneTexts english = Walk("English");
    // With an empty or nearly empty walk the loop below would find nothing to report and pass.
    ASSERT_GT(english.size(), 200u);
    for (std::string_view name : ChangeLanguage::kLanguages) {
        const std::string language(name);
        if (language == "English") continue;
        SCOPED_TRACE(language);
        const SceneTexts texts = Walk(language);
        std::vector<std::string> stillEnglish;
        for (const auto& [path, text] : texts) {
            const auto found = english.find(path);
            // Only a text that has words and reads the same at the same path in English is
            // suspect; a path the English walk did not meet is passed over.
            if (found == english.end() || found->second != text ||
                !TranslationCheck::HasWords(text))
                continue;
            // A text may be excused for all languages by the table above, or for this one by the
            // declaration looked up through LocalizationKit.
            if (kLabelsKeptInEnglish.contains(text) ||
                TranslationCheck::DeclaredIdentical(engine().Module<LocalizationKit>(), language,
                                                    text))
                continue;
            // Gaps are gathered instead of failing at the first, so one run lists them all for the
            // language.
            stillEnglish.push_back(path + " \"" + text + "\"");
        }
        EXPECT_THAT(stillEnglish, ::testing::IsEmpty());
    }
}

// The quick loading panel ("Next", map 5, level index 9) opens with its texts in the
// player's language.
TEST_F(LocalizationFlowTest, TheQuickLoadingPanelReadsInThePlayersLanguage) {
    const SceneTexts russian = Walk("Russian");
    // at() throws on an unknown path, so a renamed or moved label fails the test too.
    EXPECT_EQ(russian.at("MainMenu:MenuCanvas/Loading2/Loading2Title_Text"), "Загрузка");
    EXPECT_EQ(russian.at("MainMenu:MenuCanvas/Loading/LoadingTitle_Text"), "Загрузка");
}

// Switching language on the options screen rewrites the labels of every screen at once.
TEST_F(LocalizationFlowTest, ALanguageButtonRewritesTheLabelsOfEveryScreen) {
    ConsentGivenBefore();
    Boot();
    ReachMenu();
    ASSERT_EQ(TextOf("ChaptersButtonLabel"), "Chapters");
    Tap("Language_German");
    StepFrames(1);
    // Find falls back to inactive objects, so TextOf can read labels on screens that are not open.
    EXPECT_EQ(TextOf("ChaptersButtonLabel"), "Kapitel");
    EXPECT_EQ(TextOf("FourthMap_ButtonLabel"), "Kapitel 4");
    EXPECT_EQ(TextOf("Loading2Title_Text"), "Wird geladen");
    EXPECT_EQ(TextOf("ModePlayButtonLabel"), "Spielen");
}

}  // namespace
