#include "launcher/orphan_launchers.h"

#include "launcher/launcher_removal.h"
#include "platform/plist_dict.h"
#include "library/paths.h"
#include "library/std_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

namespace vintari {
namespace {

bool isOurs(const QString& bundle)
{
    QFile file(bundle + QStringLiteral("/Contents/Info.plist"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const auto info = PlistDict::parse(bytesView(bytes));
    return info && info->string("CFBundleIdentifier").value_or(std::string()).starts_with("local.quenmoor.");
}

} // namespace

QStringList sweepOrphanLaunchers(const QList<WebLink>& library, int minimumAgeSeconds)
{
    QSet<QString> referenced;
    for (const WebLink& link : library)
        if (link.appName)
            referenced.insert(*link.appName);
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-minimumAgeSeconds);
    QStringList swept;
    const QDir apps(Paths::appsDir());
    for (const QFileInfo& entry : apps.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (referenced.contains(entry.fileName()) || entry.lastModified() > cutoff || !isOurs(entry.filePath()))
            continue;
        if (removeLauncher(entry.fileName()))
            swept << entry.filePath();
    }
    return swept;
}

} // namespace vintari
