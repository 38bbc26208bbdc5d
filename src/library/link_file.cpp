/*
 * Turns the list of links into JSON and back, and keeps the library file with its dated backups.
 * Reading goes from readLinks to decodeLinks, which tries a quick reader before the full parser.
 * Writing replaces the file with the bytes given, then stores the same bytes as the day's backup.
 * For a damaged file, keepUnreadableFileAside moves it away and newestBackup supplies links in its
 * place. Nothing here takes the library lock: changeLibrary and saveLinks hold it around these
 * steps.
 */
#include "library/link_file.h"

#include "library/file_replace.h"
#include "library/link_reader.h"
#include "library/paths.h"
#include "library/regular_file.h"
#include "text/std_text.h"
#include "platform/file_io.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace vintari {
namespace {

// A missing key gives an undefined value, which is not a string, so absent, null and wrongly typed
// members all fail alike. An empty string passes.
std::optional<QString> requiredString(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

// Missing or null both mean absent.
std::optional<QJsonValue> optionalMember(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return v;
}

// A required member that is missing, or a known one of the wrong type, rejects the link, and
// decodeLinksAsDocument then rejects the whole file.
std::optional<WebLink> decodeLink(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    auto id = requiredString(o, "id");
    auto name = requiredString(o, "name");
    auto url = requiredString(o, "url");
    if (!id || !name || !url)
        return std::nullopt;
    WebLink link{*id, *name, *url, std::nullopt, std::nullopt};

    const auto appName = optionalMember(o, "appName");
    if (appName) {
        if (!appName->isString())
            return std::nullopt;
        link.appName = appName->toString();
    }
    if (const auto window = optionalMember(o, "window")) {
        // toObject gives an empty object for any other type, so the lookups are harmless before
        // the check below. A missing "isolated" reads as false: {"browser": "firefox"} becomes
        // firefox with false, while "isolated": null is refused.
        const QJsonObject mode = window->toObject();
        const QJsonValue browser = mode.value(QLatin1String("browser")), isolated = mode.value(QLatin1String("isolated"));
        if (!window->isObject() || !browser.isString() || browser.toString().isEmpty()
            || !(isolated.isUndefined() || isolated.isBool()))
            return std::nullopt;
        link.window = WindowMode{browser.toString(), isolated.toBool()};
    }
    const auto keywords = optionalMember(o, "keywords");
    if (keywords) {
        if (!keywords->isArray())
            return std::nullopt;
        // An empty array still sets the keywords, so encodeLinks writes [] back instead of leaving
        // the member out.
        QStringList list;
        for (const QJsonValue& k : keywords->toArray()) {
            if (!k.isString())
                return std::nullopt;
            list << k.toString();
        }
        link.keywords = list;
    }
    return link;
}

} // namespace

// Returns the new path, or an empty string when nothing was moved: the file could not be read for
// another reason, or it decodes after all. readUnderLock calls this with the lock held, so no
// other lock holder replaces the file between the check and the rename.
Result<QString> keepUnreadableFileAside(const QString& path)
{
    // A library over the size limit is damaged like one that does not decode.
    const Result<QByteArray> bytes = readRegularFile(path, libraryFileLimit);
    if (!bytes && bytes.error().kind != Failure::Kind::TooLarge)
        return QString();
    if (bytes && decodeLinks(*bytes))
        return QString();
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString aside = path + ".unreadable-" + stamp;
    // rename silently replaces an existing target, so a free name is found first. A second damaged
    // file within one second becomes links.json.unreadable-20250102-030405-2, the next one ends in
    // -3.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + ".unreadable-" + stamp + "-" + QString::number(n);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return failed(systemFailure(errno, path));
    return aside;
}

namespace {

// Newest first, because yyyyMMdd sorts by name as it does by date: links-20250102.json comes
// before links-20250101.json. Both newestBackup and the pruning in keepBackup depend on this
// order.
QStringList backupFiles(const Paths& paths)
{
    return QDir(paths.backupsDir).entryList({QStringLiteral("links-*.json")}, QDir::Files, QDir::Name | QDir::Reversed);
}

// The library just written is also the day's backup: a copy of its own, since a hand edit may
// change links.json in place. A backup that cannot be written leaves the save as good as it
// was, so its failure is not the save's: it is handed up beside it.
std::vector<Failure> keepBackup(const Paths& paths, const QByteArray& bytes)
{
    const QString folder = paths.backupsDir;
    const QString path = folder + QStringLiteral("/links-%1.json").arg(QDate::currentDate().toString("yyyyMMdd"));
    // Asked before the write, since afterwards the file exists either way. Later saves on the same
    // day overwrite that day's backup and skip the pruning.
    const bool newDay = !QFileInfo::exists(path);
    SysResult<> written = makeFolders(QFile::encodeName(folder).toStdString());
    if (written)
        written = writeFileAtomically(QFile::encodeName(path).toStdString(), bytesView(bytes), 0600, false);
    if (!written)
        return {systemFailure(written.error(), path)};
    std::vector<Failure> failures;
    // mid passes over the newest libraryBackupsKept names and gives the older rest. A removal that
    // fails is noted and the loop goes on.
    if (newDay)
        for (const QString& old : backupFiles(paths).mid(libraryBackupsKept))
            if (const SysResult<> removed = removeFile(QFile::encodeName(folder + '/' + old).toStdString()); !removed)
                failures.push_back(systemFailure(removed.error(), folder + '/' + old));
    return failures;
}

} // namespace

Result<std::vector<Failure>> writeLibraryFile(const Paths& paths, const QByteArray& bytes)
{
    // A links.json that is a symbolic link (a library kept in a synced folder) stays one: the
    // file it points to is replaced.
    QString path = paths.dataFile;
    // Renaming over the link would put a plain file in its place. Links are followed one at a
    // time, and the limit of 40 ends a circle of links.
    for (int hops = 0; hops < 40 && QFileInfo(path).isSymLink(); ++hops)
        path = QFileInfo(path).symLinkTarget();
    if (Result<> written = replaceFile(path, bytes, 0600); !written)
        return failed(written.error());
    // Reached only once the library itself is replaced, so a failed save leaves the backups
    // untouched.
    return keepBackup(paths, bytes);
}

// A backup that cannot be read or decoded is passed over for the next older one. A good backup
// with no links in it still counts.
std::optional<LibraryBackup> newestBackup(const Paths& paths)
{
    for (const QString& name : backupFiles(paths)) {
        const QString path = paths.backupsDir + '/' + name;
        const Result<QByteArray> bytes = readRegularFile(path, libraryFileLimit);
        if (!bytes)
            continue;
        if (Result<QList<WebLink>> links = decodeLinks(*bytes))
            return LibraryBackup{path, std::move(*links)};
    }
    return std::nullopt;
}

// The pattern below matches the suffix keepUnreadableFileAside adds, so the two must change
// together.
QStringList keptLibraryFiles(const Paths& paths)
{
    QStringList files;
    for (const QString& name : backupFiles(paths))
        files << paths.backupsDir + '/' + name;
    const QDir support(paths.supportDir);
    for (const QString& name : support.entryList({QStringLiteral("links.json.unreadable-*")}, QDir::Files,
                                                 QDir::Name | QDir::Reversed))
        files << support.filePath(name);
    return files;
}

Result<QList<WebLink>> decodeLinks(const QByteArray& bytes)
{
    // Nothing from the quick reader is not yet a failure: the full parser decides, and supplies
    // the error if there is one.
    if (std::optional<QList<WebLink>> links = readCommonLinks(bytes))
        return std::move(*links);
    return decodeLinksAsDocument(bytes);
}

Result<QList<WebLink>> decodeLinksAsDocument(const QByteArray& bytes)
{
    const QString what = QStringLiteral("links.json");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return failed(Failure{Failure::Kind::NotJson, int(error.offset), what});
    if (!doc.isArray())
        return failed(Failure{Failure::Kind::NotALinkList, 0, what});
    QList<WebLink> links;
    const QJsonArray array = doc.array();
    links.reserve(array.size());
    for (const QJsonValue& v : array) {
        auto link = decodeLink(v);
        // The code is the entry's position counted from 1: after two good links, a bad third one
        // reports 3.
        if (!link)
            return failed(Failure{Failure::Kind::BadLink, int(links.size() + 1), what});
        links << std::move(*link);
    }
    return links;
}

// A JSON string: quotes, backslashes and control characters escaped, a lone surrogate as its
// \u escape (so the file stays valid UTF-8 and reads back the same), everything else as UTF-8.
static void appendJsonString(QByteArray& out, const QString& text)
{
    out += '"';
    const qsizetype n = text.size();
    qsizetype plainFrom = 0;
    // Text that needs no escape is converted in runs. For a"b the quote at index 1 flushes "a" and
    // moves plainFrom to 2, then the last flush writes "b".
    auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            out += QStringView(text).sliced(plainFrom, to - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // Both halves of a pair stay in the same run, since toUtf8 cannot encode half of one.
        // Skipping the second half also keeps it from being taken for a lone surrogate.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode());
        if (pair) {
            ++i;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\' && !QChar::isSurrogate(c))
            continue;
        flushPlain(i);
        plainFrom = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        }
        }
    }
    flushPlain(n);
    out += '"';
}

