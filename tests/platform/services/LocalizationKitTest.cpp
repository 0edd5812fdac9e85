/*
 * Checks translation at three levels: the kit in a running engine, the parser that turns JSON text
 * into tables, and the tables shipped with the game. Engine tests go through the static
 * Localization calls and look at the text returned and the warnings logged. Parser tests feed in
 * one broken table at a time and compare the whole error message. The shipped-table tests load the
 * real file and look for missing phrases, text left in English and the wrong script.
 */
#include "platform/services/LocalizationKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "EngineFixture.h"
#include "platform/core/ContentDirectory.h"
#include "platform/services/Localization.h"

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The game's language names, in the order of its language screen.
const std::vector<std::string> kLanguages = {"Spanish", "French",   "Chinese",    "Russian",
                                             "Hindi",   "Japanese", "Portuguese", "Arabic",
                                             "Korean",  "German",   "English"};

// Every phrase name the game asks the kit for.
const std::vector<std::string> kGamePhrases = {
    "Play",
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
    "Maximum Reward",
    "Loading",
    "Take head shots to earn maximum coins...",
    "Buy high specs weapons to save yourself...",
    "Use special glasses to see hidden enemies...",
};

class LocalizationKitTest : public EngineFixture {
protected:
    LocalizationKit& kit() { return engine().Module<LocalizationKit>(); }
};

TEST_F(LocalizationKitTest, StartsInEnglishAndSwitchesToGerman) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::Translate("Yes"), "Yes");
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Localization::Translate("Yes"), "Ja");
    EXPECT_EQ(Localization::Translate("Loading"), "Wird geladen");
    EXPECT_TRUE(kit().Loaded());
}

TEST_F(LocalizationKitTest, UnknownLanguageKeepsTheCurrentOneWithAWarning) {
    Localization::SetCurrentLanguage("German");
    // The lowercase german shows that language names are case-sensitive; the empty name is refused
    // like an unknown one.
    for (const char* unknown : {"Klingon", "german", ""}) {
        Localization::SetCurrentLanguage(unknown);
        EXPECT_EQ(Localization::CurrentLanguage(), "German") << unknown;
    }
    EXPECT_EQ(Localization::Translate("No"), "Nein");
    EXPECT_TRUE(LogContains("unknown language \"Klingon\", keeping German"));
    // Unlike missing phrases, a refused language warns on each attempt.
    EXPECT_EQ(CountLog("unknown language"), 3);
}

TEST_F(LocalizationKitTest, MissingPhraseReturnsItsNameAndWarnsOncePerLanguage) {
    EXPECT_EQ(Localization::Translate("Mission Complete"), "Mission Complete");
    EXPECT_EQ(Localization::Translate("Mission Complete"), "Mission Complete");
    EXPECT_EQ(CountLog("no \"Mission Complete\" in English"), 1);

    Localization::SetCurrentLanguage("French");
    EXPECT_EQ(Localization::Translate("Mission Complete"), "Mission Complete");
    EXPECT_EQ(Localization::Translate("Mission Complete"), "Mission Complete");
    // One warning from English and one from French: a repeat is silent within a language, but a
    // new language warns again.
    EXPECT_EQ(CountLog("no \"Mission Complete\""), 2);
    // Counts every line with the kit's prefix, which shows that switching languages and
    // translating logged nothing else.
    EXPECT_EQ(CountLog("Localization:"), 2);
}

TEST_F(LocalizationKitTest, DamagedTablesAreOneErrorAndThePhraseNamesShow) {
    ExpectError("bad.json:3:");
    Localization::SetCurrentLanguage("German");
    EXPECT_FALSE(kit().LoadText(
        "{\"languages\": [\n  {\"name\": \"German\", \"phrases\": {\"Yes\": \"Ja\"}},\n]}",
        "bad.json"));
    EXPECT_FALSE(kit().Loaded());
    EXPECT_EQ(CountLog("bad.json:3:1: "), 1);
    // German had Ja for this phrase before the failed load. Getting the name back shows that the
    // old tables are dropped, not kept as a fallback.
    EXPECT_EQ(Localization::Translate("Yes"), "Yes");
    // The load error already covers every phrase: no warning per phrase on top of it.
    EXPECT_EQ(CountLog("Localization:"), 1);
    // The chosen language survives a failed load.
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
}

