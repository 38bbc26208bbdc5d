#pragma once

#include "icons/image.h"

#include <QColor>

namespace vintari {

// Full-bleed art made to be cut to any shape keeps what matters inside a centred circle of
// 80 % of its width: that square, as a bitmap (a vector is drawn at 1024 pixels first).
Image safeZone(const Image& image);

// A one-colour silhouette (a pinned-tab mask icon) in `color`: its shape, every pixel that colour.
Image tinted(const Image& image, const QColor& color);

} // namespace vintari
