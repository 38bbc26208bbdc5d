#include "icons/icon_render.h"
#include "icons/image.h"
#include "icons/png_check.h"
#include "icons/png_decode.h"
#include "icons/png_encode.h"
#include "image_fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace vintari;
using namespace vintari::test;

namespace {

constexpr qint64 limit = 32LL * 1024 * 1024;

// Noise over gradients with every kind of alpha: Qt's writer then picks every row filter.
QImage busy(int width, int height, QImage::Format format)
{
    QRandomGenerator random(quint32(width * 131 + height));
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(24));
            const int alpha = (x + y) % 5 == 0 ? 0 : (x * 7 + y) % 3 == 0 ? 255 : (x * y + noise) & 255;
            image.setPixel(x, y, qRgba((x * 3 + noise) & 255, (y * 5) & 255, (x * y / 7 + noise) & 255, alpha));
        }
    return image.convertToFormat(format);
}

QByteArray qtPng(const QImage& image, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// What Qt's own reader makes of the bytes, in the form decoding gives.
QImage qtDecoded(const QByteArray& png)
{
    QImage image;
    EXPECT_TRUE(image.loadFromData(png, "PNG"));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The PNG with its single IDAT chunk cut into pieces of `piece` bytes.
QByteArray withSplitData(const QByteArray& png, int piece)
{
    const qsizetype at = png.indexOf("IDAT") - 4;
    const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
    const QByteArray data = png.mid(at + 8, length);
    QByteArray split = png.left(at);
    for (qsizetype i = 0; i < data.size(); i += piece)
        split += pngChunk("IDAT", data.mid(i, piece));
    return split + png.mid(at + 12 + length);
}

QByteArray withHeaderByte(QByteArray png, int offset, char value)
{
    png[8 + 8 + offset] = value;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32Of(png.mid(12, 17)), crc.data());
    return png.replace(29, 4, crc);
}

} // namespace

