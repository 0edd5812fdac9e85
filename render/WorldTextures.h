#pragma once
// WorldTextures: the surfaces of the 3D view, painted in code once into the layers of one
// texture array (greyscale-and-colour detail that the instance colour tints). Each layer
// knows how many metres one repeat covers, so a wall's windows and a dock's planks keep
// their size on any block. Surfaces are mapped from their object's own metric coordinates.
#include <cstdint>
#include <vector>

#include "render/GlFunctions.h"

enum class Surface {
    Plain,
    Sand,
    Concrete,
    Planks,
    Grass,
    Facade,
    Roof,
    Corrugated,
    Crate,
    Sandbag,
    Rock,
    Metal,
    Dirt,
    Water,
    Cloth,
    Clouds,
    Count
};

class WorldTextures {
public:
    static constexpr int kSize = 256;

    WorldTextures() = default;
    ~WorldTextures();
    WorldTextures(const WorldTextures&) = delete;
    WorldTextures& operator=(const WorldTextures&) = delete;

    // RGBA pixels of one layer, rows top to bottom.
    static std::vector<uint32_t> Paint(Surface surface);
    // Metres one repeat of the layer covers.
    static float Tile(Surface surface);

    void Upload();
    void Bind(int unit) const;

private:
    GLuint texture = 0;
};
