/*
 * Encodes an RGBA image as a PNG without compressing it, so no zlib library is needed, and writes
 * the result to a file. Encode builds the bytes in memory from a signature and three chunks; Chunk
 * frames each with its length and checksum, and Stored wraps the pixel rows in a zlib stream.
 */
#include "desktop/PngWriter.h"

#include <array>
#include <fstream>

namespace {

// Returns the running CRC-32 without the final inversion, which Chunk applies. The table is built
// once, on the first call.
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

// Most significant byte first, as PNG and the zlib trailer need: 1280 becomes 00 00 05 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    // The two running sums of Adler-32, the checksum that ends a zlib stream.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    size_t pos = 0;
    // A stored block's length field has 16 bits, hence the 65535 limit. A 1280x720 image gives
    // (5120 + 1) * 720 = 3687120 bytes: 56 full blocks and a last one of 17160. The loop runs at
    // least once, so empty input still yields the required final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        // The flag byte is 1 on the last block only; the length and its complement follow, low
        // byte first.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n & 0xFF));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n & 0xFF));
        z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos),
                 raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    Put32(z, (b << 16) | a);
    return z;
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
    const size_t row = static_cast<size_t>(image.width) * 4;
    raw.reserve((row + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Each row starts with its filter type, 0 for unfiltered; this is the extra byte in the
        // reserve above.
        raw.push_back(0);
        raw.insert(raw.end(), image.pixels.begin() + static_cast<long>(y * row),
                   image.pixels.begin() + static_cast<long>((y + 1) * row));
    }
    Chunk(out, "IDAT", Stored(raw));
    Chunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::filesystem::path& file, const RgbaImage& image,
                      std::string& error) {
    const std::vector<uint8_t> bytes = Encode(image);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (stream)
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    // Catches a failed open as well as a failed write.
    if (!stream) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
