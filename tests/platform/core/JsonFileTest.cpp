/*
 * Checks how JSON text becomes a document or an error message, and how typed reads on a document
 * report their place. Text goes through JsonFile::Parse directly, or through JsonFile::Load from a
 * temporary directory, and comes back as a JsonResult that holds a document or an error. The node
 * tests then walk from Root() through members and elements, where a failed read yields an error
 * naming the source and the JSON pointer. Many checks compare whole messages, so a change of
 * wording in the reader has to be made here too.
 */
#include "platform/core/JsonFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

struct ParseErrorCase {
    const char* label;
    std::string text;
    const char* location;  // "line:col" of the offending character (a token's last one)
    const char* reason;    // part of what follows the location
};

// The suite runs its one test body once per ParseErrorCase; the label becomes the test's name, so
// labels must be unique and made of letters, digits or underscores.
class JsonParseErrorTest : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(JsonParseErrorTest, NamesFileLineColumnAndProblem) {
    const ParseErrorCase& c = GetParam();
    const JsonResult result = JsonFile::Parse(c.text, "data/input.json");
    // Stops here on an unexpected success, since the checks below read the error text.
    ASSERT_FALSE(result.Ok());
    EXPECT_TRUE(result.Document().is_null());
    // The trailing ": " pins the end of the column, so an expected 1:1 can't match a reported
    // 1:12.
    EXPECT_THAT(result.Error(), StartsWith(std::string("data/input.json:") + c.location + ": "));
    EXPECT_THAT(result.Error(), HasSubstr(c.reason));
    // The parser library's own exception prefix must not leak into the message.
    EXPECT_THAT(result.Error(), Not(HasSubstr("json.exception")));
    // Messages go to logs and transcripts, so they must be valid UTF-8 whatever the input held.
    EXPECT_NO_THROW((void)nlohmann::json(result.Error()).dump());
}

// Columns are 1-based and point at the last character of the offending token: in
// MissingCommaOnLaterLine the token "b" with its quotes spans columns 3 to 5, hence 3:5. Truncated
// has 11 characters, so the end of input is column 12. The four Cyrillic letters take 8 bytes but
// count as 4 columns, which puts the brace at 12. In NestedTooDeep the object is level 1 and 255
// brackets reach level 256; the 256th bracket, after 5 leading characters, is at column 261.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonParseErrorTest,
    ::testing::Values(
        ParseErrorCase{"TrailingCommaInObject", "{\n  \"a\": 1,\n}", "3:1",
                       "expected string literal"},
        ParseErrorCase{"TrailingCommaInArray", "[1, 2,]", "1:7", "unexpected ']'"},
        ParseErrorCase{"Truncated", "{\"a\": [1, 2", "1:12", "unexpected end of input"},
        ParseErrorCase{"MissingCommaOnLaterLine", "{\n  \"a\": 1\n  \"b\": 2\n}", "3:5",
                       "expected '}'"},
        ParseErrorCase{"EmptyFile", "", "1:1", "empty file"},
        ParseErrorCase{"OnlyWhitespace", "\n\n  ", "3:3", "empty file"},
        ParseErrorCase{"IllFormedUtf8InString", "{\"name\": \"caf\xE9\"}", "1:14",
                       "ill-formed UTF-8"},
        ParseErrorCase{"StrayByteOutsideStrings", "[1, \xFF]", "1:5", "invalid literal"},
        ParseErrorCase{"ColumnCountsCharactersNotBytes",
                       "{\"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\": 1,}", "1:12", "unexpected '}'"},
        ParseErrorCase{"NumberOverflow", "[\n  1e999]", "2:7", "number overflow"},
        ParseErrorCase{"TextAfterTheDocument", "{} x", "1:4", "expected end of input"},
        ParseErrorCase{"NestedTooDeep", "{\"a\":" + std::string(300, '['), "1:261",
                       "nested deeper than 256 levels"},
        ParseErrorCase{"EarlierErrorBeatsTheDepthLimit", "[1,," + std::string(300, '['), "1:4",
                       "unexpected ','"}),
    [](const auto& info) { return std::string(info.param.label); });

// 256 nested arrays are the deepest input that must parse; one level more is the error in the
// NestedTooDeep case.
TEST(JsonFileTest, NestingUpToTheLimitParses) {
    const JsonResult result =
        JsonFile::Parse(std::string(256, '[') + std::string(256, ']'), "deep.json");
    EXPECT_TRUE(result.Ok()) << result.Error();
}

TEST(JsonFileTest, IllFormedBytesAreEscapedInTheMessage) {
    const JsonResult result = JsonFile::Parse("{\"name\": \"caf\xE9\"}", "x.json");
    // The message holds the four characters backslash, x, E, 9 in place of the raw byte, which is
    // what keeps it valid UTF-8.
    EXPECT_THAT(result.Error(), HasSubstr("\\xE9"));
    EXPECT_EQ(result.Error().find('\xE9'), std::string::npos);
}

TEST(JsonFileTest, ParsesWellFormedTextIncludingUtf8AndByteOrderMark) {
    const JsonResult result =
        JsonFile::Parse("\xEF\xBB\xBF{\"yes\": \"\xE6\x98\xAF\", \"n\": [1, 2]}", "x.json");
    // Must be an ASSERT: a failed result carries a null document, and the lookup below needs an
    // object.
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(result.Document()["yes"], "\xE6\x98\xAF");
    EXPECT_EQ(result.Name(), "x.json");
}

class JsonFileOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and
        // it holds the real directory name only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "json-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const char* name, const std::string& text) {
        // Binary mode keeps the line breaks as given, on which the expected line and column rest.
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    std::filesystem::path dir;
};

TEST_F(JsonFileOnDiskTest, MissingFileNamesThePathAndTheSystemReason) {
    const auto path = dir / "absent.json";
    const JsonResult result = JsonFile::Load(path);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error(), path.string() + ": cannot open: No such file or directory");
}

// The message must carry the system's reason whether it is the open or the first read that fails.
TEST_F(JsonFileOnDiskTest, DirectoryInsteadOfAFileIsAReadError) {
    const JsonResult result = JsonFile::Load(dir);
    ASSERT_FALSE(result.Ok());
    EXPECT_THAT(result.Error(), StartsWith(dir.string() + ": "));
    EXPECT_THAT(result.Error(), HasSubstr("Is a directory"));
}

TEST_F(JsonFileOnDiskTest, LoadedFileIsParsedAndNamedByItsPath) {
    const auto good = Write("good.json", "{\"keys\": [\"Fire1\"]}");
    const JsonResult loaded = JsonFile::Load(good);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(loaded.Document()["keys"][0], "Fire1");

    const auto bad = Write("bad.json", "{\n  \"keys\": [\"Fire1\" \"Fire2\"]\n}");
    const JsonResult failed = JsonFile::Load(bad);
    EXPECT_THAT(failed.Error(), StartsWith(bad.string() + ":2:26: "));
}

// Gives each test a freshly parsed document. The key "a/b~c" contains both characters that a JSON
// pointer must escape: "~" becomes "~0" and "/" becomes "~1", so its pointer is "/a~1b~0c".
class JsonNodeTest : public ::testing::Test {
protected:
    JsonResult doc = JsonFile::Parse(R"({
        "languages": [{"name": "English"}, {"name": 3}],
        "a/b~c": {"n": 1.5, "count": -7, "big": 3000000000, "flag": true}
    })",
                                     "data/localization.json");
    // Dereferences the lookup without a check, so the document must have parsed and must keep this
    // member.
    JsonNode Languages() const { return *doc.Root().Member("languages"); }
    JsonNode Odd() const { return *doc.Root().Member("a/b~c"); }
};

TEST_F(JsonNodeTest, ReadsTypedValuesAtTheirPointers) {
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    auto languages = Languages().Elements();
    ASSERT_TRUE(languages.Ok());
    ASSERT_EQ(languages->size(), 2u);
    EXPECT_EQ(*(*languages)[0].StringAt("name"), "English");
    EXPECT_EQ((*languages)[1].Pointer(), "/languages/1");
    EXPECT_EQ(Odd().Pointer(), "/a~1b~0c");
    EXPECT_DOUBLE_EQ(*Odd().NumberAt("n"), 1.5);
    EXPECT_EQ(*Odd().IntAt("count"), -7);
    EXPECT_TRUE(*Odd().BoolAt("flag"));
    auto members = Odd().Members();
    ASSERT_TRUE(members.Ok());
    // The library keeps object members sorted by key, so "big" comes first although "n" is written
    // first.
    EXPECT_EQ(members->front().first, "big");
    EXPECT_EQ(members->front().second.Pointer(), "/a~1b~0c/big");
}

TEST_F(JsonNodeTest, WrongTypesAndMissingMembersNameThePointer) {
    const auto second = (*Languages().Elements())[1];
    const auto first = (*Languages().Elements())[0];
    // A wrong type is reported at the member's own pointer, a missing member at the object that
    // lacks it. At the root there is no pointer, and the message goes straight from the file name
    // to the problem. The value 3000000000 is an integer but exceeds 2147483647, so it gives a
    // range error and not a type error.
    const std::pair<std::string, std::string> cases[] = {
        {second.StringAt("name").Error(),
         "data/localization.json: /languages/1/name: expected a string, found a number"},
        {first.StringAt("title").Error(),
         "data/localization.json: /languages/0: missing member \"title\""},
        {doc.Root().StringAt("languages").Error(),
         "data/localization.json: /languages: expected a string, found an array"},
        {doc.Root().Elements().Error(),
         "data/localization.json: expected an array, found an object"},
        {first.Member("name")->Member("x").Error(),
         "data/localization.json: /languages/0/name: expected an object, found a string"},
        {Odd().IntAt("n").Error(),
         "data/localization.json: /a~1b~0c/n: expected an integer, found a number"},
        {Odd().IntAt("big").Error(), "data/localization.json: /a~1b~0c/big: integer out of range"},
        {Odd().BoolAt("n").Error(),
         "data/localization.json: /a~1b~0c/n: expected a boolean, found a number"},
        {Odd().NumberAt("flag").Error(),
         "data/localization.json: /a~1b~0c/flag: expected a number, found a boolean"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// A failed parse still has a root, which reads as null, so callers get an ordinary type error from
// it.
TEST_F(JsonNodeTest, AccessorsOnAFailedParseReportInsteadOfCrashing) {
    const JsonResult failed = JsonFile::Parse("{", "broken.json");
    EXPECT_EQ(failed.Root().StringAt("name").Error(),
              "broken.json: expected an object, found null");
}

}  // namespace
