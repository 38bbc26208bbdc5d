#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace vintari {

// The decoded release manifest: the newest published version and where to read about it.
struct LatestRelease {
    QString version;
    std::optional<QMap<QString, QStringList>> notes;  // by language code
    std::optional<QMap<QString, QString>> page;       // by language code
    std::optional<QMap<QString, QString>> downloads;  // by platform key
    bool operator==(const LatestRelease&) const = default;
};

// The manifest, or an Invalid failure (subject "latest.json") when the bytes are not a valid one
// (types, first character, a positive part).
Result<LatestRelease> parseLatestRelease(const QByteArray& bytes);

QList<qint64> versionParts(const QString& version);
bool isNewerVersion(const QString& candidate, const QString& reference);

// At most three lines of notes: the language's own, else the Chinese ones.
QStringList releaseNotes(const LatestRelease& release, const QString& lang);
// The manifest's download key for a processor architecture as QSysInfo names it:
// "linux-x64", "linux-arm64", or empty for one no download is made for.
QString downloadKey(const QString& cpuArchitecture);
QString thisMachinesDownloadKey();
// The download for `key` (none when empty), else the release page for the language, else the
// Chinese one; the release server's product page as last resort.
QUrl releaseURL(const LatestRelease& release, const QString& lang, const QString& key, const QString& slug);

// The release server's base URL (a build setting).
QString releaseServerBase();

} // namespace vintari
