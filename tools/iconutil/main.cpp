// iconutil -c icns ICONSET -o FILE: packs the icon set's PNG files into an ICNS file.
// Plain C++ without Qt: it runs on every launcher build.
#include "platform/file_io.h"
#include "platform/icns.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

using namespace vintari;

static int fail(const std::string& message)
{
    std::fprintf(stderr, "iconutil: %s\n", message.c_str());
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 6 || std::strcmp(argv[1], "-c") != 0 || std::strcmp(argv[2], "icns") != 0
        || std::strcmp(argv[4], "-o") != 0)
        return fail("usage: iconutil -c icns ICONSET -o FILE");
    const std::string iconset = argv[3];
    const std::string output = argv[5];

    std::vector<IcnsElement> elements;
    for (const IconSetSlot& slot : iconSetSlots()) {
        const std::string path = iconset + '/' + slot.fileName;
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        auto png = readFile(path);
        if (!png)
            return fail(std::string(slot.fileName) + ": cannot read");
        const auto size = pngSize(*png);
        if (!size)
            return fail(std::string(slot.fileName) + ": not a PNG image");
        if (size->width != slot.pixels || size->height != slot.pixels)
            return fail(std::string(slot.fileName) + ": is " + std::to_string(size->width) + " x "
                        + std::to_string(size->height) + " pixels, expected " + std::to_string(slot.pixels) + " x "
                        + std::to_string(slot.pixels));
        elements.push_back({slot.type, std::move(*png)});
    }
    if (elements.empty())
        return fail(iconset + ": no icon images found");
    if (!writeFileAtomically(output, writeIcns(elements)))
        return fail(output + ": " + std::strerror(errno));
    return 0;
}
