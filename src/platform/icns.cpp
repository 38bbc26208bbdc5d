/*
 * Packs icon images into an ICNS container, splits one back into its elements, and reads the
 * dimensions from a PNG header. Numbers in both formats are big-endian. The container functions
 * copy image data without examining it.
 */
#include "platform/icns.h"

#include <cerrno>

#include <cstdint>

namespace vintari {

std::span<const IconSetSlot> iconSetSlots()
{
    static constexpr IconSetSlot table[] = {
        {"icon_16x16.png", "icp4", 16},       {"icon_16x16@2x.png", "ic11", 32},
        {"icon_32x32.png", "icp5", 32},       {"icon_32x32@2x.png", "ic12", 64},
        {"icon_128x128.png", "ic07", 128},    {"icon_128x128@2x.png", "ic13", 256},
        {"icon_256x256.png", "ic08", 256},    {"icon_256x256@2x.png", "ic14", 512},
        {"icon_512x512.png", "ic09", 512},    {"icon_512x512@2x.png", "ic10", 1024},
    };
    return table;
}

static void appendBigEndian32(std::string& out, std::uint32_t v)
{
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

static std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::string writeIcns(const std::vector<IcnsElement>& elements)
{
    // Lengths count their own headers: one element with 100 bytes of data has length 108, and the
    // file 116.
    std::size_t total = 8;
    for (const IcnsElement& e : elements)
        total += 8 + e.data.size();
    std::string out = "icns";
    out.reserve(total);
    appendBigEndian32(out, std::uint32_t(total));
    for (const IcnsElement& e : elements) {
        // Pads or cuts the type to four bytes, or every later offset would shift.
        out += (e.type + "    ").substr(0, 4);
        appendBigEndian32(out, std::uint32_t(e.data.size() + 8));
        out += e.data;
    }
    return out;
}

std::optional<std::vector<IcnsElement>> readIcns(std::string_view bytes)
{
    if (bytes.size() < 8 || !bytes.starts_with("icns") || bigEndian32(bytes, 4) != bytes.size())
        return std::nullopt;
    std::vector<IcnsElement> elements;
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = bigEndian32(bytes, at + 4);
        // A length below 8 could not cover its own header, and 0 would never advance `at`. The
        // loop condition keeps `bytes.size() - at` from wrapping.
        if (length < 8 || length > bytes.size() - at)
            return std::nullopt;
        elements.push_back({std::string(bytes.substr(at, 4)), std::string(bytes.substr(at + 8, length - 8))});
        at += length;
    }
    if (at != bytes.size())
        return std::nullopt;
    return elements;
}

std::optional<PixelSize> pngSize(std::string_view bytes)
{
    // 24 bytes reach through the signature, the chunk length, "IHDR" at 12, the width at 16 and
    // the height at 20.
    if (bytes.size() < 24 || !bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    return PixelSize{int(bigEndian32(bytes, 16)), int(bigEndian32(bytes, 20))};
}

} // namespace vintari
