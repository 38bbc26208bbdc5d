// osacompile -o BUNDLE -e SCRIPT: writes an applet bundle that opens the script's address.
#include "launcher/applet_script.h"
#include "launcher/icns.h"
#include "launcher/plist_dict.h"

#include "launcher/tool_arguments.h"

#include "library/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace vintari;

static int fail(const QString& message)
{
    std::fprintf(stderr, "osacompile: %s\n", message.toLocal8Bit().constData());
    return 1;
}

static bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

static QByteArray defaultInfo(const QString& bundleName)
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
    const QStringList args = vintari::toolArguments(argc, argv);
    if (args.size() != 4 || args[0] != "-o" || args[2] != "-e")
        return fail("usage: osacompile -o BUNDLE -e SCRIPT");
    const QString bundle = args[1];
    const QString script = args[3];
    if (!parseOpenLocationScript(script))
        return fail("unsupported script: only one line of the form open location \"ADDRESS\" is understood");
    if (!bundle.endsWith(".app"))
        return fail("the bundle path must end in .app");
    if (QFileInfo::exists(bundle))
        return fail(bundle + " already exists");

    const QString contents = bundle + "/Contents";
    const QString applet = vintari::Paths::programDirectory() + "/applet";
    const QString bundleName = QFileInfo(bundle).completeBaseName();
    if (!QDir().mkpath(contents + "/MacOS") || !QDir().mkpath(contents + "/Resources/Scripts"))
        return fail("cannot create " + bundle);
    if (!writeFile(contents + "/Info.plist", defaultInfo(bundleName)) || !writeFile(contents + "/PkgInfo", "APPLaplt")
        || !writeFile(contents + "/Resources/Scripts/main.scpt", script.toUtf8() + '\n')
        || !writeFile(contents + "/Resources/applet.icns", writeIcns({}))
        || !writeFile(contents + "/Resources/Assets.car", "placeholder\n"))
        return fail("cannot write the bundle at " + bundle);
    if (!QFile::copy(applet, contents + "/MacOS/applet"))
        return fail("cannot copy the applet program from " + applet);
    QFile::setPermissions(contents + "/MacOS/applet", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                          | QFile::ExeOther);
    return 0;
}