TEST_F(LocalizationKitTest, ReloadedTablesReplaceTheOldOnes) {
    Localization::SetCurrentLanguage("German");
    ASSERT_TRUE(kit().LoadText(
        R"({"languages": [{"name": "German", "phrases": {"Yes": "Jawohl"}}]})", "small.json"));
    EXPECT_EQ(Localization::Translate("Yes"), "Jawohl");
    // The new German table has no entry for No, so its name is returned; the earlier tables are
    // not searched.
    EXPECT_EQ(Localization::Translate("No"), "No");
    Localization::SetCurrentLanguage("French");
    // French is not in the new tables, so the switch is refused like that to any unknown language.
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
}

// Points the content directory at a scratch folder for one test.
class ContentOverride {
public:
    // The environment belongs to the whole process, so keep the object alive for as long as the
    // test needs the scratch folder.
    explicit ContentOverride(const std::filesystem::path& dir) {
        setenv("SNIPER_CONTENT_DIR", dir.c_str(), 1);
    }
    // Removes the variable, and does not bring back an earlier value, so overrides must not be
    // nested.
    ~ContentOverride() { unsetenv("SNIPER_CONTENT_DIR"); }
};

TEST_F(LocalizationKitTest, ContentDirectoryFollowsTheEnvironment) {
    // Holds only while the variable is unset: the fallback is the data folder of the source tree.
    EXPECT_EQ(ContentDirectory(), std::filesystem::path(SNIPER_SOURCE_DIR) / "data");
    ContentOverride content(dataDir());
    // The variable was set after the first call, so this also shows that the path is looked up
    // again on each call.
    EXPECT_EQ(ContentDirectory(), dataDir());
}

TEST_F(LocalizationKitTest, MalformedFileAtStartIsLoggedWithItsPosition) {
    const auto path = dataDir() / "localization.json";
    std::ofstream(path) << "{\n  \"languages\": [\n    {\"name\": \"German\" \"phrases\": {}}\n";
    // Must come before the first Localization call, so that the tables are looked for in the
    // scratch folder.
    ContentOverride content(dataDir());
    ExpectError(path.string() + ":3:");
    EXPECT_EQ(Localization::Translate("Play"), "Play");
    // An assertion, because the next line takes element 0 of the matching log lines and needs one
    // to exist.
    ASSERT_EQ(CountLog(path.string() + ":3:"), 1);
    EXPECT_THAT(LogLinesWith(path.string())[0], StartsWith("Localization: " + path.string()));
}

TEST_F(LocalizationKitTest, MissingFileAtStartNamesThePath) {
    // The scratch folder holds no localization.json, so loading fails on opening the file, not on
    // parsing it.
    ContentOverride content(dataDir());
    ExpectError("No such file or directory");
    EXPECT_EQ(Localization::Translate("Play"), "Play");
    EXPECT_TRUE(LogContains((dataDir() / "localization.json").string() + ": cannot open"));
}

// One broken table and the exact message it must give. The label becomes part of the test name, so
// it has to be unique and made of letters, digits or underscores.
struct SchemaCase {
    const char* label;
    const char* text;
    const char* message;
};

// Needs no engine, since Parse works on text alone; the second argument is just the file name used
// in messages.
class LocalizationSchemaTest : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(LocalizationSchemaTest, RejectsTheTablesNamingTheValue) {
    const auto result = LocalizationTables::Parse(GetParam().text, "loc.json");
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error(), GetParam().message);
}

