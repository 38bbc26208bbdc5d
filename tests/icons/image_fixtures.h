#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <initializer_list>

#include <zlib.h>

namespace vintari::test {

inline QByteArray encode(const QImage& image, const char* format = "png")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

inline QByteArray pngOf(int w, int h, QColor c) { return encode(solid(w, h, c)); }

// An .ico whose frames are PNGs of the given sizes, in that order.
inline QByteArray icoOf(std::initializer_list<int> sizes)
{
    QByteArray header(6, '\0');
    header[2] = 1;
    header[4] = char(sizes.size());
    QByteArray entries, payload;
    int offset = 6 + 16 * int(sizes.size());
    int i = 0;
    for (int s : sizes) {
        const QByteArray png = pngOf(s, s, QColor::fromHsv((i++ * 90) % 360, 200, 200));
        QByteArray e(16, '\0');
        e[0] = char(s >= 256 ? 0 : s);
        e[1] = char(s >= 256 ? 0 : s);
        qToLittleEndian<quint16>(1, e.data() + 4);
        qToLittleEndian<quint16>(32, e.data() + 6);
        qToLittleEndian<quint32>(quint32(png.size()), e.data() + 8);
        qToLittleEndian<quint32>(quint32(offset), e.data() + 12);
        offset += png.size();
        entries += e;
        payload += png;
    }
    return header + entries + payload;
}

inline quint32 crc32Of(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFF;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray len(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), len.data());
    const QByteArray body = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32Of(body), crc.data());
    return len + body + crc;
}

// A tiny PNG whose header claims width × height: a decompression bomb in spirit.
inline QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = 6;
    const QByteArray idat = QByteArray::fromHex("789c63000000010001"); // zlib of one zero byte
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat)
           + pngChunk("IEND", {});
}

// An 8-bit PNG (colour type 2, RGB, or 6, RGBA) made of scanlines as a file stores them: each
// row's filter byte, then its bytes. The checksums are right whatever the rows hold, so a
// decoder gets past them to the rows themselves.
inline QByteArray pngFromRows(quint32 width, quint32 height, int colourType, const QByteArray& rows)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = char(colourType);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", qCompress(rows).mid(4))
           + pngChunk("IEND", {});
}

// The scanlines of an image as stored without filtering: filter byte 0, then RGBA bytes.
inline QByteArray unfilteredRows(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray rows;
    for (int y = 0; y < rgba.height(); ++y)
        rows += '\0' + QByteArray(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    return rows;
}

// A valid PNG with a text chunk right after its header.
inline QByteArray pngWithText(const QByteArray& png, const QByteArray& text)
{
    const qsizetype afterHeader = 8 + 4 + 4 + 13 + 4;
    return png.left(afterHeader) + pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + text) + png.mid(afterHeader);
}

// gzip framing around deflated data, as in an .svgz file.
inline QByteArray gzipOf(const QByteArray& data)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace vintari::test
