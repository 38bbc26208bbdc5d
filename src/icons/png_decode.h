#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace vintari {

// Decodes the common kind of PNG (8-bit RGB or RGBA, not interlaced, no colour key, no
// orientation chunk, at most `maxPixels` pixels) straight to premultiplied ARGB32, inflating
// with libdeflate: a 512-pixel icon in about a third of the CPU Qt's reader takes
// (bench_icons). Nothing for any other
// kind or any irregularity (a bad checksum, short or extra data), which Qt's reader then
// handles as it always did. Pixels come out as Qt's reader gives them: no gamma or colour
// profile is applied.
struct CommonPng {
    QImage image;
    // The same picture as a plain PNG: the original's signature, header, image data and end
    // chunks, every other chunk left out. Exported as it is at its own size, where encoding
    // again would only cost time.
    QByteArray plain;
};
std::optional<CommonPng> decodeCommonPng(const QByteArray& bytes, qint64 maxPixels);

} // namespace vintari
