/*
 * Makes game sounds by arithmetic from a clip's name. Get looks the clip up in its cache; on a
 * miss KindOf turns the name into a kind and Synthesize mixes decaying tones and filtered noise
 * into a buffer of that kind's length. The noise seed and the pitch of plain tones come from a
 * hash of the name, so nothing depends on time or on the order of calls. Finished buffers are
 * shared and read-only.
 */
#include "desktop/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kTau = 6.2831853f;

// Matches anywhere inside the name, not whole words: "soldier" contains "die". The name must
// already be in lower case.
bool Has(const std::string& lower, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// FNV-1a, 32 bits wide; the multiplication is meant to wrap. Changing it changes the noise and
// tone pitch of existing clip names.
uint32_t Hash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// A repeatable noise source.
struct Noise {
    // Must never be 0: the shifts and xors in Next would then return 0 for ever.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1..1: 0 would give -1 and 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// A silent buffer for the Add functions to mix into; 8 seconds are 352800 samples.
std::vector<float> Samples(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * SoundBank::kSampleRate), 0.0f);
}

float T(size_t i) {
    return static_cast<float>(i) / SoundBank::kSampleRate;
}

// Adds a sine to what is already in the buffer, so layers mix. Anything past the end of the buffer
// is dropped. Time and phase count from the tone's own start, and decay is per second: at 12 the
// level falls to about 37% after 1/12 second.
void AddTone(std::vector<float>& out, float start, float length, float freq, float gain,
             float decay) {
    const size_t from = static_cast<size_t>(start * SoundBank::kSampleRate);
    const size_t count = static_cast<size_t>(length * SoundBank::kSampleRate);
    for (size_t i = 0; i < count && from + i < out.size(); ++i) {
        const float t = T(i);
        // Ramps up over the first 5 ms (0.005 * 200 = 1), so the tone does not begin with a click.
        const float attack = std::min(1.0f, t * 200);
        out[from + i] += gain * attack * std::exp(-t * decay) * std::sin(kTau * freq * t);
    }
}

// Mixes in noise with the same start, cut-off and decay rules as AddTone. The noise source is
// passed by reference and moves on, so two bursts in one sound get different samples.
void AddNoise(std::vector<float>& out, Noise& noise, float start, float length, float gain,
              float decay, float smoothing) {
    const size_t from = static_cast<size_t>(start * SoundBank::kSampleRate);
    const size_t count = static_cast<size_t>(length * SoundBank::kSampleRate);
    float low = 0;
    for (size_t i = 0; i < count && from + i < out.size(); ++i) {
        low += (noise.Next() - low) * smoothing;  // one-pole low-pass: lower is darker
        out[from + i] += gain * std::exp(-T(i) * decay) * low;
    }
}

std::vector<float> Music() {
    // Four bars of minor chords, two seconds each, with a soft pulse; loops seamlessly.
    auto out = Samples(8);
    const float chords[4][3] = {{220.0f, 261.6f, 329.6f},
                                {174.6f, 220.0f, 261.6f},
                                {196.0f, 246.9f, 293.7f},
                                {164.8f, 207.7f, 246.9f}};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        // At t = 5 the bar is 2 and inBar is 1. The min keeps the index inside the four chords.
        const int bar = std::min(3, static_cast<int>(t / 2));
        const float inBar = t - bar * 2.0f;
        // Jumps to 1.0 on each half second and sinks to about 0.62 before the next.
        const float pulse = 0.6f + 0.4f * std::exp(-std::fmod(inBar, 0.5f) * 6);
        // Fades over 25 ms at both ends of a bar. The level is near zero where the chord changes
        // and where the loop restarts, which hides the jump in phase.
        const float edge = std::min(1.0f, std::min(inBar, 2.0f - inBar) * 40);  // no clicks
        float v = 0;
        for (float f : chords[bar]) v += std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2 * f * t);
        // Three notes of at most 1.3 each, times 0.08, stay within 0.312, so this needs no clamp.
        out[i] = 0.08f * v * pulse * edge;
    }
    return out;
}

}  // namespace

