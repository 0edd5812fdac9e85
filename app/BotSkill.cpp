#include "app/BotSkill.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace {
// Each kind of draw has a stream of its own, indexed by the kill or the shot.
constexpr uint64_t kHeadStream = 1, kTurnStream = 2, kSizeStream = 3;
}  // namespace

BotSkill::BotSkill(SkillProfile p, uint64_t s, float frame)
    : profile(std::move(p)), seed(s), frameSeconds(frame > 0 ? frame : 0.02f) {}

float BotSkill::TurnLimitPerFrame() const {
    return profile.turnSpeed * frameSeconds;
}

void BotSkill::Target(const GameObject* root, int frame) {
    if (root == current) return;
    current = root;
    if (std::find(recent.begin(), recent.end(), root) != recent.end()) return;
    recent[nextRecent] = root;
    nextRecent = (nextRecent + 1) % recent.size();
    since = frame;
}

bool BotSkill::Reacting(int frame) const {
    return (frame - since) * frameSeconds < profile.reactionTime;
}

bool BotSkill::WantsHead(int kills) const {
    return Draw(kHeadStream, static_cast<uint64_t>(kills)) < profile.headShotRate;
}

Vector3 BotSkill::AimPoint(const Transform& view, Vector3 point, float fieldOfView,
                           int frame) const {
    const Vector3 toPoint = point - view.position();
    const float distance = toPoint.magnitude();
    const float onTarget = (frame - since) * frameSeconds;
    const float degrees = profile.ErrorDegrees(distance, fieldOfView, onTarget);
    if (degrees <= 0 || distance < 1e-3f) return point;
    // A hand's error scatters round the point like a two-dimensional bell curve (its
    // size Rayleigh-distributed with `degrees` as the mean), across the line of sight.
    const auto shot = static_cast<uint64_t>(shots);
    const double turn = Draw(kTurnStream, shot) * 2 * Mathf::PI;
    const double size = degrees * 0.7979 * std::sqrt(-2 * std::log(1 - Draw(kSizeStream, shot)));
    const Vector3 across = view.right() * static_cast<float>(std::cos(turn)) +
                           view.up() * static_cast<float>(std::sin(turn));
    return point + across * (distance * static_cast<float>(std::tan(size * Mathf::Deg2Rad)));
}

bool BotSkill::FiresAtCover(int frame) {
    if ((frame - since) * frameSeconds < profile.patience) return false;
    // One round each time the patience runs out again, not a volley.
    if ((frame - lastCoverShot) * frameSeconds < profile.patience) return false;
    lastCoverShot = frame;
    return true;
}

// splitmix64 of the seed, the stream and the index, as a number in [0, 1).
double BotSkill::Draw(uint64_t stream, uint64_t index) const {
    uint64_t z = seed + 0x9e3779b97f4a7c15ull * (index + 1) + (stream << 48);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}
