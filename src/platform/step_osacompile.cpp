// osacompile: an applet bundle that opens one address.
#include "platform/tool_step.h"

#include "platform/applet_script.h"
#include "platform/file_io.h"
#include "platform/icns.h"
#include "platform/plist_dict.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace vintari {
namespace {


// The fixed names here must agree with what osacompileStep writes: the executable is MacOS/applet
// and the icon is Resources/applet.icns, for which lsregister adds the suffix itself.
std::string defaultInfo(const std::string& bundleName)
{
    static const char* const xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>CFBundleDevelopmentRegion</key><string>en</string>
<key>CFBundleExecutable</key><string>applet</string>
<key>CFBundleIconFile</key><string>applet</string>
<key>CFBundleIconName</key><string>applet</string>
<key>CFBundleIdentifier</key><string>local.applet</string>
<key>CFBundleInfoDictionaryVersion</key><string>6.0</string>
<key>CFBundlePackageType</key><string>APPL</string>
<key>CFBundleShortVersionString</key><string>1.0</string>
<key>CFBundleSignature</key><string>aplt</string>
</dict></plist>)";
    // Used without a check because the text is a constant: whoever edits it must keep it a valid
    // property list with a dictionary as its root. The name is set through the dictionary rather
    // than spliced into the text, so it is never parsed as XML.
    auto info = PlistDict::parse(xml);
    info->setString("CFBundleName", bundleName);
    return info->toXml();
}

} // namespace

ToolOutcome osacompileStep(const std::vector<std::string>& args, const ToolPlace& place)
{
    // Only one line of the form open location "ADDRESS" is understood, into a bundle named *.app.
    if (args.size() != 4 || args[0] != "-o" || args[2] != "-e" || !parseOpenLocationScript(args[3])
        || !args[1].ends_with(".app"))
        return stepFailed(StepFault::BadCall, "osacompile");
    const std::string& bundle = args[1];
    const std::string& script = args[3];
    struct stat st {};
    // lstat does not follow links, so a link to nothing also counts as present and is not written
    // through.
    if (::lstat(bundle.c_str(), &st) == 0)
        return stepFailed(StepFault::Exists, bundle);

    const std::string contents = bundle + "/Contents";
    const std::string applet = place.toolFolder + "/applet";
    // These two paths cover the folders that the files below need; Contents and Resources come
    // into being as their parents.
    for (const std::string& folder : {contents + "/MacOS", contents + "/Resources/Scripts"})
        if (const SysResult<> made = makeFolders(folder); !made)
            return systemStepFailed(made.error(), folder);
    const auto program = readFile(applet);
    if (!program)
        return systemStepFailed(program.error(), applet);
    // PkgInfo joins the package type APPL and the signature aplt from Info.plist. The script's
    // final newline does no harm, as lsregister trims the text before parsing it. The icon file
    // starts with no elements; a bundle registered in that state gets the desktop's general
    // program icon.
    const std::pair<std::string, std::string> files[] = {
        {contents + "/Info.plist", defaultInfo(completeBaseName(bundle))},
        {contents + "/PkgInfo", "APPLaplt"},
        {contents + "/Resources/Scripts/main.scpt", script + '\n'},
        {contents + "/Resources/applet.icns", writeIcns({})},
        {contents + "/Resources/Assets.car", "placeholder\n"},
    };
    for (const auto& [path, bytes] : files)
        if (const SysResult<> written = writeFile(path, bytes); !written)
            return systemStepFailed(written.error(), path);
    // Written apart from the table because it needs the execute bits: the link that a desktop
    // entry runs points at this file.
    if (const SysResult<> written = writeFile(contents + "/MacOS/applet", *program, 0755); !written)
        return systemStepFailed(written.error(), contents + "/MacOS/applet");
    return {};
}

} // namespace vintari
