/*
 * Checks a PNG without building its picture. The chunk walk verifies checksums, reads the header
 * and collects views of the image data; the header then yields the offset of each row in the
 * inflated stream, and the data is inflated through a fixed buffer to test the byte at each of
 * those offsets. The header must be read first, since the row layout depends on it.
 */
#include "icons/png_check.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vintari {
namespace {

std::uint32_t bigEndian32(const unsigned char* p)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would
    // overflow.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The sizes are 64 bits wide so that width times bits per pixel cannot overflow.
struct Header {
    std::uint64_t width = 0, height = 0;
    unsigned bitsPerPixel = 0;
    bool interlaced = false;
};

bool readHeader(const unsigned char* body, std::uint32_t length, Header& h)
{
    // Guards the fixed offsets read below, the last of which is 12.
    if (length != 13)
        return false;
    h.width = bigEndian32(body);
    h.height = bigEndian32(body + 4);
    const unsigned depth = body[8], colour = body[9];
    // Samples per pixel for each colour type; a palette image stores one index. An unknown type
    // gives 0, which the return below refuses.
    const unsigned channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 3 ? 1 : colour == 4 ? 2 : colour == 6 ? 4 : 0;
    h.bitsPerPixel = channels * depth;
    h.interlaced = body[12] == 1;
    return channels != 0 && depth != 0 && h.width != 0 && h.height != 0 && body[12] <= 1;
}

// The first byte of every row, in the order the data holds them: one image, or Adam7's seven
// passes one after another.
std::vector<std::uint64_t> rowStarts(const Header& h, std::uint64_t limit)
{
    struct Pass {
        unsigned x, y, dx, dy;
    };
    static constexpr std::array<Pass, 7> adam7{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    const std::array<Pass, 1> whole{{{0, 0, 1, 1}}};
    std::vector<std::uint64_t> starts;
    std::uint64_t at = 0;
    const auto add = [&](const Pass& p) {
        // Rounds up the number of columns the pass takes. With a width of 5, the pass starting at
        // column 4 has (5 - 4 + 7) / 8 = 1.
        const std::uint64_t w = h.width > p.x ? (h.width - p.x + p.dx - 1) / p.dx : 0;
        const std::uint64_t rows = h.height > p.y ? (h.height - p.y + p.dy - 1) / p.dy : 0;
        // A pass without columns stores nothing at all, not even filter bytes, so `at` must not
        // move.
        if (w == 0)
            return true;
        // One filter byte, then the pixels rounded up to whole bytes: 10 pixels of 1 bit take 1 +
        // 2 = 3 bytes.
        const std::uint64_t rowBytes = 1 + (w * h.bitsPerPixel + 7) / 8;
        // `at` runs on from pass to pass. Stopping at the limit also bounds the list, whatever
        // height the header claims.
        for (std::uint64_t r = 0; r < rows; ++r, at += rowBytes)
            if (at > limit)
                return false;
            else
                starts.push_back(at);
        return true;
    };
    if (h.interlaced) {
        for (const Pass& p : adam7)
            if (!add(p))
                return {};
    } else if (!add(whole[0])) {
        return {};
    }
    // This last entry is no row: it gives the total size and ends the filter check.
    starts.push_back(at); // the end
    return starts;
}

// Inflates the image data a piece at a time, checking each row's filter type as it passes.
bool dataIsWhole(const std::vector<std::string_view>& idat, const std::vector<std::uint64_t>& starts)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    std::array<unsigned char, 64 * 1024> out{};
    std::uint64_t produced = 0;
    size_t nextRow = 0;
    int status = Z_OK;
    // The chunks are slices of a single zlib stream, so the inflater keeps its state from one
    // piece to the next.
    for (size_t piece = 0; piece < idat.size() && status != Z_STREAM_END; ++piece) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(idat[piece].data()));
        z.avail_in = uInt(idat[piece].size());
        while (z.avail_in > 0 && status != Z_STREAM_END) {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            status = inflate(&z, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                break;
            const std::uint64_t got = out.size() - z.avail_out;
            // `produced` is the stream offset of out[0]. After 65536 bytes, a row starting at
            // 65550 has its filter type at out[14]. Rows are visited once, in order, so the
            // subtraction cannot go below zero.
            for (; nextRow + 1 < starts.size() && starts[nextRow] < produced + got; ++nextRow)
                if (out[starts[nextRow] - produced] > 4)
                    status = Z_DATA_ERROR;
            produced += got;
            if (status == Z_DATA_ERROR || produced >= starts.back())
                break;
        }
        if ((status != Z_OK && status != Z_STREAM_END) || produced >= starts.back())
            break;
    }
    inflateEnd(&z);
    // Data past the last row is passed over, as libpng does.
    return (status == Z_OK || status == Z_STREAM_END) && produced >= starts.back();
}

} // namespace

bool isWholePng(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return false;
    Header header;
    bool haveHeader = false;
    std::vector<std::string_view> idat;
    for (std::size_t at = 8;;) {
        // A chunk has 12 bytes besides its data: length, type and checksum. `at` never passes
        // `size`, so the unsigned subtraction cannot wrap. A file that ends without IEND fails
        // here.
        if (size - at < 12)
            return false;
        const std::uint32_t length = bigEndian32(data + at);
        // Compared by subtraction, as adding to a huge length could overflow where size_t is 32
        // bits.
        if (length > size - at - 12)
            return false;
        const unsigned char* type = data + at + 4;
        const unsigned char* body = data + at + 8;
        // libpng passes over a damaged ancillary chunk; a damaged critical one is the end.
        if (crc32(0, type, length + 4) != bigEndian32(body + length) && (type[0] & 0x20) == 0)
            return false;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        at += std::size_t(length) + 12;
        if (!haveHeader) {
            if (name != "IHDR" || !readHeader(body, length, header))
                return false;
            haveHeader = true;
        } else if (name == "IDAT") {
            // Only a view is kept, which is valid while `bytes` lives.
            idat.emplace_back(reinterpret_cast<const char*>(body), length);
        } else if (name == "IEND") {
            break;
        }
    }
    constexpr std::uint64_t limit = 256ull * 1024 * 1024;
    const std::vector<std::uint64_t> starts = rowStarts(header, limit);
    // The header has no zero dimension, so an empty list can only mean that the rows exceed the
    // limit.
    if (starts.empty())
        return true;
    return !idat.empty() && dataIsWhole(idat, starts);
}

} // namespace vintari
