#pragma once

#include "icons/image.h"

#include <QByteArray>

#include <functional>
#include <optional>

class QPainter;

namespace vintari {

// Runs drawing steps on a bitmap with antialiasing and high-quality image scaling.
void drawInto(QImage& bitmap, const std::function<void(QPainter&)>& steps);

// The 1024 × 1024 icon: a rounded square with a soft shadow holding the source on white
// (64 pixels or more), or letters on the source's dominant colour or the name's palette colour.
Image renderIcon(const std::optional<Image>& source, const QString& name);

// The image stretched to size × size and encoded as 8-bit RGBA PNG; a raster that came as a
// plain PNG of that very size (see Image::png) is that file.
// NoIcon when the image has nothing to draw, the size is out of range or the encoder fails.
Result<QByteArray> pngData(const Image& image, int size);

} // namespace vintari
