#include "icons/image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace vintari {
namespace {

// A small file that claims a huge canvas must not cost gigabytes.
constexpr qint64 maxPixels = 32LL * 1024 * 1024;
constexpr qint64 maxFileBytes = 64LL * 1024 * 1024;

bool looksLikeSvg(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(4096);
    return head.contains("<svg") || head.contains("<SVG");
}

// An <image> that points anywhere but at inline data would read outside files.
bool referencesOutsideFiles(const QByteArray& svg)
{
    static const QRegularExpression outside(
        R"(<image\b[^>]*\bhref\s*=\s*["']\s*(?!data:|#))",
        QRegularExpression::CaseInsensitiveOption);
    return outside.match(QString::fromUtf8(svg)).hasMatch()
           || svg.contains("<!ENTITY") || svg.contains("<xi:include");
}

std::optional<Image> decodeSvg(const QByteArray& bytes)
{
    if (referencesOutsideFiles(bytes))
        return std::nullopt;
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid())
        return std::nullopt;
    QSizeF size = renderer.defaultSize();
    if (size.isEmpty())
        size = renderer.viewBoxF().size();
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return Image{QImage(), bytes, size};
}

std::optional<Image> decodeRaster(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return std::nullopt;

    // Several frames (an .ico) yield the largest one.
    int best = -1;
    qint64 bestArea = 0;
    const int frames = std::max(1, reader.imageCount());
    for (int i = 0; i < frames && i < 64; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QSize s = reader.size();
        const qint64 area = qint64(s.width()) * s.height();
        if (s.isValid() && area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (bestArea > maxPixels)
        return std::nullopt;

    // Read again from the start so the chosen frame is decoded fresh.
    buffer.seek(0);
    QImageReader frameReader(&buffer);
    frameReader.setAutoTransform(true);
    if (best > 0)
        frameReader.jumpToImage(best);
    QImage image;
    if (!frameReader.read(&image) || image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    if (qint64(image.width()) * image.height() > maxPixels)
        return std::nullopt;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    return Image{image, QByteArray(), QSizeF(image.size())};
}

} // namespace

std::optional<Image> decodeImage(const QByteArray& bytes)
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(256);
        return true;
    }();
    (void)limited;
    if (bytes.isEmpty())
        return std::nullopt;
    // SVG first: the image plugins would otherwise flatten it to a bitmap.
    if (looksLikeSvg(bytes))
        return decodeSvg(bytes);
    return decodeRaster(bytes);
}

std::optional<Image> readImageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileBytes)
        return std::nullopt;
    return decodeImage(file.readAll());
}

int pixelSize(const Image& image)
{
    if (image.isVector() || image.raster.width() < 1)
        return 1024;
    return image.raster.width();
}

QImage makeRep(int n)
{
    QImage bitmap(n, n, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    return bitmap;
}

void drawImage(QPainter& painter, const Image& image, const QRectF& target)
{
    if (image.isVector()) {
        QSvgRenderer renderer(image.svg);
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        renderer.render(&painter, target);
    } else if (!image.raster.isNull()) {
        painter.drawImage(target, image.raster);
    }
}

Image imageFromBitmap(QImage bitmap)
{
    const QSizeF size(bitmap.size());
    return Image{std::move(bitmap), QByteArray(), size};
}

} // namespace vintari
