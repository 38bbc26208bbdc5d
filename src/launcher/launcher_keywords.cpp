#include "launcher/launcher_keywords.h"

#include "keywords/keyword_list.h"
#include "platform/plist_dict.h"
#include "launcher/tool_runner.h"
#include "launcher/tools.h"
#include "library/paths.h"
#include "library/std_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/xattr.h>

namespace vintari {
namespace {

void setOrRemove(PlistDict& info, const char* key, const QStringList& values)
{
    if (values.isEmpty())
        info.remove(key);
    else
        info.setStringList(key, utf8List(values));
}

} // namespace

KeywordUpdate applyKeywords(const QStringList& keywords, const QString& bundlePath, const QStringList& desktopExtras)
{
    const QString infoPath = bundlePath + "/Contents/Info.plist";
    QFile in(infoPath);
    if (!in.open(QIODevice::ReadOnly))
        return {false, infoPath + QCoreApplication::translate("Launcher", "：") + in.errorString()};
    const QByteArray bytes = in.readAll();
    auto info = PlistDict::parse(bytesView(bytes));
    in.close();
    if (!info)
        return {false, QCoreApplication::translate("Launcher", "读取 Info.plist 失败：") + infoPath};

    // Stale keywords from older builds must never linger; the result does not matter.
    removexattr(bundlePath.toLocal8Bit().constData(), "com.apple.metadata:kMDItemKeywords");

    const QStringList current = textList(info->stringList(altNamesKey).value_or(std::vector<std::string>()));
    const QStringList currentExtras = textList(info->stringList(desktopExtrasKey).value_or(std::vector<std::string>()));
    if (current == keywords && currentExtras == desktopExtras) {
        // An entry of an older layout runs a program named after the identifier, which
        // desktop search matches against what users type: register it again.
        const QString id = fromUtf8(info->string("CFBundleIdentifier").value_or(std::string()));
        const QFileInfo oldProgram(Paths::dataHome() + QStringLiteral("/vintari/launch/") + id);
        if (id.isEmpty() || id.contains('/') || !oldProgram.isSymLink())
            return {};
        if (const RunResult r = run(Tools::lsregister(), {"-f", bundlePath}); r.status != 0)
            return {false, toolFailure(Tools::lsregister(), r)};
        return {};
    }
    setOrRemove(*info, altNamesKey, keywords);
    setOrRemove(*info, desktopExtrasKey, desktopExtras);

    const QByteArray xml = toBytes(info->toXml());
    QFile out(infoPath);
    if (xml.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(xml) != xml.size()
        || !out.flush())
        return {false, infoPath + QCoreApplication::translate("Launcher", "：") + out.errorString()};
    out.close();

    const QList<std::pair<QString, QStringList>> steps{{Tools::codesign(), {"--force", "--deep", "-s", "-", bundlePath}},
                                                       {Tools::touch(), {bundlePath}},
                                                       {Tools::lsregister(), {"-f", bundlePath}},
                                                       {Tools::mdimport(), {bundlePath}}};
    for (const auto& [tool, arguments] : steps)
        if (const RunResult r = run(tool, arguments); r.status != 0)
            return {true, toolFailure(tool, r)};
    return {true, {}};
}

QStringList syncAllKeywords(const QList<WebLink>& links)
{
    QStringList failures;
    for (const WebLink& link : links) {
        if (!link.appName)
            continue;
        const QString bundle = Paths::launcherPath(*link.appName);
        if (bundle.isEmpty() || !QFileInfo::exists(bundle))
            continue;
        const KeywordUpdate update = applyKeywords(searchKeywords(link), bundle, desktopSearchExtras(link));
        if (!update.error.isEmpty())
            failures << link.name + QStringLiteral(": ") + update.error;
    }
    return failures;
}

} // namespace vintari
