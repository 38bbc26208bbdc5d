#include "icons/png_encode.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace vintari {
namespace {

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
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
    putBigEndian(out, quint32(crc32(0, typed, uInt(out.size() - start))));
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
    const qsizetype stride = qsizetype(width) * 4;

    // Rows are converted to RGBA one at a time (no second copy of a large image), and each
    // starts with its filter type: 0 (None) for the first, 2 (Up) for the others.
    QByteArray filtered(height * (stride + 1), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(filtered.data());
    std::vector<uchar> previous(static_cast<size_t>(stride));
    std::vector<uchar> current(static_cast<size_t>(stride));
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* rgba = current.data();
        for (int x = 0; x < width; ++x) {
            const QRgb p = premultiplied ? qUnpremultiply(pixels[x]) : pixels[x];
            rgba[4 * x] = uchar(qRed(p));
            rgba[4 * x + 1] = uchar(qGreen(p));
            rgba[4 * x + 2] = uchar(qBlue(p));
            rgba[4 * x + 3] = uchar(qAlpha(p));
        }
        *out++ = y == 0 ? 0 : 2;
        for (qsizetype i = 0; i < stride; ++i)
            out[i] = uchar(current[size_t(i)] - (y == 0 ? 0 : previous[size_t(i)]));
        std::swap(previous, current);
        out += stride;
    }

    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray deflated(qsizetype(deflateBound(&z, uLong(filtered.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(filtered.data());
    z.avail_in = uInt(filtered.size());
    z.next_out = reinterpret_cast<Bytef*>(deflated.data());
    z.avail_out = uInt(deflated.size());
    const int status = deflate(&z, Z_FINISH);
    deflated.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (status != Z_STREAM_END)
        return {};

    QByteArray header;
    putBigEndian(header, quint32(width));
    putBigEndian(header, quint32(height));
    header.append(char(8)); // bits per channel
    header.append(char(6)); // colour type: RGBA
    header.append(3, char(0)); // deflate, adaptive filtering, not interlaced

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(png.size() + deflated.size() + 64);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", deflated);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace vintari
