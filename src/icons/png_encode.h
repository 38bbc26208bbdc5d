#pragma once

#include <QByteArray>
#include <QImage>

namespace vintari {

// A PNG (8-bit RGBA, not interlaced) of `image`, made for speed rather than the smallest file:
// every row but the first is "Up"-filtered and the whole data deflated at once by libdeflate
// at a fast level. Icons are mostly flat colour, so this costs a quarter of the time of Qt's
// encoder for files of about its size. Empty when `image` is null or memory runs out.
QByteArray encodePng(const QImage& image);

} // namespace vintari
