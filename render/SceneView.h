#pragma once
// SceneView: the 3D view. Every enabled Renderer on an active object is drawn as its
// primitive shape with the object's world matrix, in its first material's colour
// (MaterialStyle), except a body the view camera is inside (the player's own), lit by
// the first enabled directional Light (none: ambient light only) and a fill from the sky,
// over the scene's sky colour (RenderSettings' skybox colour, else the view camera's
// background).
//
// Materials, by what they show:
//  - the "_SliceAmount" value (dead bodies dissolving): that fraction of the surface is
//    cut away in a fixed noise pattern, with a glowing edge;
//  - a name containing "outline" (the see-through view): drawn last, through walls, as a
//    flat half-transparent silhouette;
//  - a name containing "flash", "muzzle", "fire", "laser" or "glow": unlit, full colour;
//  - an alpha below 1: blended after the opaque surfaces.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "render/PrimitiveMeshes.h"
#include "render/ShaderProgram.h"

class Camera;
class Renderer;

class SceneView {
public:
    bool Create(std::string& error);
    // Clears to the sky and draws the scene through `view` (may be null); returns the
    // number of draw calls.
    int Draw(const Camera* view, int width, int height);

    enum class Pass { Opaque, Blended, Outline };
    struct Item {
        const Renderer* renderer;
        Pass pass;
        bool unlit;
    };
    // What the active scene has to draw through `view` (may be null), in pass order.
    static std::vector<Item> Collect(const Camera* view);
    static Color SkyColor(const Camera* view);

private:
    void SetLight(Color sky);

    ShaderProgram program;
    PrimitiveMeshes meshes;
};
