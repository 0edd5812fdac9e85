/*
 * Paints each surface texel by texel from hashed noise and simple shapes, and hands the result to
 * OpenGL as one array texture. Upload() calls Paint() for each layer, Paint() asks Texel() for
 * each pixel, and Texel() builds on the noise and Seam() helpers. No random state is kept, so a
 * surface comes out the same each time. A layer's index is its Surface value, and the shaders use
 * that number to pick both the layer and its Tile() size. Upload() has to run, with a GL context
 * current, before Bind() is of use.
 */
#include "render/WorldTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {

// Hash2() masks coordinates with N - 1, which wraps correctly only while N is a power of two.
// Texel() also has shapes laid out for 256, such as the crate's border from 236 up.
constexpr int N = WorldTextures::kSize;

// Gives a repeatable value from 0 to 1 for a lattice point. Coordinates wrap at N, so -1 reads as
// 255 and 256 as 0; the seed keeps patterns at the same point apart.
float Hash2(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x & (N - 1)) * 73856093u ^
                 static_cast<uint32_t>(y & (N - 1)) * 19349663u ^
                 static_cast<uint32_t>(seed) * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only 24 bits are kept: a float holds them exactly, so the largest value is exactly 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

// Tiling value noise with `cells` cells across the layer.
float Noise(float x, float y, int cells, int seed) {
    // With 8 cells, x = 40 gives 1.25: cell 1, a quarter of the way in. The smoothing below turns
    // 0.25 into about 0.16 and is flat at both ends, so cell borders do not show as creases.
    const float fx = x * cells / N, fy = y * cells / N;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto at = [&](int a, int b) {
        // C++ remainders keep the sign, hence the added `cells`: -1 of 8 becomes 7. The last cell
        // blends into the first this way.
        return Hash2(((a % cells) + cells) % cells, ((b % cells) + cells) % cells, seed);
    };
    return Mathf::Lerp(Mathf::Lerp(at(ix, iy), at(ix + 1, iy), sx),
                       Mathf::Lerp(at(ix, iy + 1), at(ix + 1, iy + 1), sx), sy);
}

// Four octaves, each with twice the cells and half the weight of the one before. The weights add
// up to 0.9375, so the division brings the result back to 0 .. 1.
float Fbm(float x, float y, int cells, int seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += Noise(x, y, cells << octave, seed + octave) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

uint32_t Pack(float r, float g, float b, float a = 1) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255)); };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

uint32_t Grey(float v) {
    return Pack(v, v, v);
}

// Distance to the nearest edge of a grid of cells `w` x `h` texels (offset per row by
// `shift` of a cell), 0 on the seam.
float Seam(int x, int y, int w, int h, float shift, int& cellX, int& cellY) {
    // In a cell 128 wide, texels 0 and 127 both have distance 0, so a caller's test for < 1 draws
    // a seam two texels wide and < 1.5 one of four.
    cellY = y / h;
    const int sx = x + static_cast<int>(shift * w * (cellY % 2));
    cellX = sx / w;
    const int dx = std::min(sx % w, w - 1 - sx % w), dy = std::min(y % h, h - 1 - y % h);
    return static_cast<float>(std::min(dx, dy));
}

