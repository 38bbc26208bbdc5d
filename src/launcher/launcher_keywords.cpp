#include "launcher/launcher_keywords.h"

#include "keywords/keyword_list.h"
#include "platform/plist_dict.h"
#include "launcher/info_plist.h"
#include "launcher/tool_runner.h"
#include "context/context.h"
#include "library/paths.h"
#include "text/std_text.h"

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

Result<bool> applyKeywords(const Context& context, const QStringList& keywords, const QString& bundlePath, const QStringList& desktopExtras)
{
    const QString infoPath = bundlePath + "/Contents/Info.plist";
    Result<PlistDict> info = readInfoPlist(infoPath);
    if (!info)
        return failed(info.error());

    // Stale keywords from older builds must never linger; the result does not matter.
    removexattr(bundlePath.toLocal8Bit().constData(), "com.apple.metadata:kMDItemKeywords");

    const QStringList current = textList(info->stringList(altNamesKey).value_or(std::vector<std::string>()));
    const QStringList currentExtras = textList(info->stringList(desktopExtrasKey).value_or(std::vector<std::string>()));
    if (current == keywords && currentExtras == desktopExtras) {
        // An entry of an older layout runs a program named after the identifier, which
        // desktop search matches against what users type: register it again.
        const QString id = fromUtf8(info->string("CFBundleIdentifier").value_or(std::string()));
        const QFileInfo oldProgram(context.paths.dataHome + QStringLiteral("/vintari/launch/") + id);
        if (id.isEmpty() || id.contains('/') || !oldProgram.isSymLink())
            return false;
        if (Result<> registered = runTool(context.tools.lsregister(), {"-f", bundlePath}); !registered)
            return failed(registered.error());
        return false;
    }
    setOrRemove(*info, altNamesKey, keywords);
    setOrRemove(*info, desktopExtrasKey, desktopExtras);

    if (Result<> written = writeInfoPlist(infoPath, *info); !written)
        return failed(written.error());

    const QList<std::pair<QString, QStringList>> steps{{context.tools.codesign(), {"--force", "--deep", "-s", "-", bundlePath}},
                                                       {context.tools.touch(), {bundlePath}},
                                                       {context.tools.lsregister(), {"-f", bundlePath}},
                                                       {context.tools.mdimport(), {bundlePath}}};
    for (const auto& [tool, arguments] : steps)
        if (Result<> ran = runTool(tool, arguments); !ran)
            return failed(ran.error());
    return true;
}


QList<KeywordFailure> syncAllKeywords(const Context& context, const QList<WebLink>& links)
{
    QList<KeywordFailure> failures;
    for (const WebLink& link : links) {
        if (!link.appName)
            continue;
        const QString bundle = context.paths.launcherPath(*link.appName);
        if (bundle.isEmpty() || !QFileInfo::exists(bundle))
            continue;
        if (Result<bool> update = applyKeywords(context, searchKeywords(link), bundle, desktopSearchExtras(link)); !update)
            failures << KeywordFailure{link.name, update.error()};
    }
    return failures;
}

} // namespace vintari
