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

} // namespace

std::optional<CommonPng> decodeCommonPng(const QByteArray& bytes, qint64 maxPixels)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return std::nullopt;

    std::optional<Header> header;
    std::vector<unsigned char> joined; // only when the data is split over several IDAT chunks
    std::string_view idat;
    bool idatDone = false;
    bool ended = false;
    QByteArray plain(bytes.constData(), 8);
    for (std::size_t at = 8; !ended;) {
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
            plain.append(bytes.constData() + at, qsizetype(length) + 12);
        if (!header) {
            if (name != "IHDR" || !(header = commonHeader(body, length)))
                return std::nullopt;
        } else if (name == "IDAT") {
            if (idatDone)
                return std::nullopt;
            const std::string_view piece(reinterpret_cast<const char*>(body), length);
            if (idat.empty() && joined.empty()) {
                idat = piece;
            } else {
                if (joined.empty())
                    joined.assign(idat.begin(), idat.end());
                joined.insert(joined.end(), piece.begin(), piece.end());
                idat = std::string_view(reinterpret_cast<const char*>(joined.data()), joined.size());
            }
        } else {
            if (!idat.empty())
                idatDone = true;
            if (name == "IEND")
                ended = true;
            // A colour key, an orientation, or a critical chunk this decoder does not know:
            // Qt's reader decides. A suggested palette and other ancillary chunks are ignored.
            else if (name == "tRNS" || name == "eXIf" || name == "IHDR" || ((type[0] & 0x20) == 0 && name != "PLTE"))
                return std::nullopt;
        }
        at += std::size_t(length) + 12;
    }
    if (!header || idat.empty() || qint64(header->width) * header->height > maxPixels)
        return std::nullopt;

    const int bpp = header->channels;
    const std::size_t width = header->width;
    const std::size_t height = header->height;
    const std::size_t stride = width * std::size_t(bpp);
    const std::size_t expected = (stride + 1) * height;
    const std::size_t pixelBytes = width * 4 * height;
    // One buffer holds the inflated rows and then, in place, the image itself: fresh memory
    // costs more than decoding here. Left uninitialised: every byte is written by the
    // inflater or the image is refused.
    auto* buffer = static_cast<unsigned char*>(std::malloc(std::max(expected, pixelBytes)));
    if (!buffer)
        return std::nullopt;
    std::unique_ptr<unsigned char, void (*)(void*)> owned(buffer, std::free);
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    std::size_t consumed = 0;
    std::size_t produced = 0;
    if (!inflater
        || libdeflate_zlib_decompress_ex(inflater.get(), idat.data(), idat.size(), buffer, expected, &consumed,
                                         &produced) != LIBDEFLATE_SUCCESS
        || produced != expected)
        return std::nullopt;

    // First every row is unfiltered where it lies (a row needs only the one above, done)...
    const std::vector<unsigned char> zeros(stride);
    const unsigned char* up = zeros.data();
    for (std::size_t y = 0; y < height; ++y) {
        unsigned char* line = buffer + y * (stride + 1);
        if (!unfilter(line[0], line + 1, up, stride, bpp))
            return std::nullopt;
        up = line + 1;
    }
    // ...then each pixel moves to its place in the image, in an order that never overwrites a
    // pixel not yet read: RGBA rows move towards the start (front to back), RGB rows grow
    // towards the end (back to front).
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
    const QImage image(buffer, int(width), int(height), qsizetype(width * 4), QImage::Format_ARGB32_Premultiplied,
                       std::free, buffer);
    if (image.isNull())
        return std::nullopt;
    owned.release(); // the image frees it from now on
    return CommonPng{image, plain};
}

} // namespace vintari
