// iconutil: an icon set's PNG files packed into an ICNS file.
#include "platform/tool_step.h"

#include "platform/file_io.h"
#include "platform/icns.h"

#include <cerrno>
#include <string>

namespace vintari {
ToolOutcome iconutilStep(const std::vector<std::string>& args, const ToolPlace&)
{
    if (args.size() != 5 || args[0] != "-c" || args[1] != "icns" || args[3] != "-o")
        return stepFailed(StepFault::BadCall, "iconutil");
    const std::string& iconset = args[2];
    const std::string& output = args[4];

    std::vector<IcnsElement> elements;
    // Goes by the slot table, not by the folder's contents: files with other names are ignored,
    // and the elements follow the table's order.
    for (const IconSetSlot& slot : iconSetSlots()) {
        const std::string path = iconset + '/' + slot.fileName;
        auto png = readFile(path);
        // Only a missing file is skipped. A file that exists but cannot be read fails the step, or
        // the ICNS would lack a size without notice.
        if (!png && png.error() == ENOENT)
            continue; // the set holds the sizes it has
        if (!png)
            return systemStepFailed(png.error(), path);
        const auto size = pngSize(*png);
        if (!size)
            return stepFailed(StepFault::NotAPng, path);
        // Each slot is square, so both sides must match; the failure carries the expected side in
        // `code`.
        if (size->width != slot.pixels || size->height != slot.pixels)
            return stepFailed(StepFault::WrongIconSize, path, slot.pixels);
        elements.push_back({slot.type, std::move(*png)});
    }
    // Reached with nothing when the folder itself is missing too, as each read then gives ENOENT.
    if (elements.empty())
        return stepFailed(StepFault::NoIconImages, iconset);
    if (const SysResult<> written = writeFileAtomically(output, writeIcns(elements)); !written)
        return systemStepFailed(written.error(), output);
    return {};
}

} // namespace vintari
