#pragma once
// SoundBank: the game's sounds made at start, with no asset files. A clip is known by its
// name only, so the name picks the kind of sound (words in it, any case):
//   music: "music", "bg", "theme", "menu", "ambient", "attack" or any looping clip - an
//          eight-second chord loop;
//   shot:  "shot", "fire", "gun", "rifle", "sniper", "shoot" - a noise crack with a thump;
//   explosion: "rocket", "explo", "blast", "grenade", "missile" - a long rumble;
//   click: "click", "button", "tap", "press" - a short tick;
//   win:   "complete", "victory", "success", "reward", "unlock" - a rising sting;
//   fail:  "fail", "lose", "over", "death", "dead", "die" - a falling sting;
//   head shot: "head" - a bright bell;   reload: "reload", "clip", "ready" - two clacks;
//   coin:  "coin", "count", "cash" - a blip;   hurt: "pain", "hurt", "hit", "gasp" - a thud;
//   anything else: a short tone whose pitch comes from the name.
// The same name always gives the same samples.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class SoundKind {
    Music,
    Shot,
    Explosion,
    Click,
    Win,
    Fail,
    HeadShot,
    Reload,
    Coin,
    Hurt,
    Tone
};

class SoundBank {
public:
    static constexpr int kSampleRate = 44100;

    static SoundKind KindOf(std::string_view clipName, bool loop);
    // Mono samples in -1..1.
    static std::vector<float> Synthesize(SoundKind kind, std::string_view clipName);

    // The samples of a clip, made on first use and kept.
    std::shared_ptr<const std::vector<float>> Get(const std::string& clipName, bool loop);

private:
    std::unordered_map<std::string, std::shared_ptr<const std::vector<float>>> made;
};