// Seam() fills cx and cy, so a case that hashes them for a tone per cell has to call it in an
// earlier statement.
uint32_t Texel(Surface s, int x, int y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    int cx = 0, cy = 0;
    switch (s) {
        case Surface::Plain:
            return Grey(0.92f + 0.08f * Fbm(fx, fy, 8, 1));
        case Surface::Sand: {
            // The noise shifts the wave by up to 60 texels, which bends bands that would otherwise
            // run straight. At 0.2 radians a texel, one band is about 31 texels high.
            const float ripple = 0.5f + 0.5f * std::sin((fy + Fbm(fx, fy, 4, 2) * 60) * 0.2f);
            return Grey(0.82f + 0.1f * Fbm(fx, fy, 16, 3) + 0.06f * ripple);
        }
        case Surface::Concrete: {
            const float slab = Seam(x, y, 128, 128, 0, cx, cy) < 1 ? 0.86f : 1.0f;
            return Grey((0.78f + 0.16f * Fbm(fx, fy, 16, 4) + 0.06f * Hash2(cx, cy, 5)) * slab);
        }
        case Surface::Planks: {
            const float edge = Seam(x, y, 256, 32, 0.5f, cx, cy) < 1.5f ? 0.45f : 1.0f;
            // Squeezing y and stretching x turns round noise into long streaks that follow the
            // plank.
            const float grain = 0.85f + 0.15f * Noise(fx * 0.1f, fy * 4, 16, 6);
            const float tone = 0.8f + 0.2f * Hash2(cx, cy, 7);
            return Pack(0.78f * grain * tone * edge, 0.62f * grain * tone * edge,
                        0.45f * grain * tone * edge);
        }
        case Surface::Grass: {
            const float blades = Hash2(x, y, 8);
            const float patch = Fbm(fx, fy, 8, 9);
            return Pack(0.45f + 0.25f * patch * blades, 0.75f + 0.25f * blades,
                        0.35f + 0.2f * patch);
        }
        case Surface::Facade: {
            // A 3 m cell: a window with its sill in plaster.
            const float plaster = 0.85f + 0.12f * Fbm(fx, fy, 16, 10);
            const bool glass = x > 80 && x < 176 && y > 64 && y < 170;
            const bool frame = x > 72 && x < 184 && y > 56 && y < 178;
            const bool sill = x > 66 && x < 190 && y >= 178 && y < 188;
            // The glass is tested first because the frame's rectangle contains it.
            if (glass) {
                const float shine = (x - y) % 90 < 12 ? 0.18f : 0.0f;
                return Pack(0.16f + shine, 0.2f + shine, 0.26f + shine);
            }
            if (frame || sill) return Grey(0.55f);
            return Grey(plaster);
        }
        case Surface::Roof: {
            const float row = (y % 32) / 32.0f;
            const float tile = Seam(x, y, 32, 32, 0.5f, cx, cy) < 1 ? 0.6f : 1.0f;
            const float v = (0.7f + 0.3f * row) * tile * (0.85f + 0.15f * Hash2(cx, cy, 11));
            return Pack(0.75f * v, 0.42f * v, 0.32f * v);
        }
        case Surface::Corrugated: {
            // One rib every 16 texels makes 16 whole ribs a layer, so they meet at the repeat.
            const float rib = 0.75f + 0.25f * std::cos(fx * Mathf::PI * 2 / 16);
            const float rust = Fbm(fx, fy, 8, 12) > 0.62f ? 0.75f : 1.0f;
            return Grey(rib * rust * (0.9f + 0.1f * Noise(fx, fy, 32, 13)));
        }
        case Surface::Crate: {
            const bool border = x < 20 || x > 235 || y < 20 || y > 235;
            const bool brace = std::abs(x - y) < 14;
            const float grain = 0.85f + 0.15f * Noise(fx * 0.2f, fy * 3, 16, 14);
            const float board = (y / 47) % 2 ? 0.92f : 1.0f;
            const float v = grain * (border || brace ? 0.72f : board);
            return Pack(0.85f * v, 0.66f * v, 0.42f * v);
        }
        case Surface::Sandbag: {
            const int h = 64, w = 128;
            const int row = y / h;
            const int sx = x + (row % 2) * w / 2;
            const float u = (sx % w) / float(w) * 2 - 1, v = (y % h) / float(h) * 2 - 1;
            // The fourth power keeps the bag full along its length and rounds it only near the
            // ends. In the corners, where u and v are both near 1 in size, the root's argument
            // falls to -1, hence the max.
            const float bulge = std::sqrt(std::max(0.0f, 1 - u * u * u * u - v * v));
            return Grey((0.45f + 0.55f * bulge) * (0.9f + 0.1f * Hash2(x, y, 15)));
        }
        case Surface::Rock: {
            // The noise passes through 0.5 along winding lines; darkening a thin band around that
            // value draws them as cracks.
            const float cracks = std::abs(Fbm(fx, fy, 4, 16) - 0.5f) < 0.02f ? 0.6f : 1.0f;
            return Grey((0.6f + 0.4f * Fbm(fx, fy, 8, 17)) * cracks);
        }
        case Surface::Metal: {
            const float brushed = 0.85f + 0.1f * Noise(fx * 0.05f, fy * 2, 32, 18);
            const float panel = Seam(x, y, 128, 128, 0, cx, cy) < 1.5f ? 0.6f : 1.0f;
            return Grey(brushed * panel);
        }
        case Surface::Dirt: {
            // Dividing by 3 gives blocks of 3 x 3 texels one hash, and about 3 in 100 become a
            // stone.
            const float stones = Hash2(x / 3, y / 3, 19) > 0.97f ? 0.7f : 1.0f;
            return Grey((0.7f + 0.3f * Fbm(fx, fy, 16, 20)) * stones);
        }
        case Surface::Water: {
            const float wave = 0.5f + 0.5f * std::sin((fx + Fbm(fx, fy, 4, 21) * 90) * 0.1f);
            return Pack(0.75f + 0.25f * wave, 0.85f + 0.15f * wave, 1.0f);
        }
        case Surface::Cloth: {
            const float weave = ((x / 2 + y / 2) % 2) ? 0.94f : 1.0f;
            return Grey(weave * (0.88f + 0.12f * Fbm(fx, fy, 8, 22)));
        }
        case Surface::Clouds: {
            const float c = Fbm(fx, fy, 4, 23);
            // Noise below 0.45 becomes clear sky and above about 0.83 full cloud. The world
            // shaders also read this layer for puffs and for dissolving.
            return Grey(Mathf::Clamp01((c - 0.45f) * 2.6f));
        }
        case Surface::Count:
            break;
    }
    return Grey(1);
}

}  // namespace

