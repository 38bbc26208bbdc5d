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

ToolOutcome fail(const std::string& message) { return toolFailed("osacompile", message); }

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
    auto info = PlistDict::parse(xml);
    info->setString("CFBundleName", bundleName);
    return info->toXml();
}

} // namespace

ToolOutcome osacompileStep(const std::vector<std::string>& args, const ToolPlace& place)
{
    if (args.size() != 4 || args[0] != "-o" || args[2] != "-e")
        return fail("usage: osacompile -o BUNDLE -e SCRIPT");
    const std::string& bundle = args[1];
    const std::string& script = args[3];
    if (!parseOpenLocationScript(script))
        return fail("unsupported script: only one line of the form open location \"ADDRESS\" is understood");
    if (!bundle.ends_with(".app"))
        return fail("the bundle path must end in .app");
    struct stat st {};
    if (::lstat(bundle.c_str(), &st) == 0)
        return fail(bundle + " already exists");

    const std::string contents = bundle + "/Contents";
    const std::string applet = place.toolFolder + "/applet";
    if (!makeFolders(contents + "/MacOS") || !makeFolders(contents + "/Resources/Scripts"))
        return fail("cannot create " + bundle + ": " + std::strerror(errno));
    if (!writeFile(contents + "/Info.plist", defaultInfo(completeBaseName(bundle)))
        || !writeFile(contents + "/PkgInfo", "APPLaplt")
        || !writeFile(contents + "/Resources/Scripts/main.scpt", script + '\n')
        || !writeFile(contents + "/Resources/applet.icns", writeIcns({}))
        || !writeFile(contents + "/Resources/Assets.car", "placeholder\n"))
        return fail("cannot write the bundle at " + bundle + ": " + std::strerror(errno));
    const auto program = readFile(applet);
    if (!program || !writeFile(contents + "/MacOS/applet", *program, 0755))
        return fail("cannot copy the applet program from " + applet + ": " + std::strerror(errno));
    return {};
}

} // namespace vintari
