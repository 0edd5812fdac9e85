#pragma once
// WorldView: the 3D view as a place. Each frame: with shadows on, the depth of everything
// that casts a shadow from the sun, over the ground the view shows (ShadowFit; drawn again
// only when that square or a caster moved); the player's rifle first, in a front slice of
// the depth range, so the world behind it is not shaded; the world's instances lit by the
// sun (shadowed), the sky's fill and the scene's ambient light, textured, and faded into
// the haze with distance, the ground last; the sky (a gradient from the scene's sky colour
// to its haze, the sun, drifting clouds) where nothing covers it; then what is see-through
// and the see-through view's silhouettes (over the world, under the rifle).
//
// Every (pass, mesh) pair is one instanced draw, so a mission draws in a few dozen calls
// whatever the number of people and props.
#include <array>
#include <string>
#include <vector>

#include "render/DrawList.h"
#include "render/ShaderProgram.h"
#include "render/WorldMeshes.h"
#include "render/WorldScene.h"
#include "render/WorldTextures.h"

class Camera;

struct WorldStats {
    int drawCalls = 0;
    long triangles = 0;
    bool rifle = false;
};

class WorldView {
public:
    static constexpr int kShadowSize = 1024;

    WorldView() = default;
    ~WorldView();
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    bool Create(std::string& error);
    // After every engine frame, drawn or not.
    void Observe() { scene.Observe(); }
    void Reset() { scene.Reset(); }
    // Draws into the bound framebuffer; the rifle only when `rifle` (not zoomed, main view).
    WorldStats Draw(const Camera* view, int width, int height, bool shadows, bool rifle);
    const WorldScene& Scene() const { return scene; }

private:
    struct Batch {
        WorldPass pass;
        WorldMesh mesh;
        size_t first, count;
        bool rifle;
    };
    // The world program's variants: bits of what a pass needs.
    static constexpr int kShadows = 1, kDissolve = 2, kSoft = 4, kVariants = 8;
    // The frame's uniforms of every world variant.
    struct WorldLighting {
        Matrix4x4 viewProj, lightViewProj;
        Vector3 lightDir, eye;
        Color lightColor, ambient, skyFill, bounce, fog;
        float fogDensity = 0;
        float shadowBias = 0;  // of the map's depth, 0 .. 1
    };
    void UseWorld(int variant);
    void Upload();
    static bool CastsShadow(const Batch& batch);
    // Everything the shadow map is drawn from: the light's matrix and the casters' places.
    std::vector<float> ShadowInputs(const Matrix4x4& lightViewProj) const;
    void DrawShadows(const Matrix4x4& lightViewProj, WorldStats& stats);
    void DrawSky(const Matrix4x4& viewProj, Vector3 eye, WorldStats& stats);
    void DrawPass(WorldPass pass, bool rifle, WorldStats& stats);

    std::array<ShaderProgram, kVariants> worlds;
    ShaderProgram depth, sky;
    WorldLighting lighting;
    WorldMeshes meshes;
    WorldTextures textures;
    WorldScene scene;
    DrawList list, rifleList;
    std::vector<WorldInstance> instances;
    std::vector<Batch> batches;
    GLuint instanceBuffer = 0, emptyVao = 0;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    std::vector<float> shadowInputs;  // of the map as last drawn
    size_t bufferCapacity = 0;
};
