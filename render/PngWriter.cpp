/*
 * Turns an RGBA image into the bytes of a PNG in memory and, if asked, stores them on disk.
 * Encoding filters each row on its own, gathers the rows in one buffer, deflates that buffer in a
 * single zlib call and wraps header, data and end marker as checksummed chunks. An empty byte
 * vector is the failure signal that passes from encoding to writing.
 */
#include "render/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>

namespace {

// Table-driven CRC-32, one byte a step. It returns the running register without the final
// inversion, which Chunk applies.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the start is taken after
    // the length has gone out.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

// Picks the neighbour closest to a + b - c, ties going to a, then to b. With a = 10, b = 20, c =
// 12, p is 18 and the distances are 8, 2 and 6, so b is chosen.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Row `y` with the PNG filter that leaves the smallest bytes (the usual heuristic: least sum
// of magnitudes), behind its filter-type byte.
void FilteredRow(const RgbaImage& image, int y, std::vector<uint8_t>& out) {
    const size_t length = static_cast<size_t>(image.width) * 4;
    const uint8_t* row = &image.pixels[static_cast<size_t>(y) * length];
    const uint8_t* up = y > 0 ? row - length : nullptr;
    std::array<std::vector<uint8_t>, 5> candidates;
    size_t best = 0;
    // -1 means no filter tried yet. The later comparison is strict, so a tie keeps the lower type:
    // an all-zero row costs 0 with type 0 and stays there.
    long bestCost = -1;
    for (size_t type = 0; type < candidates.size(); ++type) {
        std::vector<uint8_t>& f = candidates[type];
        f.resize(length);
        long cost = 0;
        for (size_t i = 0; i < length; ++i) {
            // The neighbours are the same channel of the pixel to the left (4 bytes back), above
            // and above left; outside the image they count as 0.
            const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0,
                      c = up && i >= 4 ? up[i - 4] : 0;
            const int predicted = type == 1   ? a
                                  : type == 2 ? b
                                  : type == 3 ? (a + b) / 2
                                  : type == 4 ? Paeth(a, b, c)
                                              : 0;
            // The difference wraps modulo 256 and the decoder's addition undoes it: 5 predicted as
            // 250 is stored as 11, and 250 + 11 wraps back to 5. For the cost the byte is read as
            // signed, so 250 counts as 6.
            f[i] = static_cast<uint8_t>(row[i] - predicted);
            cost += std::abs(static_cast<int8_t>(f[i]));
        }
        if (bestCost < 0 || cost < bestCost) best = type, bestCost = cost;
    }
    out.push_back(static_cast<uint8_t>(best));
    out.insert(out.end(), candidates[best].begin(), candidates[best].end());
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(const RgbaImage& image) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(image.width));
    Put32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(out, "IHDR", header);
    std::vector<uint8_t> raw;
    raw.reserve((static_cast<size_t>(image.width) * 4 + 1) * image.height);
    for (int y = 0; y < image.height; ++y) FilteredRow(image, y, raw);
    // The size goes in as the buffer's capacity and comes back as the length used, so the buffer
    // must be cut to it before it becomes a chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return {};  // only when out of memory
    z.resize(size);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::filesystem::path& file, const RgbaImage& image,
                      std::string& error) {
    const std::vector<uint8_t> bytes = Encode(image);
    // A successful encode holds at least the signature, so empty can only mean failure. Returning
    // before the stream is opened leaves an existing file as it was.
    if (bytes.empty()) {
        error = "cannot compress the picture for " + file.string();
        return false;
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (stream)
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    if (!stream) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