std::vector<uint32_t> WorldTextures::Paint(Surface surface) {
    std::vector<uint32_t> pixels(static_cast<size_t>(N) * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) pixels[static_cast<size_t>(y) * N + x] = Texel(surface, x, y);
    return pixels;
}

// Plain, Metal and Cloth take the default of 2. A size must never be 0, as the vertex shader
// divides by it.
float WorldTextures::Tile(Surface surface) {
    switch (surface) {
        case Surface::Sand:
            return 6;
        case Surface::Concrete:
            return 6;
        case Surface::Planks:
            return 4;
        case Surface::Grass:
            return 3;
        case Surface::Facade:
            return 3;
        case Surface::Roof:
            return 3;
        case Surface::Corrugated:
            return 2.5f;
        case Surface::Crate:
            return 1;
        case Surface::Sandbag:
            return 1;
        case Surface::Rock:
            return 5;
        case Surface::Dirt:
            return 4;
        case Surface::Water:
            return 8;
        case Surface::Clouds:
            return 1;
        default:
            return 2;
    }
}

WorldTextures::~WorldTextures() {
    if (texture) gl::DeleteTextures(1, &texture);
}

void WorldTextures::Upload() {
    const int layers = static_cast<int>(Surface::Count);
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture);
    std::vector<uint32_t> all;
    all.reserve(static_cast<size_t>(N) * N * layers);
    for (int layer = 0; layer < layers; ++layer) {
        const std::vector<uint32_t> pixels = Paint(static_cast<Surface>(layer));
        // Appending in enum order is what makes layer index and Surface value agree.
        all.insert(all.end(), pixels.begin(), pixels.end());
    }
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, N, N, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   all.data());
    // This filter reads mipmaps, so the texture is incomplete until GenerateMipmap() below has run
    // on the uploaded pixels.
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The world shader's coordinates are in repeats and run past 1 and below 0, so both directions
    // must wrap.
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl::GenerateMipmap(GL_TEXTURE_2D_ARRAY);
}

// Leaves `unit` as the active texture unit.
void WorldTextures::Bind(int unit) const {
    gl::ActiveTexture(GL_TEXTURE0 + unit);
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture);
}
