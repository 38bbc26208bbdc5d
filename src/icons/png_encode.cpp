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

// One row as RGBA bytes; icons are mostly opaque or empty, so only the pixels in between need
// a division.
void toRgba(const QRgb* pixels, int width, bool premultiplied, uchar* rgba)
{
    for (int x = 0; x < width; ++x) {
        QRgb p = pixels[x];
        if (premultiplied && qAlpha(p) != 255)
            p = qAlpha(p) == 0 ? 0 : qUnpremultiply(p);
        rgba[4 * x] = uchar(qRed(p));
        rgba[4 * x + 1] = uchar(qGreen(p));
        rgba[4 * x + 2] = uchar(qBlue(p));
        rgba[4 * x + 3] = uchar(qAlpha(p));
    }
}

// The rows as the file holds them before compression: each starts with its filter type, 0
// (None) for the first, 2 (Up: the difference to the row above) for the others.
struct FilteredRows {
    std::unique_ptr<uchar[]> bytes;
    std::size_t size = 0;
};

FilteredRows filterRows(const QImage& source, bool premultiplied)
{
    const int width = source.width();
    const std::size_t stride = std::size_t(width) * 4;
    FilteredRows rows{nullptr, (stride + 1) * std::size_t(source.height())};
    rows.bytes.reset(new (std::nothrow) uchar[rows.size]);
    if (!rows.bytes)
        return {};
    std::vector<uchar> previous(stride), current(stride);
    for (int y = 0; y < source.height(); ++y) {
        toRgba(reinterpret_cast<const QRgb*>(source.constScanLine(y)), width, premultiplied, current.data());
        uchar* out = rows.bytes.get() + std::size_t(y) * (stride + 1);
        out[0] = y == 0 ? 0 : 2;
        for (std::size_t i = 0; i < stride; ++i)
            out[1 + i] = y == 0 ? current[i] : uchar(current[i] - previous[i]);
        std::swap(previous, current);
    }
    return rows;
}

QByteArray headerChunkData(int width, int height)
{
    QByteArray header;
    putBigEndian(header, quint32(width));
    putBigEndian(header, quint32(height));
    header.append(char(8)); // bits per channel
    header.append(char(6)); // colour type: RGBA
    header.append(3, char(0)); // deflate, adaptive filtering, not interlaced
    return header;
}

// Compresses the rows once, straight into the IDAT chunk at the end of `png`. The room is
// the worst case, but only the pages the data fills are ever touched.
bool appendDataChunk(QByteArray& png, const FilteredRows& rows)
{
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(compressionLevel), libdeflate_free_compressor);
    if (!compressor)
        return false;
    const qsizetype idat = png.size();
    const std::size_t room = libdeflate_zlib_compress_bound(compressor.get(), rows.size);
    png.resize(idat + 8 + qsizetype(room));
    const std::size_t deflated =
        libdeflate_zlib_compress(compressor.get(), rows.bytes.get(), rows.size, png.data() + idat + 8, room);
    if (deflated == 0)
        return false;
    const char header[8] = {char(deflated >> 24), char(deflated >> 16), char(deflated >> 8), char(deflated),
                            'I', 'D', 'A', 'T'};
    std::memcpy(png.data() + idat, header, 8);
    png.resize(idat + 8 + qsizetype(deflated));
    putBigEndian(png, quint32(libdeflate_crc32(0, png.constData() + idat + 4, deflated + 4)));
    return true;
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
    const FilteredRows rows = filterRows(source, premultiplied);
    if (!rows.bytes)
        return {};
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", headerChunkData(source.width(), source.height()));
    if (!appendDataChunk(png, rows))
        return {};
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace vintari
