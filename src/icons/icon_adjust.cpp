/*
 * Reworks an icon as pixels, either cropping it to its centre or recolouring it. Both paths start
 * from a premultiplied bitmap made by bitmapOf and wrap the result as a new raster image.
 */
#include "icons/icon_adjust.h"

#include <QPainter>

namespace vintari {
namespace {

constexpr int vectorPixels = 1024;

QImage bitmapOf(const Image& image)
{
    if (!image.isVector())
        return image.raster.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage bitmap = makeRep(vectorPixels);
    QPainter painter(&bitmap);
    drawImage(painter, image, QRectF(0, 0, vectorPixels, vectorPixels));
    return bitmap;
}

} // namespace

Image safeZone(const Image& image)
{
    const QImage bitmap = bitmapOf(image);
    // A 1024-pixel bitmap gives an edge of 819 and an offset of 102; the lower bound of 1 keeps a
    // one-pixel image from an empty crop.
    const int edge = std::max(1, int(std::min(bitmap.width(), bitmap.height()) * 0.8));
    const QRect zone((bitmap.width() - edge) / 2, (bitmap.height() - edge) / 2, edge, edge);
    return imageFromBitmap(bitmap.copy(zone));
}

Image tinted(const Image& image, const QColor& color)
{
    QImage bitmap = bitmapOf(image);
    QPainter painter(&bitmap);
    // SourceIn keeps the bitmap's alpha and replaces its colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(bitmap.rect(), QColor(color.red(), color.green(), color.blue()));
    painter.end();
    return imageFromBitmap(std::move(bitmap));
}

} // namespace vintari