// Every common PNG decodes to exactly the pixels Qt's reader gives: RGB and RGBA, every row
// filter, odd widths, data split over many chunks, ancillary chunks on the way.
TEST(PngDecoding, CommonFilesMatchQtsReaderExactly)
{
    const QByteArray files[] = {
        qtPng(busy(1, 1, QImage::Format_ARGB32)),
        qtPng(busy(37, 23, QImage::Format_ARGB32)),
        qtPng(busy(64, 64, QImage::Format_RGB32)),
        qtPng(busy(301, 97, QImage::Format_ARGB32), 0),
        qtPng(busy(128, 128, QImage::Format_RGB888)),
        encodePng(busy(200, 120, QImage::Format_ARGB32_Premultiplied)),
        withSplitData(qtPng(busy(90, 90, QImage::Format_ARGB32)), 97),
        pngWithText(qtPng(busy(16, 16, QImage::Format_ARGB32)), "made by hand"),
    };
    for (const QByteArray& png : files) {
        const std::optional<CommonPng> decoded = decodeCommonPng(png, limit);
        ASSERT_TRUE(decoded) << png.size();
        const QImage expected = qtDecoded(png);
        EXPECT_EQ(decoded->image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(decoded->image, expected) << expected.width() << "x" << expected.height();
        // The plain file is the same picture with nothing but its header, data and end.
        EXPECT_EQ(qtDecoded(decoded->plain), expected);
        EXPECT_FALSE(decoded->plain.contains("tEXt"));
        EXPECT_FALSE(decoded->plain.contains("pHYs"));
    }
}

// Anything else is left to Qt's reader, and decoding an image file still gives Qt's pixels.
TEST(PngDecoding, OtherKindsAndDamagedFilesAreLeftToQt)
{
    const QByteArray good = qtPng(busy(40, 30, QImage::Format_ARGB32));
    QByteArray badChecksum = good;
    badChecksum[40] = char(badChecksum[40] ^ 1);
    QByteArray colourKey = good;
    colourKey.insert(33, pngChunk("tRNS", QByteArray(6, '\0')));
    struct Row {
        const char* what;
        QByteArray png;
        bool qtDecodes;
    };
    const Row rows[] = {
        {"palette", qtPng(busy(20, 20, QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8)), true},
        {"grey", qtPng(busy(20, 20, QImage::Format_Grayscale8)), true},
        {"16 bits", qtPng(busy(20, 20, QImage::Format_RGBA64)), true},
        {"colour key", colourKey, true},
        {"interlaced", withHeaderByte(good, 12, 1), false},
        {"bad checksum", badChecksum, false},
        {"cut short", good.left(good.size() - 30), false},
        {"claims more pixels than it holds", pngClaiming(4000, 4000), false},
        {"claims too many pixels", pngClaiming(100000, 100000), false},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(decodeCommonPng(row.png, limit)) << row.what;
        const Result<Image> image = decodeImage(row.png);
        QImage qt;
        const bool qtRead = qt.loadFromData(row.png, "PNG");
        if (row.qtDecodes) {
            ASSERT_TRUE(qtRead) << row.what;
        }
        ASSERT_EQ(bool(image), qtRead) << row.what;
        if (image) {
            EXPECT_EQ(image->raster, qt.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << row.what;
        }
    }
    EXPECT_FALSE(decodeCommonPng(good, 40 * 30 - 1)) << "over the pixel limit";
}

// Rows that lie about themselves, behind valid checksums: the decoder refuses what libpng
// refuses and otherwise gives its pixels.
TEST(PngDecoding, DamagedRowsBehindValidChecksumsGiveQtsAnswer)
{
    const QImage picture = busy(7, 5, QImage::Format_ARGB32);
    const QByteArray rows = unfilteredRows(picture);
    const qsizetype stride = 1 + 7 * 4;
    const auto withFilter = [&](int row, char filter) {
        QByteArray r = rows;
        r[row * stride] = filter;
        return r;
    };
    struct Row {
        const char* what;
        QByteArray rows;
    };
    const Row table[] = {
        {"as made", rows},
        {"each known filter on the first row", withFilter(0, 4)},
        {"filter 5", withFilter(2, 5)},
        {"filter 255", withFilter(4, char(255))},
        {"a byte short", rows.chopped(1)},
        {"a row short", rows.chopped(stride)},
        {"a byte too many", rows + 'x'},
        {"a row too many", rows + rows.left(stride)},
        {"nothing", QByteArray()},
    };
    for (const Row& row : table) {
        const QByteArray png = pngFromRows(7, 5, 6, row.rows);
        QImage qt;
        const bool qtRead = qt.loadFromData(png, "PNG");
        const std::optional<CommonPng> ours = decodeCommonPng(png, limit);
        if (ours) {
            ASSERT_TRUE(qtRead) << row.what;
            EXPECT_EQ(ours->image, qt.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << row.what;
        }
        const Result<Image> image = decodeImage(png);
        EXPECT_EQ(bool(image), qtRead) << row.what;
    }
    EXPECT_TRUE(decodeCommonPng(pngFromRows(7, 5, 6, rows), limit)) << "the well-made file is ours to decode";
    EXPECT_FALSE(decodeCommonPng(pngFromRows(7, 5, 6, withFilter(2, 5)), limit));
}

// An interlaced file stores seven passes of rows, each pass's rows as wide as its columns.
QByteArray interlacedRows(const QImage& picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray rows;
    for (const auto& [x0, y0, dx, dy] : passes) {
        if (x0 >= rgba.width())
            continue;
        for (int y = y0; y < rgba.height(); y += dy) {
            rows += '\0';
            for (int x = x0; x < rgba.width(); x += dx)
                rows += QByteArray(reinterpret_cast<const char*>(rgba.constScanLine(y)) + 4 * x, 4);
        }
    }
    return rows;
}

// Files that are not of the common kind go to Qt's reader only when they are whole, so the PNG
// library never prints its complaint about a damaged one; every whole one still decodes.
TEST(PngDecoding, OnlyWholeFilesReachQtsReader)
{
    const QImage picture = busy(13, 11, QImage::Format_ARGB32);
    const QByteArray interlaced = withHeaderByte(pngFromRows(13, 11, 6, interlacedRows(picture)), 12, 1);
    const struct {
        const char* what;
        QByteArray png;
        bool whole;
    } rows[] = {
        {"interlaced", interlaced, true},
        {"palette", qtPng(busy(9, 9, QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8)), true},
        {"one bit", qtPng(busy(9, 9, QImage::Format_ARGB32).convertToFormat(QImage::Format_Mono)), true},
        {"16-bit grey", qtPng(busy(9, 9, QImage::Format_Grayscale16)), true},
        {"interlaced, cut short", withHeaderByte(pngFromRows(13, 11, 6, interlacedRows(picture).chopped(1)), 12, 1), false},
        {"interlaced, a bad filter", withHeaderByte(pngFromRows(13, 11, 6, interlacedRows(picture).replace(0, 1, "\x07")), 12, 1), false},
        {"no image data", pngClaiming(3, 3).replace("IDAT", "IDAX"), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(isWholePng(row.png), row.whole) << row.what;
        QImage qt;
        EXPECT_EQ(qt.loadFromData(row.png, "PNG"), row.whole) << row.what;
        const Result<Image> image = decodeImage(row.png);
        ASSERT_EQ(bool(image), row.whole) << row.what;
        if (image) {
            EXPECT_EQ(image->raster, qt.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << row.what;
        }
    }
}

// An icon that came as a plain PNG is exported as it came at its own size, and drawn anew at
// every other size.
TEST(PngDecoding, APngIconIsExportedAsItCameAtItsOwnSize)
{
    const QByteArray file = pngWithText(qtPng(busy(64, 64, QImage::Format_ARGB32)), "a comment");
    const Result<Image> icon = decodeImage(file);
    ASSERT_TRUE(icon);
    const Result<QByteArray> same = pngData(*icon, 64);
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, decodeCommonPng(file, limit)->plain);
    EXPECT_FALSE(same->contains("a comment"));
    const Result<QByteArray> smaller = pngData(*icon, 32);
    ASSERT_TRUE(smaller);
    EXPECT_EQ(qtDecoded(*smaller).size(), QSize(32, 32));
    EXPECT_FALSE(decodeImage(qtPng(busy(64, 64, QImage::Format_RGBA64)))->png.size()) << "re-encoded when not common";
}
