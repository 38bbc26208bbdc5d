#include "icons/png_decode.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace vintari {
namespace {

std::uint32_t bigEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int channels = 0; // 3 (RGB) or 4 (RGBA)
};

std::optional<Header> commonHeader(const unsigned char* data, std::uint32_t length)
{
    if (length != 13)
        return std::nullopt;
    const Header header{bigEndian32(data), bigEndian32(data + 4), data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0};
    const bool eightBit = data[8] == 8;
    const bool plain = data[10] == 0 && data[11] == 0 && data[12] == 0; // deflate, adaptive, not interlaced
    if (!eightBit || !plain || header.channels == 0 || header.width == 0 || header.height == 0
        || header.width > 0x7fffffff || header.height > 0x7fffffff)
        return std::nullopt;
    return header;
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes one row's filter in place; `up` is the previous row, already unfiltered (or zeros).
bool unfilter(int type, unsigned char* row, const unsigned char* up, std::size_t stride, int bpp)
{
    switch (type) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = std::size_t(bpp); i < stride; ++i)
            row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < stride; ++i)
            row[i] = static_cast<unsigned char>(row[i] + up[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < stride; ++i) {
            const int left = i >= std::size_t(bpp) ? row[i - bpp] : 0;
            row[i] = static_cast<unsigned char>(row[i] + ((left + up[i]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < stride; ++i) {
            const bool first = i < std::size_t(bpp);
            row[i] = static_cast<unsigned char>(row[i] + paeth(first ? 0 : row[i - bpp], up[i], first ? 0 : up[i - bpp]));
        }
        return true;
    default:
        return false;
    }
}

// What the chunks of a file hold for this decoder: its header, its image data (joined when
// split over several IDAT chunks) and the file as its header, data and end chunks alone.
struct Chunks {
    std::optional<Header> header;
    std::string_view first;            // the data when it is one chunk: a view into the file
    std::vector<unsigned char> joined; // only when the data is split over several IDAT chunks
    QByteArray plain;

    void addData(std::string_view piece)
    {
        if (first.empty() && joined.empty()) {
            first = piece;
            return;
        }
        if (joined.empty())
            joined.assign(first.begin(), first.end());
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    std::string_view idat() const
    {
        return joined.empty() ? first : std::string_view(reinterpret_cast<const char*>(joined.data()), joined.size());
    }
};

// Walks the chunks, every checksum checked. Nothing when the file is damaged or holds anything
// this decoder leaves to Qt's reader: a colour key, an orientation, or a critical chunk it
// does not know (a suggested palette and other ancillary chunks are ignored).
std::optional<Chunks> readChunks(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return std::nullopt;
    Chunks chunks{std::nullopt, {}, {}, QByteArray(bytes.constData(), 8)};
    bool idatDone = false;
    for (std::size_t at = 8;;) {
        if (size - at < 12)
            return std::nullopt;
        const std::uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12)
            return std::nullopt;
        const unsigned char* type = data + at + 4;
        const unsigned char* body = data + at + 8;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian32(body + length))
            return std::nullopt;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (name == "IHDR" || name == "IDAT" || name == "IEND")
            chunks.plain.append(bytes.constData() + at, qsizetype(length) + 12);
        at += std::size_t(length) + 12;
        if (!chunks.header) {
            if (name != "IHDR" || !(chunks.header = commonHeader(body, length)))
                return std::nullopt;
        } else if (name == "IDAT") {
            if (idatDone)
                return std::nullopt;
            chunks.addData(std::string_view(reinterpret_cast<const char*>(body), length));
        } else {
            idatDone = !chunks.idat().empty();
            if (name == "IEND")
                return chunks;
            if (name == "tRNS" || name == "eXIf" || name == "IHDR" || ((type[0] & 0x20) == 0 && name != "PLTE"))
                return std::nullopt;
        }
    }
}

// The inflated rows, unfiltered where they lie (a row needs only the one above, done).
bool inflateAndUnfilter(std::string_view idat, unsigned char* rows, std::size_t stride, std::size_t height, int bpp)
{
    const std::size_t expected = (stride + 1) * height;
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    std::size_t consumed = 0;
    std::size_t produced = 0;
    if (!inflater
        || libdeflate_zlib_decompress_ex(inflater.get(), idat.data(), idat.size(), rows, expected, &consumed,
                                         &produced) != LIBDEFLATE_SUCCESS
        || produced != expected)
        return false;
    const std::vector<unsigned char> zeros(stride);
    const unsigned char* up = zeros.data();
    for (std::size_t y = 0; y < height; ++y) {
        unsigned char* line = rows + y * (stride + 1);
        if (!unfilter(line[0], line + 1, up, stride, bpp))
            return false;
        up = line + 1;
    }
    return true;
}

// Each pixel moves from its unfiltered row to its place in the image, in an order that never
// overwrites a pixel not yet read: RGBA rows move towards the start (front to back), RGB rows
// grow towards the end (back to front).
void rowsToPixels(unsigned char* buffer, std::size_t width, std::size_t height, int bpp)
{
    const std::size_t stride = width * std::size_t(bpp);
    const auto convert = [&](std::size_t y, std::size_t x) {
        const unsigned char* p = buffer + y * (stride + 1) + 1 + x * std::size_t(bpp);
        const int alpha = bpp == 4 ? p[3] : 255;
        const QRgb pixel = alpha == 255 ? qRgba(p[0], p[1], p[2], 255) : qPremultiply(qRgba(p[0], p[1], p[2], alpha));
        std::memcpy(buffer + (y * width + x) * 4, &pixel, 4);
    };
    if (bpp == 4) {
        for (std::size_t y = 0; y < height; ++y)
            for (std::size_t x = 0; x < width; ++x)
                convert(y, x);
    } else {
        for (std::size_t y = height; y-- > 0;)
            for (std::size_t x = width; x-- > 0;)
                convert(y, x);
    }
}

} // namespace

std::optional<CommonPng> decodeCommonPng(const QByteArray& bytes, qint64 maxPixels)
{
    const std::optional<Chunks> chunks = readChunks(bytes);
    if (!chunks || chunks->idat().empty() || qint64(chunks->header->width) * chunks->header->height > maxPixels)
        return std::nullopt;
    const int bpp = chunks->header->channels;
    const std::size_t width = chunks->header->width;
    const std::size_t height = chunks->header->height;
    const std::size_t stride = width * std::size_t(bpp);
    // One buffer holds the inflated rows and then, in place, the image itself: fresh memory
    // costs more than decoding here. Left uninitialised: every byte is written by the
    // inflater or the image is refused.
    auto* buffer = static_cast<unsigned char*>(std::malloc(std::max((stride + 1) * height, width * 4 * height)));
    if (!buffer)
        return std::nullopt;
    std::unique_ptr<unsigned char, void (*)(void*)> owned(buffer, std::free);
    if (!inflateAndUnfilter(chunks->idat(), buffer, stride, height, bpp))
        return std::nullopt;
    rowsToPixels(buffer, width, height, bpp);
    const QImage image(buffer, int(width), int(height), qsizetype(width * 4), QImage::Format_ARGB32_Premultiplied,
                       std::free, buffer);
    if (image.isNull())
        return std::nullopt;
    owned.release(); // the image frees it from now on
    return CommonPng{image, chunks->plain};
}

} // namespace vintari
