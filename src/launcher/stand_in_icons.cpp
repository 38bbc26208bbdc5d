#include "launcher/stand_in_icons.h"

#include "icons/icon_render.h"
#include "launcher/link_install.h"
#include "library/file_replace.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/regular_file.h"
#include "web/favicon.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>

namespace vintari {
namespace {

QString listFile(const Paths& paths) { return paths.supportDir + QStringLiteral("/stand-in-icons.json"); }

QStringList readList(const Paths& paths)
{
    const Result<QByteArray> bytes = readRegularFile(listFile(paths), libraryFileLimit);
    QStringList ids;
    if (bytes)
        for (const QJsonValue& id : QJsonDocument::fromJson(*bytes).array())
            if (id.isString())
                ids << id.toString();
    return ids;
}

} // namespace

QStringList standInIcons(const Paths& paths) { return readList(paths); }

Result<> markStandInIcon(const Paths& paths, const QString& id, bool standIn)
{
    // Most builds change nothing here: no lock, no write for them (an import's hot path).
    if (readList(paths).contains(id) == standIn)
        return {};
    Result<std::unique_ptr<LibraryLock>> lock = lockLibrary(paths);
    if (!lock)
        return failed(lock.error());
    QStringList ids = readList(paths);
    if (ids.contains(id) == standIn)
        return {};
    if (standIn)
        ids << id;
    else
        ids.removeAll(id);
    return replaceFile(listFile(paths), QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

QList<IconRefresh> refreshStandInIcons(const Context& context, const QList<WebLink>& links)
{
    const QStringList listed = readList(context.paths);
    QList<IconRefresh> done;
    for (const WebLink& link : links) {
        if (!listed.contains(link.id))
            continue;
        const SiteFacts site = fetchSiteFacts(context.fetch, link.url);
        if (!site.icon) {
            // Still out of reach, or answering without an icon (then there is none to wait for).
            if (site.unreachable)
                done << IconRefresh{link.name, failed(*site.unreachable)};
            else
                done << IconRefresh{link.name, markStandInIcon(context.paths, link.id, false)};
            continue;
        }
        const Image icon = renderIcon(site.icon, link.name);
        const Result<Installed> rebuilt = installAndRecord(context, link.name,
            [&](const QList<WebLink>& library) -> Result<WebLink> {
                for (const WebLink& now : library)
                    if (now.id == link.id)
                        return now; // as it is now: the user may have changed it meanwhile
                return failed(Failure{Failure::Kind::System, ENOENT, link.name, {}});
            },
            icon);
        if (!rebuilt) {
            done << IconRefresh{link.name, failed(rebuilt.error())};
            continue;
        }
        done << IconRefresh{link.name, markStandInIcon(context.paths, link.id, false), true};
    }
    return done;
}

} // namespace vintari
