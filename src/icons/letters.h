#pragma once

#include <QString>

#include <array>

namespace vintari {

// An sRGB colour, components 0…1, opaque.
struct Rgb {
    double r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

const std::array<Rgb, 8>& palette();

// The palette colour of a name, hashed exactly as given (untrimmed).
Rgb paletteColor(const QString& name);

// The one or two characters a letter icon shows; never empty.
QString iconLetters(const QString& name);

} // namespace vintari
