#pragma once
// SkillProfile: how a kind of player plays, for the bot to play like one (data/profiles.json):
//  - reactionTime: seconds on a new target before the first shot;
//  - aimError: degrees off at 100 m unzoomed; it grows with distance (with its square
//    root), shrinks with the
//    zoom (in proportion to the field of view) and with time on the target, toward a
//    quarter of it (settleTime is the time that takes to close by about two thirds);
//  - turnSpeed: degrees a second the view can turn (0: the bot's own limit);
//  - headShotRate: the share of targets it goes for the head of;
//  - patience: seconds it waits for a hidden soldier to peek before it fires at the cover;
//  - takesRevive: whether it takes the video offers (the revive among them).
// "perfect" is the bot as it plays without a profile.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/JsonFile.h"

struct SkillProfile {
    std::string name;
    float reactionTime = 0;
    float aimError = 0;
    float settleTime = 1;
    float turnSpeed = 0;
    float headShotRate = 1;
    float patience = 1000;
    bool takesRevive = false;

    // Degrees the aim is off for a target `distance` metres away, seen through a field of
    // view of `fieldOfView` degrees, after `onTarget` seconds on it.
    float ErrorDegrees(float distance, float fieldOfView, float onTarget) const;
};

class SkillProfiles {
public:
    // data/profiles.json under the content directory.
    static std::filesystem::path DefaultFile();
    // Every profile of the file; a malformed file or value is an error naming the file, the
    // profile and the member.
    static JsonExpected<std::vector<SkillProfile>> Load(const std::filesystem::path& file);
    static JsonExpected<std::vector<SkillProfile>> Parse(std::string_view text,
                                                         std::string_view nameForMessages);
    // The profile of that name in the file; an unknown name is an error listing the known.
    static JsonExpected<SkillProfile> Find(const std::filesystem::path& file,
                                           std::string_view name);
};
