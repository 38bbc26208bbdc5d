// osacompile -o BUNDLE -e SCRIPT: writes an applet bundle that opens the script's address.
// Plain C++ without Qt: it runs on every launcher build.
#include "platform/applet_script.h"
#include "platform/file_io.h"
#include "platform/icns.h"
#include "platform/plist_dict.h"
#include "platform/program_directory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

using namespace vintari;

static int fail(const std::string& message)
{
    std::fprintf(stderr, "osacompile: %s\n", message.c_str());
    return 1;
}

static std::string defaultInfo(const std::string& bundleName)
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

int main(int argc, char** argv)
{
    if (argc != 5 || std::strcmp(argv[1], "-o") != 0 || std::strcmp(argv[3], "-e") != 0)
        return fail("usage: osacompile -o BUNDLE -e SCRIPT");
    const std::string bundle = argv[2];
    const std::string script = argv[4];
    if (!parseOpenLocationScript(script))
        return fail("unsupported script: only one line of the form open location \"ADDRESS\" is understood");
    if (!bundle.ends_with(".app"))
        return fail("the bundle path must end in .app");
    struct stat st {};
    if (::lstat(bundle.c_str(), &st) == 0)
        return fail(bundle + " already exists");

    const std::string contents = bundle + "/Contents";
    const std::string applet = programDirectory() + "/applet";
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
    return 0;
}