QByteArray encodeLinks(const QList<WebLink>& links)
{
    // Written directly rather than through QJsonDocument, which takes several times longer
    // for a large library; the layout is the same indented one.
    QByteArray out;
    // A starting guess that saves reallocations; longer links simply make the buffer grow.
    out.reserve(links.size() * 256 + 4);
    out += "[\n";
    for (qsizetype i = 0; i < links.size(); ++i) {
        const WebLink& link = links[i];
        out += "    {\n";
        auto member = [&](const char* key) {
            out += "        \"";
            out += key;
            out += "\": ";
        };
        member("id");
        appendJsonString(out, link.id);
        out += ",\n";
        member("name");
        appendJsonString(out, link.name);
        out += ",\n";
        member("url");
        appendJsonString(out, link.url);
        // Optional members bring their own comma in front, so leaving one out never leaves a stray
        // comma. decodeLink reads the absent member back as unset.
        if (link.appName) {
            out += ",\n";
            member("appName");
            appendJsonString(out, *link.appName);
        }
        if (link.keywords) {
            out += ",\n";
            member("keywords");
            out += '[';
            for (qsizetype k = 0; k < link.keywords->size(); ++k) {
                if (k > 0)
                    out += ", ";
                appendJsonString(out, link.keywords->at(k));
            }
            out += ']';
        }
        if (link.window) {
            out += ",\n";
            member("window");
            out += "{\"browser\": ";
            appendJsonString(out, link.window->browser);
            out += link.window->isolated ? ", \"isolated\": true}" : ", \"isolated\": false}";
        }
        out += "\n    }";
        out += i + 1 < links.size() ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

// No file yet means an empty library, not a failure. Other errors are passed on, so that callers
// do not mistake an unreadable library for an empty one.
Result<QList<WebLink>> readLinks(const Paths& paths)
{
    const QString path = paths.dataFile;
    const Result<QByteArray> bytes = readRegularFile(path, libraryFileLimit);
    if (!bytes && bytes.error().kind == Failure::Kind::System && bytes.error().code == ENOENT)
        return QList<WebLink>();
    if (!bytes)
        return failed(bytes.error());
    return decodeLinks(*bytes);
}

// For reading only: it moves and writes nothing, and reports no failure. An empty result may mean
// an empty library or one with neither a readable file nor a good backup, so changes go through
// changeLibrary instead.
QList<WebLink> loadLinks(const Paths& paths)
{
    if (Result<QList<WebLink>> links = readLinks(paths))
        return std::move(*links);
    if (std::optional<LibraryBackup> backup = newestBackup(paths))
        return backup->links;
    return {};
}

} // namespace vintari
