#pragma once
// RenderSettings: the sky and ambient light of the active scene. Values set while a scene
// is active belong to it; when another scene becomes active they read as the defaults
// again, so a scene that sets no sky never shows the previous scene's.
#include "platform/core/EngineModule.h"
#include "platform/math/Color.h"
#include "platform/media/Material.h"

class Engine;
class Scene;

class RenderSettings {
public:
    // The sky material (name and colour); null: the camera's background colour.
    static MaterialRef skybox();
    static void SetSkybox(MaterialRef material);
    static Color ambientLight();
    static void SetAmbientLight(Color color);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color color);
};

// The engine's store behind RenderSettings.
class RenderSettingsModule : public EngineModule {
public:
    explicit RenderSettingsModule(Engine& engine) : engine(engine) {}

    struct Values {
        MaterialRef skybox;
        Color ambientLight{0.21f, 0.23f, 0.26f, 1};
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1};
    };
    // The active scene's values, for reading or changing.
    Values& Current();
    void EndOfFrame() override;

private:
    Engine& engine;
    Values values;
    // The scene the values belong to. It is only compared, never followed: checked at
    // every frame's end, while the previous scene is still allocated, so a new scene
    // cannot reuse its address unnoticed.
    const Scene* owner = nullptr;
};
