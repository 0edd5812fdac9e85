/*
 * Turns a JSON document of player profiles into checked SkillProfile values, and computes how far
 * off a profile's aim is. Load and Parse differ only in where the JSON comes from: both pass the
 * parsed result to FromDocument, which runs a fresh ProfileReader on each array element. Reading
 * is all or nothing, so the first problem becomes the error and no partial list is returned. Find
 * builds on Load and picks one profile by name.
 */
#include "app/SkillProfile.h"

#include <cmath>
#include <initializer_list>

#include "platform/core/ContentDirectory.h"

namespace {

constexpr float kUnzoomedFieldOfView = 60;

// Reads one profile, strictly: every member present, each of its type and range.
class ProfileReader {
public:
    // Keeps a reference, not a copy: the node has to outlive the reader.
    explicit ProfileReader(const JsonNode& node) : node(node) {}

    // Stops at the first problem, whose message is then in problem(). Members are written to `out`
    // as they are read, so after a failure it may be half filled and must be discarded.
    bool Read(SkillProfile& out) {
        if (!node.IsObject()) return Fail(node, "expected an object");
        auto members = node.Members();
        // Unknown keys are checked before missing ones, so a misspelled member is reported by its
        // own spelling, not as the absence of the right one.
        for (const auto& [key, value] : *members)
            if (!Known(key)) return Fail(value, "unknown member \"" + key + "\"");
        auto name = node.StringAt("name");
        if (!name) return Fail(node, "missing or non-text member \"name\"");
        out.name = *name;
        return Number("reactionTime", 0, 10, out.reactionTime) &&
               Number("aimError", 0, 45, out.aimError) &&
               Number("settleTime", 0.01f, 60, out.settleTime) &&
               Number("turnSpeed", 0, 3600, out.turnSpeed) &&
               Number("headShotRate", 0, 1, out.headShotRate) &&
               Number("patience", 0, 100000, out.patience) && Flag("takesRevive", out.takesRevive);
    }
    const std::string& problem() const { return error; }

private:
    // Must list the same keys that Read asks for: a member added only there would be rejected here
    // as unknown.
    static bool Known(const std::string& key) {
        for (std::string_view k : {"name", "reactionTime", "aimError", "settleTime", "turnSpeed",
                                   "headShotRate", "patience", "takesRevive"})
            if (key == k) return true;
        return false;
    }
    // Both bounds are inclusive, and `out` changes only on success.
    bool Number(std::string_view key, float low, float high, float& out) {
        auto member = node.Member(key);
        if (!member) return Fail(node, "missing member \"" + std::string(key) + "\"");
        auto value = member->Number();
        // NaN compares false with both bounds and would slip through the range check below, so
        // non-finite values are refused first.
        if (!value || !std::isfinite(*value)) return Fail(*member, "expected a number");
        if (*value < low || *value > high)
            return Fail(*member, "must be between " + Text(low) + " and " + Text(high));
        out = static_cast<float>(*value);
        return true;
    }
    bool Flag(std::string_view key, bool& out) {
        auto member = node.Member(key);
        if (!member) return Fail(node, "missing member \"" + std::string(key) + "\"");
        auto value = member->Bool();
        if (!value) return Fail(*member, "expected true or false");
        out = *value;
        return true;
    }
    // Trims the six decimals of to_string: 0.01 goes from "0.010000" to "0.01", and 60 from
    // "60.000000" through "60." to "60". The point stops the trimming before it reaches the zeros
    // of a whole number.
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    bool Fail(const JsonNode& at, const std::string& what) {
        error = at.Describe(what);
        return false;
    }

    const JsonNode& node;
    std::string error;
};

// An empty array is valid and gives an empty list.
JsonExpected<std::vector<SkillProfile>> FromDocument(const JsonResult& parsed) {
    using Result = JsonExpected<std::vector<SkillProfile>>;
    if (!parsed) return Result::Failure(parsed.Error());
    const JsonNode& root = parsed.Root();
    auto list = root.Member("profiles");
    if (!root.IsObject() || !list)
        return Result::Failure(root.Describe("expected {\"profiles\": [...]}"));
    auto elements = list->Elements();
    if (!elements) return Result::Failure(list->Describe("expected an array"));
    std::vector<SkillProfile> profiles;
    for (const JsonNode& element : *elements) {
        SkillProfile profile;
        ProfileReader reader(element);
        if (!reader.Read(profile)) return Result::Failure(reader.problem());
        // Names must be unique, compared exactly, because Find returns the first match.
        for (const SkillProfile& other : profiles)
            if (other.name == profile.name)
                return Result::Failure(
                    element.Describe("the profile \"" + profile.name + "\" is given twice"));
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

}  // namespace

// The inputs are clamped so that a negative distance can't give the square root of a negative
// number and a negative time can't push the error above its starting value. With aimError 2, a
// target at 400 m seen through 30 degrees starts at 2 * 2 * 0.5 * 1 = 2 degrees; after settleTime
// seconds the last factor is about 0.53, leaving about 1.05.
float SkillProfile::ErrorDegrees(float distance, float fieldOfView, float onTarget) const {
    const float zoom = std::max(fieldOfView, 1.0f) / kUnzoomedFieldOfView;
    const float settling = 0.25f + 0.75f * std::exp(-std::max(onTarget, 0.0f) / settleTime);
    // Farther is harder, though less than in proportion: a steady hand is steady at range.
    return aimError * std::sqrt(std::max(distance, 0.0f) / 100) * zoom * settling;
}

std::filesystem::path SkillProfiles::DefaultFile() {
    return ContentDirectory() / "profiles.json";
}

JsonExpected<std::vector<SkillProfile>> SkillProfiles::Load(const std::filesystem::path& file) {
    return FromDocument(JsonFile::Load(file));
}

JsonExpected<std::vector<SkillProfile>> SkillProfiles::Parse(std::string_view text,
                                                             std::string_view nameForMessages) {
    return FromDocument(JsonFile::Parse(text, nameForMessages));
}

JsonExpected<SkillProfile> SkillProfiles::Find(const std::filesystem::path& file,
                                               std::string_view name) {
    // The whole file is validated first, so a mistake in another profile also fails the lookup.
    const auto profiles = Load(file);
    if (!profiles) return JsonExpected<SkillProfile>::Failure(profiles.Error());
    std::string known;
    for (const SkillProfile& profile : *profiles) {
        if (profile.name == name) return profile;
        known += (known.empty() ? "" : ", ") + profile.name;
    }
    return JsonExpected<SkillProfile>::Failure("no profile \"" + std::string(name) + "\" in " +
                                               file.string() + " (it has: " + known + ")");
}
