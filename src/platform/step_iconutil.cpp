// iconutil: an icon set's PNG files packed into an ICNS file.
#include "platform/tool_step.h"

#include "platform/file_io.h"
#include "platform/icns.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace vintari {
namespace {

ToolOutcome fail(const std::string& message) { return toolFailed("iconutil", message); }

} // namespace

ToolOutcome iconutilStep(const std::vector<std::string>& args, const ToolPlace&)
{
    if (args.size() != 5 || args[0] != "-c" || args[1] != "icns" || args[3] != "-o")
        return fail("usage: iconutil -c icns ICONSET -o FILE");
    const std::string& iconset = args[2];
    const std::string& output = args[4];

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
    return {};
}

} // namespace vintari
