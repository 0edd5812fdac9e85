#pragma once
// UiBatch: every 2D quad of a frame (scope, canvases, ads, toast, dialog) goes into one
// vertex buffer and is drawn with one call over the atlas; a second call happens only
// when the atlas has to be emptied in the middle of a frame. Coordinates are drawable
// pixels with the origin bottom-left, as the engine's screen points.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "render/GlFunctions.h"
#include "render/ShaderProgram.h"
#include "render/UiAtlas.h"

class UiBatch {
public:
    bool Create(std::string& error);
    // Starts a frame on a drawable of that size.
    void Begin(int width, int height);
    // A quad over `rect` showing `region` (v0 at the top of the rect).
    void Quad(const Rect& rect, const AtlasRegion& region, Color color);
    // The same quad turned about its centre, `degrees` counter-clockwise.
    void TurnedQuad(const Rect& rect, const AtlasRegion& region, Color color, float degrees);
    // A flat triangle in the white block (radial fills).
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    // Puts pixels in the atlas under `key`; when it is full, draws what is batched,
    // empties it and tries again. Null when the pixels cannot fit at all. The region is
    // valid until the next Store.
    const AtlasRegion* Store(const std::string& key, int width, int height, const uint32_t* pixels);
    // Draws what was batched so far.
    void Flush();
    // Flushes; returns the draw calls of this frame.
    int End();

    UiAtlas& atlas() { return uiAtlas; }

private:
    void Vertex(float x, float y, float u, float v, Color c);

    ShaderProgram program;
    UiAtlas uiAtlas;
    GLuint vao = 0, vbo = 0;
    std::vector<float> vertices;
    int width = 1, height = 1;
    int drawCalls = 0;
};
