/*
 * Picks the colour for a material: its own if it is tinted, otherwise the colour of the first
 * table word found in its name or texture name. The lookup is a plain substring search in table
 * order, so both the spelling and the place of an entry matter.
 */
#include "render/MaterialStyle.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/media/Material.h"

namespace {

// Words must be lower case, since the text they are looked up in is lowered first. They also match
// inside longer words.
struct Rule {
    const char* word;
    Color color;
};

// First match wins: the more particular words come first.
constexpr Rule kRules[] = {
    {"companion", {0.22f, 0.36f, 0.62f, 1}}, {"npc", {0.42f, 0.3f, 0.2f, 1}},
    {"walker", {0.5f, 0.22f, 0.2f, 1}},      {"uniform", {0.46f, 0.48f, 0.28f, 1}},
    {"player", {0.5f, 0.45f, 0.32f, 1}},     {"skin", {0.72f, 0.55f, 0.42f, 1}},
    {"red", {0.85f, 0.15f, 0.12f, 1}},       {"yellow", {0.95f, 0.8f, 0.15f, 1}},
    {"green", {0.2f, 0.7f, 0.3f, 1}},        {"blue", {0.2f, 0.4f, 0.8f, 1}},
    {"gold", {1, 0.78f, 0.2f, 1}},           {"coin", {1, 0.78f, 0.2f, 1}},
    {"gun", {0.17f, 0.18f, 0.2f, 1}},        {"rifle", {0.17f, 0.18f, 0.2f, 1}},
    {"launcher", {0.25f, 0.3f, 0.22f, 1}},   {"drone", {0.22f, 0.23f, 0.25f, 1}},
    {"rotor", {0.15f, 0.15f, 0.16f, 1}},     {"turret", {0.3f, 0.32f, 0.3f, 1}},
    {"mine", {0.22f, 0.24f, 0.2f, 1}},       {"barrel", {0.75f, 0.2f, 0.12f, 1}},
    {"wood", {0.55f, 0.38f, 0.2f, 1}},       {"plank", {0.55f, 0.38f, 0.2f, 1}},
    {"crate", {0.55f, 0.38f, 0.2f, 1}},      {"sign", {0.55f, 0.38f, 0.2f, 1}},
    {"hub", {0.45f, 0.45f, 0.47f, 1}},       {"blade", {0.86f, 0.84f, 0.8f, 1}},
    {"flag", {0.8f, 0.16f, 0.14f, 1}},       {"water", {0.2f, 0.42f, 0.58f, 1}},
    {"smoke", {0.55f, 0.55f, 0.55f, 1}},     {"gong", {0.8f, 0.6f, 0.2f, 1}},
    {"hazard", {0.9f, 0.5f, 0.1f, 1}},
};

}  // namespace

Color MaterialStyle::ColorOf(const Material* material) {
    if (!material) return Color::white();
    const Color own = material->color;
    // One channel below 1 is enough to count as tinted: {1, 1, 0.9} is returned as it is, without
    // a lookup.
    if (own.r < 1 || own.g < 1 || own.b < 1) return own;
    // The space stops a word from forming across the join. Table order decides, not which string
    // holds the word: the name "Crate" with the texture "green_wood" gives green.
    std::string lower = material->name + " " + material->mainTexture;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The table supplies only red, green and blue; alpha stays the material's, so a see-through
    // surface remains so.
    for (const Rule& rule : kRules)
        if (lower.find(rule.word) != std::string::npos)
            return {rule.color.r, rule.color.g, rule.color.b, own.a};
    return own;
}