// Messages give the place as a path with indices from 0, so /languages/1 is the second language.
// For duplicates the later entry is blamed: the second German, or the phrase under extraPhrases.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationSchemaTest,
    ::testing::Values(
        SchemaCase{"NoLanguageList", R"({"language": []})",
                   "loc.json: missing member \"languages\""},
        SchemaCase{"NameNotAString", R"({"languages": [{"name": 3, "phrases": {}}]})",
                   "loc.json: /languages/0/name: expected a string, found a number"},
        SchemaCase{"NoPhrases", R"({"languages": [{"name": "German"}]})",
                   "loc.json: /languages/0: missing member \"phrases\""},
        SchemaCase{"TranslationNotAString",
                   R"({"languages": [{"name": "German", "phrases": {"Yes": ["Ja"]}}]})",
                   "loc.json: /languages/0/phrases/Yes: expected a string, found an array"},
        SchemaCase{"EmptyTranslation",
                   R"({"languages": [{"name": "German", "phrases": {"Yes": ""}}]})",
                   "loc.json: /languages/0/phrases/Yes: empty text"},
        SchemaCase{"LanguageTwice",
                   R"({"languages": [{"name": "German", "phrases": {}},
                                     {"name": "German", "phrases": {}}]})",
                   "loc.json: /languages/1: language \"German\" given twice"},
        SchemaCase{"PhraseInBothSections",
                   R"({"languages": [{"name": "German", "phrases": {"Ok": "OK"},
                                      "extraPhrases": {"Ok": "Okay"}}]})",
                   "loc.json: /languages/0/extraPhrases/Ok: phrase given twice (in \"phrases\" "
                   "and \"extraPhrases\")"},
        SchemaCase{"IdenticalEntryWithoutReason",
                   R"({"languages": [{"name": "German", "phrases": {"Zoom": "Zoom"},
                                      "identicalToEnglish": [{"phrase": "Zoom"}]}]})",
                   "loc.json: /languages/0/identicalToEnglish/0: missing member \"reason\""}),
    [](const auto& info) { return std::string(info.param.label); });

// The shipped tables.
class ShippedTablesTest : public ::testing::Test {
protected:
    // A failed assertion here stops the test body from running, so the tests can use tables and
    // english without checking them again.
    void SetUp() override {
        auto result = LocalizationTables::Load(std::filesystem::path(SNIPER_SOURCE_DIR) / "data" /
                                               "localization.json");
        ASSERT_TRUE(result.Ok()) << result.Error();
        // Moved into the member before the lookup below, because english points into tables.
        // Assigning to tables later would leave that pointer dangling.
        tables = *std::move(result);
        english = tables.Find("English");
        ASSERT_NE(english, nullptr);
    }
    LocalizationTables tables;
    const LocalizedLanguage* english = nullptr;
};

TEST_F(ShippedTablesTest, HoldsTheElevenLanguagesInScreenOrder) {
    std::vector<std::string> names;
    for (const LocalizedLanguage& language : tables.Languages()) names.push_back(language.name);
    EXPECT_THAT(names, ElementsAreArray(kLanguages));
}

TEST_F(ShippedTablesTest, EveryGamePhraseExistsInEveryLanguage) {
    for (const LocalizedLanguage& language : tables.Languages())
        for (const std::string& phrase : kGamePhrases)
            EXPECT_NE(language.Find(phrase), nullptr) << language.name << ": " << phrase;
}

// Compares whole phrase lists, so a phrase that exists in a translation but not in English fails
// as much as a missing one.
TEST_F(ShippedTablesTest, EveryLanguageHasExactlyTheEnglishPhrases) {
    std::vector<std::string> englishPhrases;
    for (const auto& [phrase, text] : english->phrases) englishPhrases.push_back(phrase);
    for (const LocalizedLanguage& language : tables.Languages()) {
        std::vector<std::string> phrases;
        for (const auto& [phrase, text] : language.phrases) phrases.push_back(phrase);
        EXPECT_THAT(phrases, ElementsAreArray(englishPhrases)) << language.name;
    }
}

TEST_F(ShippedTablesTest, TheLoadingWordAndTipsAreTheirOwnNamesInEnglish) {
    for (const std::string& phrase : kGamePhrases) {
        // Picks the word Loading and the tips, recognised by their closing three dots. Their
        // phrase name is itself the English text, so the two must match to the letter.
        if (phrase != "Loading" && !phrase.ends_with("...")) continue;
        // Stops the test before the next line would dereference a null pointer.
        ASSERT_NE(english->Find(phrase), nullptr) << phrase;
        EXPECT_EQ(*english->Find(phrase), phrase);
    }
}

