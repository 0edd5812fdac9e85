#pragma once
// UiAtlas: the one texture every UI quad samples: a white block for plain rectangles,
// the generated icons and the rendered text strings, packed in shelves. Entries are found
// by key; when the texture is full it is emptied and filled again with what the next
// frames ask for (the caller draws what it batched before that, see UiBatch).
#include <cstdint>
#include <string>
#include <unordered_map>

#include "render/GlFunctions.h"

struct AtlasRegion {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v0 the top row
    int width = 0, height = 0;             // pixels
};

class UiAtlas {
public:
    static constexpr int kSize = 2048;

    UiAtlas() = default;
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    void Create();
    void Bind() const;
    // The white texels plain rectangles use.
    AtlasRegion White() const { return white; }
    const AtlasRegion* Find(const std::string& key) const;
    // Copies RGBA pixels (rows top to bottom) in; null when no room is left.
    const AtlasRegion* Add(const std::string& key, int width, int height, const uint32_t* pixels);
    // Forgets every entry but the white block.
    void Clear();
    // Times the atlas was emptied for lack of room.
    int Clears() const { return clears; }

private:
    bool Place(int width, int height, int& x, int& y);

    GLuint texture = 0;
    std::unordered_map<std::string, AtlasRegion> entries;
    AtlasRegion white;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int clears = 0;
};
