#pragma once

#include "failure/failure.h"

#include <QByteArray>

namespace vintari {

// What the first bytes say the data is. Only these kinds are ever decoded: a file's name or
// a server's content type never decides.
enum class ImageKind { Png, Jpeg, Gif, WebP, Ico, Bmp, Gzip, Xml, Unknown };

ImageKind sniffImage(const QByteArray& bytes);

// The Qt image format that reads a raster kind; empty for the other kinds.
QByteArray rasterFormat(ImageKind kind);

// The inflated content of gzip data (an .svgz): TooLarge past `limit` bytes, Invalid when the
// stream is broken or cut short.
Result<QByteArray> gunzip(const QByteArray& bytes, qsizetype limit);

} // namespace vintari
