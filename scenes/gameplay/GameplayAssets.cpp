/*
 * Caches materials and clips in function-local static maps: the first request for a name creates
 * the asset, and later ones ignore their colour or length.
 */
#include "scenes/gameplay/GameplayAssets.h"

#include <map>

MaterialRef GameplayAssets::MaterialNamed(const std::string& name, Color color) {
    static std::map<std::string, MaterialRef, std::less<>> materials;
    MaterialRef& material = materials[name];
    if (!material) material = Material::Create(name, color);
    return material;
}

AudioClipRef GameplayAssets::Clip(const std::string& name, float seconds) {
    static std::map<std::string, AudioClipRef, std::less<>> clips;
    AudioClipRef& clip = clips[name];
    if (!clip) clip = AudioClip::Create(name, seconds);
    return clip;
}
