/*
 * Decodes the release manifest and answers questions about it: whether its version is newer, which
 * notes to show and which address to open. Parsing is strict, so one optional member of the wrong
 * type rejects the whole manifest, while the lookups are lenient and fall back to another language
 * or address. Parsing and comparison share versionParts, so a version that was accepted has at
 * least one positive number to compare.
 */
#include "update/release.h"

#include "text/unicode_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSysInfo>

#include <limits>

namespace vintari {
namespace {

// Null or missing: absent. A present value of another type: invalid (nothing outside).
template <typename T, typename Read>
std::optional<std::optional<T>> optionalMember(const QJsonObject& o, const char* key, Read read)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // The outer optional says whether the member is valid, the inner one whether it is there.
    // "notes": null gives a filled outer with an empty inner; "notes": 5 gives an empty outer,
    // which makes parseLatestRelease fail.
    if (v.isUndefined() || v.isNull())
        return std::optional<T>();
    std::optional<T> value = read(v);
    if (!value)
        return std::nullopt;
    return std::optional<T>(std::move(value));
}

std::optional<QStringList> stringList(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : v.toArray()) {
        // One item that is not a string invalidates the list, and through listMap and
        // optionalMember the whole manifest.
        if (!item.isString())
            return std::nullopt;
        list << item.toString();
    }
    return list;
}

std::optional<QMap<QString, QStringList>> listMap(const QJsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    QMap<QString, QStringList> map;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        auto list = stringList(it.value());
        if (!list)
            return std::nullopt;
        map.insert(it.key(), *list);
    }
    return map;
}

std::optional<QMap<QString, QString>> stringMap(const QJsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    QMap<QString, QString> map;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

// Reads the ASCII digits at the start and ignores the rest: "10-beta" gives 10, "beta" gives 0. A
// number too large for 64 bits also gives 0.
qint64 leadingNumber(const QString& piece)
{
    qsizetype digits = 0;
    while (digits < piece.size() && piece[digits] >= '0' && piece[digits] <= '9')
        ++digits;
    if (digits == 0)
        return 0;
    bool ok = false;
    const qint64 value = piece.left(digits).toLongLong(&ok);
    return ok ? value : 0;
}

std::optional<QUrl> webAddress(const QString& text)
{
    // Requires an absolute http or https address, so a relative path or another scheme from the
    // manifest is never handed on for opening.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return url;
}

} // namespace

Result<LatestRelease> parseLatestRelease(const QByteArray& bytes)
{
    const auto notAManifest = [] { return failed(Failure{Failure::Kind::NotAManifest, 0, QStringLiteral("latest.json")}); };
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return notAManifest();
    const QJsonObject o = doc.object();
    const QJsonValue version = o.value(QLatin1String("version"));
    if (!version.isString())
        return notAManifest();
    const auto notes = optionalMember<QMap<QString, QStringList>>(o, "notes", listMap);
    const auto page = optionalMember<QMap<QString, QString>>(o, "page", stringMap);
    const auto downloads = optionalMember<QMap<QString, QString>>(o, "downloads", stringMap);
    // Tests the outer optionals only; an absent member passes and stays empty in the release.
    if (!notes || !page || !downloads)
        return notAManifest();

    LatestRelease release{version.toString(), *notes, *page, *downloads};
    // Must come before the first character is read below, which needs a string that is not empty.
    if (release.version.isEmpty())
        return notAManifest();
    const QChar first = release.version[0];
    if (!first.isNumber() && first != 'v')
        return notAManifest();
    const QList<qint64> parts = versionParts(release.version);
    // Rejects versions without a positive part, such as "v" (no parts) or "0.0" (only zeros).
    if (std::none_of(parts.begin(), parts.end(), [](qint64 p) { return p > 0; }))
        return notAManifest();
    return release;
}

QList<qint64> versionParts(const QString& version)
{
    // "v1.10-beta.2" loses its "v", splits into "1", "10-beta" and "2", and gives 1, 10, 2. Empty
    // pieces are dropped, so "1..2" gives 1, 2.
    QString s = trimSpacesAndTabs(version);
    if (s.startsWith('v') || s.startsWith('V'))
        s.remove(0, 1);
    QList<qint64> parts;
    for (const QString& piece : s.split('.', Qt::SkipEmptyParts))
        parts << leadingNumber(piece);
    return parts;
}

bool isNewerVersion(const QString& candidate, const QString& reference)
{
    const QList<qint64> a = versionParts(candidate);
    const QList<qint64> b = versionParts(reference);
    // Parts are compared as numbers from the left, and the first difference decides: "1.10" is
    // newer than "1.9" because 10 > 9. The shorter list is padded with zeros, so "1.4" and "1.4.0"
    // are equal and neither is newer.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint64 x = i < a.size() ? a[i] : 0;
        const qint64 y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

QStringList releaseNotes(const LatestRelease& release, const QString& lang)
{
    if (!release.notes || release.notes->isEmpty())
        return {};
    QStringList chosen;
    // An empty list for the language counts as no notes and falls back to "zh" like a missing one.
    if (const auto own = release.notes->constFind(lang); own != release.notes->cend() && !own->isEmpty())
        chosen = *own;
    else
        chosen = release.notes->value(QStringLiteral("zh"));
    return chosen.mid(0, 3);
}

QString downloadKey(const QString& cpuArchitecture)
{
    if (cpuArchitecture == QLatin1String("x86_64"))
        return QStringLiteral("linux-x64");
    if (cpuArchitecture == QLatin1String("arm64") || cpuArchitecture == QLatin1String("aarch64"))
        return QStringLiteral("linux-arm64");
    return {};
}

QString thisMachinesDownloadKey() { return downloadKey(QSysInfo::currentCpuArchitecture()); }

QUrl releaseURL(const LatestRelease& release, const QString& lang, const QString& key, const QString& slug)
{
    QStringList candidates;
    if (!key.isEmpty() && release.downloads && release.downloads->contains(key))
        candidates << release.downloads->value(key);
    if (release.page && release.page->contains(lang))
        candidates << release.page->value(lang);
    if (release.page && release.page->contains(QStringLiteral("zh")))
        candidates << release.page->value(QStringLiteral("zh"));
    // Being listed is not enough: a candidate that webAddress refuses is passed over for the next.
    // A download given as a relative path therefore leads to the page for the language.
    for (const QString& candidate : candidates)
        if (auto url = webAddress(candidate))
            return *url;
    return QUrl(releaseServerBase() + "/apps/" + slug + "/");
}

QString releaseServerBase() { return QStringLiteral(VINTARI_RELEASE_BASE_URL); }

} // namespace vintari
