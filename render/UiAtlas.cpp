/*
 * Packs small RGBA bitmaps into one texture and remembers where each one went. Create has to run
 * first, with a GL context current, because it makes the texture and places the white block; after
 * that Find looks a key up and Add uploads what is not there yet. Space is handed out row by row
 * and comes back only when Clear resets the rows.
 */
#include "render/UiAtlas.h"

#include <vector>

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding between entries
}

UiAtlas::~UiAtlas() {
    if (texture) gl::DeleteTextures(1, &texture);
}

void UiAtlas::Create() {
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    std::vector<uint32_t> empty(static_cast<size_t>(kSize) * kSize, 0);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   empty.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
    // The Clear above was the first fill, not a loss of room, so it must not count.
    clears = 0;
}

void UiAtlas::Bind() const {
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture);
}

// Resets only the bookkeeping: old texels stay until overwritten, but earlier region pointers
// dangle from here on.
void UiAtlas::Clear() {
    entries.clear();
    shelfX = shelfY = shelfHeight = 0;
    ++clears;
    const std::vector<uint32_t> block(8 * 8, 0xFFFFFFFFu);
    const AtlasRegion* placed = Add("", 8, 8, block.data());
    // Sample the middle of the block only, so filtering never reaches its edge.
    white = *placed;
    const float inset = 2.0f / kSize;
    white.u0 += inset, white.v0 += inset, white.u1 -= inset, white.v1 -= inset;
}

const AtlasRegion* UiAtlas::Find(const std::string& key) const {
    auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second;
}

bool UiAtlas::Place(int width, int height, int& x, int& y) {
    if (width + kPadding > kSize || height + kPadding > kSize) return false;
    // Opens the next shelf when the row is used up: at shelfX 2000 a width of 60 needs 2061 of
    // 2048.
    if (shelfX + width + kPadding > kSize) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height + kPadding > kSize) return false;
    x = shelfX, y = shelfY;
    shelfX += width + kPadding;
    if (height + kPadding > shelfHeight) shelfHeight = height + kPadding;
    return true;
}

const AtlasRegion* UiAtlas::Add(const std::string& key, int width, int height,
                                const uint32_t* pixels) {
    int x = 0, y = 0;
    if (width <= 0 || height <= 0 || !Place(width, height, x, y)) return nullptr;
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const float k = 1.0f / kSize;
    AtlasRegion region{x * k, y * k, (x + width) * k, (y + height) * k, width, height};
    // A key added again takes fresh space and its region is replaced.
    return &(entries[key] = region);
}
