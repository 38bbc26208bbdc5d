#include "icons/png_encode.h"

#include <QColor>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 37) & 255, (y * 91) & 255, (x ^ y) & 255, (x * y * 13) & 255));
    return image;
}

// Largest difference of one channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

} // namespace

// Decoded by Qt's own reader, every file gives back the pixels it was made from, transparency
// included, whatever the image's size and format: exactly, or within the rounding of taking
// premultiplied colours apart.
TEST(PngEncoding, GivesBackEveryPixel)
{
    QImage drawn(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 120, 240, 200));
    p.drawRoundedRect(100, 100, 824, 824, 180, 180);
    p.end();
    const QImage images[] = {pattern(1, 1), pattern(3, 7), pattern(257, 2), pattern(64, 64), drawn,
                             pattern(16, 16).convertToFormat(QImage::Format_RGB32)};
    for (const QImage& image : images) {
        const QByteArray png = encodePng(image);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        QImage back;
        ASSERT_TRUE(back.loadFromData(png, "PNG")) << image.width() << "x" << image.height();
        EXPECT_EQ(back.size(), image.size());
        const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
        EXPECT_LE(largestDifference(back.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32)),
                  premultiplied ? 1 : 0)
            << image.width() << "x" << image.height();
    }
    EXPECT_TRUE(encodePng(QImage()).isEmpty());
}