// The first matching test wins, so the order of the lines is part of the rules: "headshot" is a
// HeadShot because "head" is tried before "shot", and "menu_click" is Music because "menu" comes
// before "click". The loop flag counts only when no word matches: a looping "wind" becomes Music,
// a looping "gunfire" stays a Shot.
SoundKind SoundBank::KindOf(std::string_view clipName, bool loop) {
    std::string n(clipName);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Has(n, {"music", "bg", "theme", "menu", "ambient", "attack"})) return SoundKind::Music;
    if (Has(n, {"rocket", "explo", "blast", "grenade", "missile"})) return SoundKind::Explosion;
    if (Has(n, {"head"})) return SoundKind::HeadShot;
    if (Has(n, {"reload", "clip", "ready"})) return SoundKind::Reload;
    if (Has(n, {"shot", "fire", "gun", "rifle", "sniper", "shoot"})) return SoundKind::Shot;
    if (Has(n, {"click", "button", "tap", "press"})) return SoundKind::Click;
    if (Has(n, {"complete", "victory", "success", "reward", "unlock"})) return SoundKind::Win;
    if (Has(n, {"fail", "lose", "over", "death", "dead", "die"})) return SoundKind::Fail;
    if (Has(n, {"coin", "count", "cash"})) return SoundKind::Coin;
    if (Has(n, {"pain", "hurt", "hit", "gasp"})) return SoundKind::Hurt;
    return loop ? SoundKind::Music : SoundKind::Tone;
}

std::vector<float> SoundBank::Synthesize(SoundKind kind, std::string_view clipName) {
    // Setting the lowest bit keeps the seed from being 0, which Noise cannot leave.
    Noise noise{Hash(clipName) | 1u};
    std::vector<float> out;
    switch (kind) {
        // Music returns early and ignores the name, so all music clips sound the same.
        case SoundKind::Music:
            return Music();
        case SoundKind::Shot:
            out = Samples(0.45f);
            AddNoise(out, noise, 0, 0.45f, 0.9f, 14, 0.6f);
            AddTone(out, 0, 0.3f, 70, 0.6f, 12);
            break;
        case SoundKind::Explosion:
            out = Samples(1.6f);
            AddNoise(out, noise, 0, 1.6f, 1.0f, 2.5f, 0.08f);
            AddTone(out, 0, 1.0f, 45, 0.5f, 3);
            break;
        case SoundKind::Click:
            out = Samples(0.06f);
            AddTone(out, 0, 0.06f, 1800, 0.4f, 80);
            AddNoise(out, noise, 0, 0.01f, 0.2f, 300, 0.9f);
            break;
        case SoundKind::Win:
            out = Samples(1.2f);
            // Each step multiplies the pitch by 1.26, about a major third: 523, 659, 831 and 1047
            // Hz, an octave in all. Notes start 0.15 s apart and overlap.
            for (int k = 0; k < 4; ++k)
                AddTone(out, k * 0.15f, 0.7f, 523.3f * std::pow(1.26f, k), 0.3f, 4);
            break;
        case SoundKind::Fail:
            out = Samples(1.3f);
            // Divides by 1.19 each time, about a minor third down: 392, 329, 277 and 233 Hz.
            for (int k = 0; k < 4; ++k)
                AddTone(out, k * 0.22f, 0.7f, 392.0f / std::pow(1.19f, k), 0.3f, 3);
            break;
        case SoundKind::HeadShot:
            out = Samples(0.9f);
            AddTone(out, 0, 0.9f, 1318.5f, 0.35f, 5);
            AddTone(out, 0, 0.9f, 1975.5f, 0.2f, 7);
            break;
        case SoundKind::Reload:
            out = Samples(0.5f);
            AddNoise(out, noise, 0, 0.05f, 0.6f, 60, 0.7f);
            AddNoise(out, noise, 0.3f, 0.05f, 0.7f, 60, 0.7f);
            AddTone(out, 0.3f, 0.1f, 900, 0.2f, 40);
            break;
        case SoundKind::Coin:
            out = Samples(0.25f);
            AddTone(out, 0, 0.08f, 987.8f, 0.3f, 20);
            AddTone(out, 0.07f, 0.18f, 1318.5f, 0.3f, 15);
            break;
        case SoundKind::Hurt:
            out = Samples(0.35f);
            AddTone(out, 0, 0.35f, 110, 0.5f, 10);
            AddNoise(out, noise, 0, 0.2f, 0.3f, 20, 0.2f);
            break;
        case SoundKind::Tone:
            out = Samples(0.3f);
            // Gives a whole number of hertz from 300 to 899, fixed by the name.
            AddTone(out, 0, 0.3f, 300.0f + static_cast<float>(Hash(clipName) % 600), 0.3f, 10);
            break;
    }
    // Layers can add up past full scale: Shot mixes gains of 0.9 and 0.6, so its sum could reach
    // 1.5.
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
    return out;
}

std::shared_ptr<const std::vector<float>> SoundBank::Get(const std::string& clipName, bool loop) {
    // The flag is part of the key because it can change the kind: "wind" is a Tone when played
    // once and Music when looped.
    const std::string key = clipName + (loop ? "#loop" : "");
    auto found = made.find(key);
    if (found != made.end()) return found->second;
    auto samples =
        std::make_shared<const std::vector<float>>(Synthesize(KindOf(clipName, loop), clipName));
    made.emplace(key, samples);
    return samples;
}
