#include "launcher/launcher_keywords.h"

#include "keywords/keyword_list.h"
#include "launcher/plist_dict.h"
#include "launcher/tool_runner.h"
#include "launcher/tools.h"
#include "library/paths.h"

#include <QFile>
#include <QFileInfo>

#include <sys/xattr.h>

namespace vintari {

bool applyKeywords(const QStringList& keywords, const QString& bundlePath)
{
    const QString infoPath = bundlePath + "/Contents/Info.plist";
    QFile in(infoPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    auto info = PlistDict::parse(in.readAll());
    in.close();
    if (!info)
        return false;

    // Stale keywords from older builds must never linger; the result does not matter.
    removexattr(bundlePath.toLocal8Bit().constData(), "com.apple.metadata:kMDItemKeywords");

    const QStringList current = info->stringList(altNamesKey).value_or(QStringList());
    if (current == keywords)
        return false;
    if (keywords.isEmpty())
        info->remove(altNamesKey);
    else
        info->setStringList(altNamesKey, keywords);

    const QByteArray xml = info->toXml();
    QFile out(infoPath);
    if (xml.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(xml) != xml.size())
        return false;
    out.close();

    run(Tools::codesign(), {"--force", "--deep", "-s", "-", bundlePath});
    run(Tools::touch(), {bundlePath});
    run(Tools::lsregister(), {"-f", bundlePath});
    run(Tools::mdimport(), {bundlePath});
    return true;
}

void syncAllKeywords(const QList<WebLink>& links)
{
    for (const WebLink& link : links) {
        if (!link.appName)
            continue;
        const QString bundle = Paths::launcherPath(*link.appName);
        if (bundle.isEmpty() || !QFileInfo::exists(bundle))
            continue;
        applyKeywords(searchKeywords(link), bundle);
    }
}

} // namespace vintari