// Works in both directions: text equal to the English must be listed with a reason, and a listed
// phrase must really be equal. A listing left behind after a phrase is translated therefore fails
// too.
TEST_F(ShippedTablesTest, TranslationsDifferFromEnglishUnlessListedWithAReason) {
    for (const LocalizedLanguage& language : tables.Languages()) {
        // Comparing addresses works because english points to an element of this same list.
        if (&language == english) continue;
        for (const auto& [phrase, text] : language.phrases) {
            const std::string* englishText = english->Find(phrase);
            if (!englishText) continue;  // caught by the phrase-set test
            const bool listed = language.identicalToEnglish.contains(phrase);
            if (text == *englishText) {
                EXPECT_TRUE(listed) << language.name << " \"" << phrase << "\" is still English";
            } else {
                EXPECT_FALSE(listed)
                    << language.name << " lists \"" << phrase << "\" but translates it";
            }
        }
        // The loop above visits existing phrases, so a listed name that matches none, such as a
        // misspelt one, would go unnoticed without this check.
        for (const auto& [phrase, reason] : language.identicalToEnglish)
            EXPECT_NE(language.Find(phrase), nullptr)
                << language.name << " lists the unknown phrase \"" << phrase << "\"";
    }
}

// Decodes well-formed UTF-8 (the loader guarantees it).
std::vector<char32_t> CodePoints(const std::string& text) {
    // Reads one character per round. Input has to be well formed, because the continuation bytes
    // are read without a bounds check.
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // otherwise four.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9, 0xC3 & 0x1F is 3, and adding the low six bits of A9 gives (3
        // << 6) | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

TEST_F(ShippedTablesTest, TranslationsAreWrittenInTheLanguagesScript) {
    // Ranges include both ends. Languages written in Latin letters are left out, since their
    // script would not tell them from English.
    struct Script {
        const char* language;
        std::vector<std::pair<char32_t, char32_t>> ranges;
    };
    const Script scripts[] = {
        {"Hindi", {{0x0900, 0x097F}}},                       // Devanagari
        {"Arabic", {{0x0600, 0x06FF}}},                      // Arabic
        {"Russian", {{0x0400, 0x04FF}}},                     // Cyrillic
        {"Korean", {{0xAC00, 0xD7A3}}},                      // Hangul syllables
        {"Japanese", {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}}},  // kana, kanji
        {"Chinese", {{0x4E00, 0x9FFF}}},                     // CJK ideographs
    };
    for (const Script& script : scripts) {
        const LocalizedLanguage* language = tables.Find(script.language);
        ASSERT_NE(language, nullptr) << script.language;
        for (const auto& [phrase, text] : language->phrases) {
            // A phrase listed as identical keeps its English text, so it cannot be expected to use
            // the script.
            if (language->identicalToEnglish.contains(phrase)) continue;
            const auto points = CodePoints(text);
            // One character in range is enough, so digits, punctuation and Latin abbreviations may
            // stand beside the translated words.
            const bool inScript = std::any_of(points.begin(), points.end(), [&](char32_t cp) {
                for (const auto& [low, high] : script.ranges)
                    if (cp >= low && cp <= high) return true;
                return false;
            });
            EXPECT_TRUE(inScript) << script.language << " \"" << phrase << "\": " << text;
        }
    }
}

TEST_F(ShippedTablesTest, ChineseUsesSimplifiedCharacters) {
    // Traditional forms of characters the tables use: 開 遊 戲 選 項 購 買 傷 彈 藥 載 敵 獎 勵 關
    // 視 頻
    const std::u32string traditional = U"開遊戲選項購買傷彈藥載敵獎勵關視頻";
    // Both sides are whole code points, so one find call tests one character. The list covers just
    // the characters named above; extend it when the Chinese text starts to use others that have a
    // traditional form.
    for (const auto& [phrase, text] : tables.Find("Chinese")->phrases)
        for (char32_t cp : CodePoints(text))
            EXPECT_EQ(traditional.find(cp), std::u32string::npos) << phrase << ": " << text;
}

}  // namespace
