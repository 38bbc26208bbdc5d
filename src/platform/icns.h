#pragma once

#include "platform/file_io.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vintari {

// One file of an icon set and the ICNS element type that holds it as PNG.
struct IconSetSlot {
    const char* fileName;
    const char* type;
    int pixels;
};
std::span<const IconSetSlot> iconSetSlots();

struct IcnsElement {
    std::string type; // four characters
    std::string data;
};

// "icns" + big-endian total length, then per element its type, big-endian length
// (8-byte header included) and data.
std::string writeIcns(const std::vector<IcnsElement>& elements);
// Nothing when the lengths do not add up to the file.
std::optional<std::vector<IcnsElement>> readIcns(std::string_view bytes);

struct PixelSize {
    int width = 0;
    int height = 0;
};
// The pixel size a PNG's header declares; nothing when the bytes are not a PNG.
std::optional<PixelSize> pngSize(std::string_view bytes);

} // namespace vintari
