#pragma once

#include <QByteArray>
#include <QImage>

namespace vintari {

// A PNG (8-bit RGBA, not interlaced) of `image`, made for speed rather than the smallest file:
// every row but the first is "Up"-filtered and the data deflated at zlib's fastest level.
// Icons are mostly flat colour, so this costs a third of the time of the default encoder for
// files about a third larger. Empty when `image` is null or zlib fails.
QByteArray encodePng(const QImage& image);

} // namespace vintari
