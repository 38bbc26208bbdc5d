#include "icons/image.h"

#include "library/regular_file.h"

#include "icons/image_sniff.h"
#include "icons/png_check.h"
#include "icons/png_decode.h"
#include "icons/svg_clean.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cerrno>

namespace vintari {
namespace {

// A small file that claims a huge canvas must not cost gigabytes: rasters above this many
// pixels are decoded scaled down to fit `scaledSide`, and the reader refuses any single
// allocation over 256 MB (set below), which stops bombs that cannot be decoded scaled.
constexpr qint64 maxPixels = 32LL * 1024 * 1024;
constexpr int scaledSide = 2048;
constexpr qint64 maxFileBytes = 64LL * 1024 * 1024;
constexpr qsizetype maxSvgBytes = 8 * 1024 * 1024;


Failure notAnImage() { return Failure{Failure::Kind::NotAnImage}; }

Result<Image> decodeSvg(const QByteArray& bytes)
{
    Result<QByteArray> clean = cleanSvg(bytes, SvgBudget{maxSvgBytes});
    if (!clean)
        return failed(clean.error());
    QSvgRenderer renderer(*clean);
    if (!renderer.isValid())
        return failed(notAnImage());
    QSizeF size = renderer.defaultSize();
    if (size.isEmpty())
        size = renderer.viewBoxF().size();
    if (!(size.width() > 0 && size.height() > 0))
        return failed(Failure{Failure::Kind::NoImageSize});
    return Image{QImage(), *clean, size};
}

// The size a raster of `full` pixels is decoded at: itself, or fitted into scaledSide.
QSize decodedSize(const QSize& full)
{
    if (qint64(full.width()) * full.height() <= maxPixels)
        return full;
    return full.scaled(scaledSide, scaledSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

Result<Image> decodeRaster(const QByteArray& bytes, const QByteArray& format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the signature: probing every image plugin by content would load
    // them all, which cost a command more than decoding the image.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failed(notAnImage());

    // Several frames (an .ico) yield the largest one.
    int best = 0;
    qint64 bestArea = -1;
    const int frames = std::max(1, reader.imageCount());
    for (int i = 0; i < frames && i < 64; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QSize s = reader.size();
        const qint64 area = s.isValid() ? qint64(s.width()) * s.height() : 0;
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }

    // Read again from the start so the chosen frame is decoded fresh.
    buffer.seek(0);
    QImageReader frameReader(&buffer, format);
    frameReader.setAutoDetectImageFormat(false);
    frameReader.setAutoTransform(true);
    if (best > 0 && !frameReader.jumpToImage(best))
        return failed(notAnImage());
    const QSize full = frameReader.size();
    if (full.isValid() && !full.isEmpty() && decodedSize(full) != full)
        frameReader.setScaledSize(decodedSize(full));
    QImage image;
    if (!frameReader.read(&image) || image.isNull() || image.width() < 1 || image.height() < 1)
        return failed(notAnImage());
    if (qint64(image.width()) * image.height() > maxPixels)
        image = image.scaled(decodedSize(image.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    return Image{image, QByteArray(), QSizeF(image.size())};
}

} // namespace

Result<Image> decodeImage(const QByteArray& bytes)
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(256);
        return true;
    }();
    (void)limited;
    const ImageKind kind = sniffImage(bytes);
    switch (kind) {
    case ImageKind::Xml:
        return decodeSvg(bytes);
    case ImageKind::Gzip: {
        // A compressed SVG is checked as what it inflates to, never as it came.
        const Result<QByteArray> inflated = gunzip(bytes, maxSvgBytes);
        if (!inflated) // over the budget is said as such; a broken stream is not an image
            return failed(inflated.error().kind == Failure::Kind::TooLarge ? inflated.error() : notAnImage());
        if (sniffImage(*inflated) != ImageKind::Xml)
            return failed(notAnImage());
        return decodeSvg(*inflated);
    }
    case ImageKind::Unknown:
        return failed(Failure{Failure::Kind::UnknownImageFormat});
    case ImageKind::Png:
        if (std::optional<CommonPng> common = decodeCommonPng(bytes, maxPixels))
            return Image{common->image, QByteArray(), QSizeF(common->image.size()), common->plain};
        if (!isWholePng(bytes))
            return failed(notAnImage());
        [[fallthrough]];
    default:
        return decodeRaster(bytes, rasterFormat(kind));
    }
}

Result<Image> readImageFile(const QString& path)
{
    const Result<QByteArray> bytes = readRegularFile(path, maxFileBytes);
    if (!bytes)
        return failed(bytes.error());
    Result<Image> image = decodeImage(*bytes);
    if (!image) {
        Failure why = image.error();
        why.subject = path;
        return failed(why);
    }
    return image;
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
    if (!(image.size.width() > 0 && image.size.height() > 0))
        return;
    // Fitted with its aspect kept and centred; what is left stays transparent.
    const QSizeF fitted = image.size.scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF rect(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    if (image.isVector()) {
        QSvgRenderer renderer(image.svg);
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        renderer.render(&painter, rect);
    } else if (!image.raster.isNull()) {
        painter.drawImage(rect, image.raster);
    }
}

Image imageFromBitmap(QImage bitmap)
{
    const QSizeF size(bitmap.size());
    return Image{std::move(bitmap), QByteArray(), size};
}

} // namespace vintari
