/*
 * Keeps a set of link ids as a compact JSON array in one file of the support folder. Looking takes
 * no lock; a change is a read, an edit and a replacement of the whole file, so it has to run under
 * the library lock, or two programs could each write back a list without the other's id.
 */
#include "launcher/stand_in_icons.h"

#include "library/file_replace.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/regular_file.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>

namespace vintari {
namespace {

QString listFile(const Paths& paths) { return paths.supportDir + QStringLiteral("/stand-in-icons.json"); }

QStringList readList(const Paths& paths)
{
    // A file that cannot be read or holds no JSON array gives an empty list, and entries that are
    // not strings are skipped.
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
    return markStandInIconUnderLock(paths, id, standIn);
}

Result<> markStandInIconUnderLock(const Paths& paths, const QString& id, bool standIn)
{
    // Read again under the lock: another program may have changed the list since the unlocked look
    // in markStandInIcon.
    QStringList ids = readList(paths);
    if (ids.contains(id) == standIn)
        return {};
    if (standIn)
        ids << id;
    else
        ids.removeAll(id);
    return replaceFile(listFile(paths), QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

} // namespace vintari
