/*
 * Holds a single set of values for the active scene, which the static accessors reach through
 * Current(). That call resets the set to defaults when the active scene is not the owner, so going
 * back to an earlier scene does not restore what it had set.
 */
#include "platform/media/RenderSettings.h"

#include "platform/core/Engine.h"

RenderSettingsModule::Values& RenderSettingsModule::Current() {
    const Scene* active = &engine.ActiveScene();
    if (owner != active) {
        values = Values{};
        owner = active;
    }
    return values;
}

// Drops the old values even when nothing has called Current() since the scene changed; with no
// owner, the next call starts from defaults.
void RenderSettingsModule::EndOfFrame() {
    if (owner && owner != &engine.ActiveScene()) {
        values = Values{};
        owner = nullptr;
    }
}

namespace {
RenderSettingsModule::Values& Settings() {
    return Engine::Current().Module<RenderSettingsModule>().Current();
}
}  // namespace

MaterialRef RenderSettings::skybox() {
    return Settings().skybox;
}
void RenderSettings::SetSkybox(MaterialRef material) {
    Settings().skybox = std::move(material);
}
Color RenderSettings::ambientLight() {
    return Settings().ambientLight;
}
void RenderSettings::SetAmbientLight(Color color) {
    Settings().ambientLight = color;
}
bool RenderSettings::fog() {
    return Settings().fog;
}
void RenderSettings::SetFog(bool on) {
    Settings().fog = on;
}
Color RenderSettings::fogColor() {
    return Settings().fogColor;
}
void RenderSettings::SetFogColor(Color color) {
    Settings().fogColor = color;
}
