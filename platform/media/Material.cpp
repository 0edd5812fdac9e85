/*
 * Stores named shader values and texture offsets in maps: setters overwrite an entry or add it,
 * and getters fall back to a default without inserting one.
 */
#include "platform/media/Material.h"

void Material::SetFloat(std::string_view property, float value) {
    auto found = floats.find(property);
    if (found != floats.end())
        found->second = value;
    else
        floats.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto found = floats.find(property);
    return found == floats.end() ? 0.0f : found->second;
}

// Tells a stored 0 from a value that was never set, which GetFloat returns alike.
bool Material::HasFloat(std::string_view property) const {
    return floats.find(property) != floats.end();
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    // Kept out of the map so that the public field and this accessor cannot disagree.
    if (property == "_MainTex") {
        mainTextureOffset = offset;
        return;
    }
    auto found = offsets.find(property);
    if (found != offsets.end())
        found->second = offset;
    else
        offsets.emplace(std::string(property), offset);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    if (property == "_MainTex") return mainTextureOffset;
    auto found = offsets.find(property);
    return found == offsets.end() ? Vector2{} : found->second;
}
