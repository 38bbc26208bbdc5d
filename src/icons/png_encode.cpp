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

    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray deflated(64 * 1024, Qt::Uninitialized);
    z.next_out = reinterpret_cast<Bytef*>(deflated.data());
    z.avail_out = uInt(deflated.size());
    // Feeds `n` bytes (or finishes the stream), growing the output as needed.
    const auto pump = [&](const uchar* data, size_t n, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = uInt(n);
        int status = Z_OK;
        do {
            if (z.avail_out == 0) {
                const qsizetype used = deflated.size();
                deflated.resize(used * 2);
                z.next_out = reinterpret_cast<Bytef*>(deflated.data() + used);
                z.avail_out = uInt(deflated.size() - used);
            }
            status = deflate(&z, flush);
        } while (status == Z_OK && (z.avail_in > 0 || z.avail_out == 0 || flush == Z_FINISH));
        return flush == Z_FINISH ? status == Z_STREAM_END : status == Z_OK || status == Z_BUF_ERROR;
    };

    // Rows are converted to RGBA, filtered and compressed one at a time: no copy of the whole
    // image is ever made (a large one would cost more in fresh memory than in compression).
    // Each row starts with its filter type: 0 (None) for the first, 2 (Up) for the others.
    std::vector<uchar> previous(static_cast<size_t>(stride));
    std::vector<uchar> current(static_cast<size_t>(stride));
    std::vector<uchar> line(static_cast<size_t>(stride) + 1);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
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
        line[0] = y == 0 ? 0 : 2;
        uchar* out = line.data() + 1;
        if (y == 0) {
            std::memcpy(out, rgba, size_t(stride));
        } else {
            const uchar* up = previous.data();
            for (qsizetype i = 0; i < stride; ++i)
                out[i] = uchar(rgba[i] - up[i]);
        }
        ok = pump(line.data(), line.size(), Z_NO_FLUSH);
        std::swap(previous, current);
    }
    ok = ok && pump(nullptr, 0, Z_FINISH);
    deflated.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (!ok)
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
