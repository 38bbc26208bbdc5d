#include "icons/png_encode.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace vintari {
namespace {

// libdeflate's level 2: as fast as zlib's fastest on icons, with files about a third smaller.
constexpr int compressionLevel = 2;

void putBigEndian(QByteArray& out, quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char (&type)[5], const QByteArray& data)
{
    putBigEndian(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    putBigEndian(out, quint32(libdeflate_crc32(0, out.constData() + start, std::size_t(out.size() - start))));
}

} // namespace

QByteArray encodePng(const QImage& image)
{
    if (image.isNull())
        return {};
    // Drawn icons come premultiplied; other formats are brought to plain ARGB first.
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage source = premultiplied || image.format() == QImage::Format_ARGB32
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    const int height = source.height();
    const std::size_t stride = std::size_t(width) * 4;

    // The rows as the file holds them before compression: each starts with its filter type,
    // 0 (None) for the first, 2 (Up: the difference to the row above) for the others.
    const std::size_t filteredSize = (stride + 1) * std::size_t(height);
    const std::unique_ptr<uchar[]> filtered(new (std::nothrow) uchar[filteredSize]);
    if (!filtered)
        return {};
    std::vector<uchar> previous(stride), current(stride);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* rgba = current.data();
        for (int x = 0; x < width; ++x) {
            QRgb p = pixels[x];
            // Icons are mostly opaque or empty: only the pixels in between need a division.
            if (premultiplied && qAlpha(p) != 255)
                p = qAlpha(p) == 0 ? 0 : qUnpremultiply(p);
            rgba[4 * x] = uchar(qRed(p));
            rgba[4 * x + 1] = uchar(qGreen(p));
            rgba[4 * x + 2] = uchar(qBlue(p));
            rgba[4 * x + 3] = uchar(qAlpha(p));
        }
        uchar* out = filtered.get() + std::size_t(y) * (stride + 1);
        out[0] = y == 0 ? 0 : 2;
        if (y == 0) {
            std::memcpy(out + 1, rgba, stride);
        } else {
            const uchar* up = previous.data();
            for (std::size_t i = 0; i < stride; ++i)
                out[1 + i] = uchar(rgba[i] - up[i]);
        }
        std::swap(previous, current);
    }

    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(compressionLevel), libdeflate_free_compressor);
    if (!compressor)
        return {};
    QByteArray header;
    putBigEndian(header, quint32(width));
    putBigEndian(header, quint32(height));
    header.append(char(8)); // bits per channel
    header.append(char(6)); // colour type: RGBA
    header.append(3, char(0)); // deflate, adaptive filtering, not interlaced

    // The compressed data goes straight into the file's IDAT chunk. Icons shrink to a small
    // part of their pixels, so room for an eighth is tried first: fresh memory is costly, and
    // only what the data needs is touched. Data that does not fit is compressed again with
    // room for the worst case.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    const qsizetype idat = png.size();
    std::size_t deflated = 0;
    for (const std::size_t room : {filteredSize / 8 + 1024, libdeflate_zlib_compress_bound(compressor.get(), filteredSize)}) {
        png.resize(idat + 8 + qsizetype(room));
        deflated = libdeflate_zlib_compress(compressor.get(), filtered.get(), filteredSize, png.data() + idat + 8, room);
        if (deflated != 0)
            break;
    }
    if (deflated == 0)
        return {};
    std::memcpy(png.data() + idat + 4, "IDAT", 4);
    png.resize(idat + 8 + qsizetype(deflated));
    const quint32 length = quint32(deflated);
    const char lengthBytes[4] = {char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
    std::memcpy(png.data() + idat, lengthBytes, 4);
    putBigEndian(png, quint32(libdeflate_crc32(0, png.constData() + idat + 4, deflated + 4)));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace vintari
