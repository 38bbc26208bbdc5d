#pragma once

#include "icons/image.h"
#include "icons/letters.h"

#include <optional>

namespace vintari {

// The most prominent colourful hue of a small icon, darkened until white letters read on
// it; nothing when no pixel is opaque, colourful and not near white.
std::optional<Rgb> dominantColor(const Image& image);

// The same rule over an already sampled bitmap (any size), visited column by column.
std::optional<Rgb> dominantColorOfSample(const QImage& sample);

} // namespace vintari
