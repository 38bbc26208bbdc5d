#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

namespace vintari {

// A decoded picture: a raster bitmap, or an SVG kept as a vector and drawn at the size
// asked for. `size` is in points; one point is one pixel for rasters.
struct Image {
    QImage raster;          // ARGB32 premultiplied, when a raster
    QByteArray svg;         // the document, when a vector
    QSizeF size;
    QByteArray png = {};    // the raster as a plain PNG file of its own size, when it came as one

    bool isVector() const { return !svg.isEmpty(); }
};

// Decodes PNG, JPEG, GIF, ICO (largest frame), BMP, WebP and SVG (also gzip-compressed),
// chosen by the data's signature. Very large rasters come back scaled down; an SVG comes back
// cleaned of everything outside itself. A failure that says why for undecodable bytes, empty
// images, bombs, SVGs over their budget and SVGs that declare external entities.
Result<Image> decodeImage(const QByteArray& bytes);
// The same for a file, whose name becomes the failure's subject.
Result<Image> readImageFile(const QString& path);

// The largest raster width; 1024 for a vector or an image without pixels.
int pixelSize(const Image& image);

// An n × n transparent bitmap, one point a pixel.
QImage makeRep(int n);

// Draws the whole image into `target` (top-left coordinates), smoothly scaled with its
// aspect kept and centred.
void drawImage(QPainter& painter, const Image& image, const QRectF& target);

// Wraps a bitmap as an image of its own pixel size.
Image imageFromBitmap(QImage bitmap);

} // namespace vintari
