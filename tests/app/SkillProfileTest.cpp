/*
 * Checks the skill profiles from three sides: the shipped file and its ranking, the aim error
 * computed from one profile, and the errors for bad input. Parse works on text built here, while
 * Load and Find read files. Each returns a result that is tested for success before its value or
 * its Error() is used. The text cases all derive from one valid profile, so each bad one differs
 * from it in a single respect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/SkillProfile.h"

namespace {

using ::testing::HasSubstr;

// The malformed cases cut and replace exact pieces of this text, so a change to its spacing or
// values has to be repeated there.
constexpr const char* kGoodProfile =
    R"({"name": "p", "reactionTime": 0.5, "aimError": 1, "settleTime": 1, "turnSpeed": 90,
        "headShotRate": 0.5, "patience": 4, "takesRevive": true})";

// Takes the inside of the list, so two profiles joined by a comma fit as well as one.
std::string FileWith(const std::string& profiles) {
    return R"({"profiles": [)" + profiles + "]}";
}

}  // namespace

TEST(SkillProfileTest, TheShippedFileHasTheFourKindsOfPlayerInOrderOfSkill) {
    const auto profiles = SkillProfiles::Load(SkillProfiles::DefaultFile());
    ASSERT_TRUE(profiles) << profiles.Error();
    std::vector<std::string> names;
    for (const SkillProfile& p : *profiles) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"novice", "average", "expert", "perfect"}));
    // Stops before the last entry: with four profiles it compares average with novice and expert
    // with average. The perfect player is checked separately below.
    for (size_t i = 1; i + 1 < profiles->size(); ++i) {
        const SkillProfile &worse = (*profiles)[i - 1], &better = (*profiles)[i];
        SCOPED_TRACE(better.name);
        EXPECT_LT(better.reactionTime, worse.reactionTime);
        EXPECT_LT(better.aimError, worse.aimError);
        EXPECT_GT(better.turnSpeed, worse.turnSpeed);
        EXPECT_GT(better.headShotRate, worse.headShotRate);
    }
    const SkillProfile& perfect = profiles->back();
    // The arguments are distance, field of view and time on target; zero error at 500 m on first
    // sight means no error term is left.
    EXPECT_EQ(perfect.ErrorDegrees(500, 60, 0), 0) << "the bot as it plays without a profile";
    EXPECT_EQ(perfect.reactionTime, 0);
}

TEST(SkillProfileTest, AimErrorGrowsWithDistanceAndShrinksWithZoomAndTimeOnTarget) {
    const auto profiles = SkillProfiles::Parse(FileWith(kGoodProfile), "t.json");
    ASSERT_TRUE(profiles) << profiles.Error();
    const SkillProfile& p = profiles->front();
    // The starting point for the checks below, each of which changes one argument: distance, then
    // field of view, then time on target.
    const float base = p.ErrorDegrees(100, 60, 0);
    EXPECT_FLOAT_EQ(base, 1) << "aimError is the error at 100 m, unzoomed, on first sight";
    EXPECT_GT(p.ErrorDegrees(300, 60, 0), base);
    EXPECT_LT(p.ErrorDegrees(100, 15, 0), base);
    EXPECT_LT(p.ErrorDegrees(100, 60, 2), base);
    // The error still shrinks between 2 and 20 seconds, but the next check demands that even 1000
    // seconds leave some of it.
    EXPECT_LT(p.ErrorDegrees(100, 60, 20), p.ErrorDegrees(100, 60, 2));
    EXPECT_GT(p.ErrorDegrees(100, 60, 1000), 0) << "a hand never holds perfectly still";
}

TEST(SkillProfileTest, AMalformedFileNamesTheFileTheProfileAndTheMember) {
    const std::string good = kGoodProfile;
    // Replaces the first match of `from` in the good profile. The text must occur there: otherwise
    // find returns npos and replace throws std::out_of_range.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return FileWith(text);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string said;
    };
    // The missing member is cut out together with its leading comma, so the text stays valid JSON
    // and only the member check can fail. The misspelt key leaves "patience" missing too, yet the
    // error has to name the unknown member, which points at the typing mistake.
    const Case cases[] = {
        {"not json", "{\"profiles\": [", "t.json"},
        {"no list", "{\"players\": []}", "expected {\"profiles\": [...]}"},
        {"missing member", with(", \"patience\": 4", ""), "missing member \"patience\""},
        {"unknown member", with("\"patience\"", "\"patiance\""), "unknown member \"patiance\""},
        {"text for a number", with("\"aimError\": 1", "\"aimError\": \"1\""), "expected a number"},
        {"out of range", with("\"headShotRate\": 0.5", "\"headShotRate\": 2"),
         "must be between 0 and 1"},
        {"flag not a flag", with("\"takesRevive\": true", "\"takesRevive\": 1"),
         "expected true or false"},
        {"twice", FileWith(good + "," + good), "the profile \"p\" is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto profiles = SkillProfiles::Parse(c.text, "t.json");
        ASSERT_FALSE(profiles);
        EXPECT_THAT(profiles.Error(), HasSubstr(c.said));
        // The name handed to Parse is only a label here, no such file is read, and each error must
        // carry it.
        EXPECT_THAT(profiles.Error(), HasSubstr("t.json"));
    }
}

TEST(SkillProfileTest, FindNamesAnUnknownProfileWithTheKnownOnesAndAMissingFile) {
    const auto dir = std::filesystem::temp_directory_path() / "skill-profile-test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before Find
    // reads it.
    std::ofstream(dir / "profiles.json") << FileWith(kGoodProfile);
    const auto found = SkillProfiles::Find(dir / "profiles.json", "p");
    ASSERT_TRUE(found) << found.Error();
    EXPECT_EQ(found->turnSpeed, 90);
    // "pro" is a near miss of "p": a name has to match in full, and the error lists the names that
    // would have worked.
    const auto unknown = SkillProfiles::Find(dir / "profiles.json", "pro");
    ASSERT_FALSE(unknown);
    EXPECT_THAT(unknown.Error(), HasSubstr("no profile \"pro\""));
    EXPECT_THAT(unknown.Error(), HasSubstr("(it has: p)"));
    const auto missing = SkillProfiles::Find(dir / "none.json", "p");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.Error(), HasSubstr("none.json"));
    std::filesystem::remove_all(dir);
}
