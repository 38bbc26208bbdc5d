#include "bookmarks/bookmark_file.h"

#include "library/link_file.h"
#include "library/paths.h"
#include "library/file_replace.h"
#include "library/regular_file.h"
#include "bookmarks/bookmark_roots.h"
#include "bookmarks/browser_icons.h"
#include "bookmarks/database_copy.h"
#include "bookmarks/html_attr.h"
#include "web/data_url.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDateTime>
#include <QImage>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <cerrno>
#include <functional>
#include <vector>

namespace vintari {
namespace {

Failure notBookmarks() { return {Failure::Kind::NotBookmarks}; }

// The character references bookmark files use; anything else stays as written.
QString decodeEntities(const QString& text)
{
    if (!text.contains('&'))
        return text;
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|amp|lt|gt|quot|apos|nbsp);"));
    static const QHash<QString, QString> named{{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""},
                                               {"apos", "'"}, {"nbsp", QString(QChar(0xA0))}};
    QString out;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        if (name.startsWith('#')) {
            bool ok = false;
            const uint code = name[1].toLower() == 'x' ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t scalar = char32_t(code);
                out += QString::fromUcs4(&scalar, 1);
            } else {
                out += m.captured(0);
            }
        } else {
            out += named.value(name);
        }
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QByteArray dataImage(const QString& address) { return imageDataUrlBytes(address).value_or(QByteArray()); }

QStringList splitTags(const QString& tags)
{
    QStringList out;
    for (const QString& tag : tags.split(',', Qt::SkipEmptyParts))
        if (!tag.trimmed().isEmpty())
            out << tag.trimmed();
    return out;
}

QByteArray smallIconPng(const Paths& paths, const QString& id)
{
    const QImage icon(paths.iconPNG(id));
    if (icon.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG");
    return png;
}

QString escapeHtml(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

namespace {

// Which browser wrote a bookmark file decides what its top level is: Firefox writes the menu's
// bookmarks there and marks the toolbar and "other" folders; the Chromium family writes the
// bar as a marked folder and its other (and mobile) bookmarks at the top level.
struct HtmlRoots {
    QString topLevel;  // the root of bookmarks outside any marked folder
    QString toolbar;   // the root a PERSONAL_TOOLBAR_FOLDER stands for
};

HtmlRoots htmlRoots(const QByteArray& bytes)
{
    const bool firefox = bytes.contains("UNFILED_BOOKMARKS_FOLDER")
                         || bytes.left(4096).toLower().contains("content-security-policy");
    if (firefox)
        return {QStringLiteral("menu"), QStringLiteral("toolbar")};
    if (bytes.contains("PERSONAL_TOOLBAR_FOLDER"))
        return {QStringLiteral("other"), QStringLiteral("bookmark_bar")};
    return {};
}

// The folders of a bookmark, its root's shown name first when the file has roots.
void placeInRoot(Bookmark& b, const QStringList& folders, const QStringList& folderRoots, const HtmlRoots& roots)
{
    b.folders = folders;
    if (!folderRoots.isEmpty() && !folderRoots.first().isEmpty()) {
        b.root = folderRoots.first();
        b.folders[0] = rootFolderName(b.root);
    } else if (!roots.topLevel.isEmpty()) {
        b.root = roots.topLevel;
        b.folders.prepend(rootFolderName(b.root));
    }
}

QString markedRoot(const QString& h3Attributes, const HtmlRoots& roots)
{
    if (roots.topLevel.isEmpty())
        return {};
    if (htmlAttr(h3Attributes, QStringLiteral("personal_toolbar_folder")))
        return roots.toolbar;
    if (htmlAttr(h3Attributes, QStringLiteral("unfiled_bookmarks_folder")))
        return QStringLiteral("unfiled");
    return {};
}

} // namespace

Result<QList<Bookmark>> parseNetscapeBookmarks(const QByteArray& bytes)
{
    const QString html = QString::fromUtf8(bytes);
    const HtmlRoots roots = htmlRoots(bytes);
    // Folders open with <H3>name</H3> followed by <DL>, and close with </DL>.
    static const QRegularExpression token(
        QStringLiteral(R"(<(/?)dl\b[^>]*>|<h3\b([^>]*)>(.*?)</h3\s*>|<a\b([^>]*)>(.*?)</a\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<Bookmark> bookmarks;
    QStringList folders, folderRoots;
    QList<bool> named; // whether each open <DL> pushed a folder name
    std::optional<std::pair<QString, QString>> pendingFolder; // name, root key
    bool sawList = false;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(3) >= 0) {
            const QString root = folders.isEmpty() ? markedRoot(QStringLiteral("<h3 ") + m.captured(2) + '>', roots) : QString();
            pendingFolder = {decodeEntities(m.captured(3)).simplified(), root};
        } else if (m.capturedStart(4) >= 0) {
            const QString attributes = QStringLiteral("<a ") + m.captured(4) + '>';
            const std::optional<QString> href = htmlAttr(attributes, QStringLiteral("href"));
            if (!href)
                continue;
            Bookmark b;
            b.title = decodeEntities(m.captured(5)).simplified();
            b.url = decodeEntities(*href).trimmed();
            placeInRoot(b, folders, folderRoots, roots);
            b.tags = splitTags(decodeEntities(htmlAttr(attributes, QStringLiteral("tags")).value_or(QString())));
            b.iconData = dataImage(htmlAttr(attributes, QStringLiteral("icon")).value_or(QString()));
            bookmarks << b;
        } else if (m.captured(1).isEmpty()) { // <DL>
            sawList = true;
            named << pendingFolder.has_value();
            if (pendingFolder && folders.size() >= maxFolderDepth)
                return failed(Failure{Failure::Kind::TooDeep, maxFolderDepth, {}, {}});
            if (pendingFolder) {
                folders << pendingFolder->first;
                folderRoots << pendingFolder->second;
            }
            pendingFolder.reset();
        } else if (!named.isEmpty()) { // </DL>
            if (named.takeLast() && !folders.isEmpty()) {
                folders.removeLast();
                folderRoots.removeLast();
            }
        }
    }
    if (!sawList && bookmarks.isEmpty())
        return failed(notBookmarks());
    return bookmarks;
}

namespace {

const QStringList chromiumRoots{"bookmark_bar", "other", "synced"};

// The roots in the order browsers show them: the known ones first.
QStringList chromiumRootOrder(const QJsonObject& roots)
{
    QStringList order = chromiumRoots;
    for (const QString& key : roots.keys())
        if (!order.contains(key))
            order << key;
    return order;
}

} // namespace

Result<QList<Bookmark>> parseChromiumBookmarks(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    const QJsonObject roots = doc.object().value(QStringLiteral("roots")).toObject();
    if (error.error != QJsonParseError::NoError || roots.isEmpty())
        return failed(notBookmarks());
    QList<Bookmark> bookmarks;
    QString root;
    // Depth first over an explicit stack: the file decides how deep the folders go, never how
    // deep our stack does.
    struct Level {
        QJsonArray children;
        qsizetype next;
        QStringList folders;
    };
    const auto walk = [&](const QJsonObject& top) -> Result<> {
        std::vector<Level> stack;
        const auto enter = [&](const QJsonObject& folder, QStringList folders) -> Result<> {
            if (stack.size() >= size_t(maxFolderDepth))
                return failed(Failure{Failure::Kind::TooDeep, maxFolderDepth, {}, {}});
            // A root is shown by its key, whatever title the file stores for it.
            const QString stored = folder.value(QStringLiteral("name")).toString().trimmed();
            folders << (folders.isEmpty() && !root.isEmpty() ? rootFolderName(root) : stored);
            stack.push_back({folder.value(QStringLiteral("children")).toArray(), 0, std::move(folders)});
            return {};
        };
        if (!top.contains(QStringLiteral("children")))
            return {};
        if (Result<> entered = enter(top, {}); !entered)
            return entered;
        while (!stack.empty()) {
            Level& level = stack.back();
            if (level.next == level.children.size()) {
                stack.pop_back();
                continue;
            }
            const QJsonObject node = level.children.at(level.next++).toObject();
            if (node.value(QStringLiteral("type")).toString() == QLatin1String("url"))
                bookmarks << Bookmark{node.value(QStringLiteral("name")).toString().simplified(),
                                      node.value(QStringLiteral("url")).toString().trimmed(), level.folders, {}, {}, root};
            else if (node.contains(QStringLiteral("children")))
                if (Result<> entered = enter(node, level.folders); !entered)
                    return entered;
        }
        return {};
    };
    for (const QString& key : chromiumRootOrder(roots)) {
        root = chromiumRoots.contains(key) ? key : QString();
        if (roots.value(key).isObject())
            if (Result<> walked = walk(roots.value(key).toObject()); !walked)
                return failed(walked.error());
    }
    return bookmarks;
}

namespace {

struct PlacesRow {
    qint64 id, parent;
    int type;
    QString title, guid, url;
};

using PlacesTree = QHash<qint64, QList<PlacesRow>>; // the rows of each folder, in order

// Every bookmark row by its folder; nothing when the database holds no bookmarks table.
std::optional<PlacesTree> readPlacesTree(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT b.id, b.parent, b.type, IFNULL(b.title, ''), IFNULL(b.guid, ''), "
                               "IFNULL(p.url, '') FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk "
                               "ORDER BY b.parent, b.position, b.id")))
        return std::nullopt;
    PlacesTree children;
    while (q.next())
        children[q.value(1).toLongLong()] << PlacesRow{q.value(0).toLongLong(), q.value(1).toLongLong(),
                                                       q.value(2).toInt(), q.value(3).toString(),
                                                       q.value(4).toString(), q.value(5).toString()};
    return children;
}

// The tags root's id (-1 when there is none). Tags are folders below it holding entries for
// the same addresses.
qint64 placesTagsRoot(const PlacesTree& children)
{
    for (const auto& siblings : children)
        for (const PlacesRow& r : siblings)
            if (r.guid == QLatin1String("tags________"))
                return r.id;
    return -1;
}

QHash<QString, QStringList> placesTags(const PlacesTree& children, qint64 tagsRoot)
{
    QHash<QString, QStringList> tagsOf;
    for (const PlacesRow& tag : children.value(tagsRoot))
        for (const PlacesRow& entry : children.value(tag.id))
            tagsOf[entry.url] << tag.title;
    return tagsOf;
}

// A walk over the places tree, depth first over an explicit stack. Each folder is entered
// once: a parent cycle or two rows with one id cannot make the walk go round.
class PlacesWalk {
public:
    explicit PlacesWalk(const PlacesTree& children)
        : children_(children), tagsRoot_(placesTagsRoot(children)), tagsOf_(placesTags(children, tagsRoot_))
    {
    }

    // The places root holds the menu, toolbar, … folders, which real profiles title "menu",
    // "toolbar", …: they are shown as Firefox shows them.
    Result<QList<Bookmark>> run()
    {
        for (const PlacesRow& top : children_.value(0)) {
            for (const PlacesRow& r : children_.value(top.id)) {
                if (r.id == tagsRoot_ || r.type != 2)
                    continue;
                root_ = firefoxRootKey(r.guid);
                if (Result<> walked = walk(r.id, {root_.isEmpty() ? r.title : rootFolderName(root_)}); !walked)
                    return failed(walked.error());
            }
        }
        return bookmarks_;
    }

private:
    struct Level {
        const QList<PlacesRow>* rows;
        qsizetype next;
        QStringList folders;
    };

    Result<> enter(qint64 folder, QStringList folders)
    {
        if (entered_.contains(folder))
            return {};
        if (stack_.size() >= size_t(maxFolderDepth))
            return failed(Failure{Failure::Kind::TooDeep, maxFolderDepth});
        entered_.insert(folder);
        const auto rows = children_.constFind(folder);
        stack_.push_back({rows == children_.cend() ? &none_ : &*rows, 0, std::move(folders)});
        return {};
    }

    Result<> walk(qint64 folder, QStringList folders)
    {
        if (Result<> first = enter(folder, std::move(folders)); !first)
            return first;
        while (!stack_.empty()) {
            Level& level = stack_.back();
            if (level.next == level.rows->size()) {
                stack_.pop_back();
                continue;
            }
            const PlacesRow& r = level.rows->at(level.next++);
            if (r.id == tagsRoot_)
                continue;
            if (r.type == 1 && !r.url.isEmpty())
                bookmarks_ << Bookmark{r.title.simplified(), r.url, level.folders, tagsOf_.value(r.url), {}, root_};
            else if (r.type == 2)
                if (Result<> inner = enter(r.id, level.folders + QStringList{r.title}); !inner)
                    return inner;
        }
        return {};
    }

    const PlacesTree& children_;
    const qint64 tagsRoot_;
    const QHash<QString, QStringList> tagsOf_;
    const QList<PlacesRow> none_;
    QList<Bookmark> bookmarks_;
    QString root_;
    QSet<qint64> entered_;
    std::vector<Level> stack_;
};

// The bookmarks of an open places database in the order Firefox shows them, with their tags;
// NotBookmarks when it is not one, TooDeep when its folders nest too deep.
Result<QList<Bookmark>> placesBookmarks(const QSqlDatabase& db)
{
    const std::optional<PlacesTree> tree = readPlacesTree(db);
    if (!tree)
        return failed(notBookmarks());
    return PlacesWalk(*tree).run();
}

} // namespace

Result<QList<Bookmark>> readFirefoxPlaces(const QString& path)
{
    return readDatabaseCopy<QList<Bookmark>>(path, placesBookmarks, notBookmarks());
}

std::optional<QString> bookmarkFileIn(const QString& folder)
{
    for (const char* name : {"places.sqlite", "Bookmarks"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        if (QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

namespace {

Result<QList<Bookmark>> readBookmarkPath(const QString& given);

} // namespace

Result<QList<Bookmark>> readBookmarkFile(const QString& given)
{
    Result<QList<Bookmark>> read = readBookmarkPath(given);
    // The parsers do not know the file they read.
    if (!read && read.error().kind == Failure::Kind::TooDeep && read.error().subject.isEmpty())
        read.error().subject = given;
    return read;
}

namespace {

Result<QList<Bookmark>> readBookmarkPath(const QString& given)
{
    QString path = given;
    if (QFileInfo(given).isDir()) {
        const std::optional<QString> inside = bookmarkFileIn(given);
        if (!inside)
            return failed(Failure{Failure::Kind::NoBookmarksIn, 0, QDir::toNativeSeparators(given)});
        path = *inside;
    }
    const Result<QByteArray> head = readRegularFileHead(path, 64);
    if (!head)
        return failed(head.error());
    const QDir profile = QFileInfo(path).dir();
    if (head->startsWith("SQLite format 3")) {
        Result<QList<Bookmark>> bookmarks = readFirefoxPlaces(path);
        if (bookmarks)
            addFirefoxIcons(*bookmarks, profile.filePath(QStringLiteral("favicons.sqlite")));
        return bookmarks;
    }
    const Result<QByteArray> read = readRegularFile(path, 256LL * 1024 * 1024);
    if (!read)
        return failed(read.error());
    const QByteArray& bytes = *read;
    const QByteArray trimmed = bytes.trimmed();
    if (trimmed.startsWith('{')) {
        Result<QList<Bookmark>> bookmarks = parseChromiumBookmarks(bytes);
        if (bookmarks)
            addChromiumIcons(*bookmarks, profile.filePath(QStringLiteral("Favicons")));
        return bookmarks;
    }
    if (trimmed.startsWith('<') || trimmed.startsWith("\xEF\xBB\xBF"))
        return parseNetscapeBookmarks(bytes);
    return failed(notBookmarks());
}

} // namespace

QByteArray netscapeBookmarkFile(const QList<ExportedLink>& links, qint64 addDate)
{
    QString out = QStringLiteral(
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<!-- This is an automatically generated file.\n     It will be read and overwritten.\n     DO NOT EDIT! -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n");
    for (const ExportedLink& link : links) {
        out += QStringLiteral("    <DT><A HREF=\"%1\" ADD_DATE=\"%2\"").arg(escapeHtml(link.url)).arg(addDate);
        if (!link.keywords.isEmpty())
            out += QStringLiteral(" TAGS=\"%1\"").arg(escapeHtml(link.keywords.join(',')));
        if (!link.iconPng.isEmpty())
            out += QStringLiteral(" ICON=\"data:image/png;base64,%1\"").arg(QString::fromLatin1(link.iconPng.toBase64()));
        out += '>' + escapeHtml(link.name) + QStringLiteral("</A>\n");
    }
    out += QStringLiteral("</DL><p>\n");
    return out.toUtf8();
}

} // namespace vintari

namespace vintari {

Result<int> exportLibrary(const Paths& paths, const QString& path)
{
    QList<ExportedLink> exported;
    for (const WebLink& link : loadLinks(paths))
        exported << ExportedLink{link.name, link.url, link.keywords.value_or(QStringList()), smallIconPng(paths, link.id)};
    const QByteArray bytes = netscapeBookmarkFile(exported, QDateTime::currentSecsSinceEpoch());
    if (Result<> written = replaceFile(path, bytes); !written)
        return failed(written.error());
    return int(exported.size());
}

} // namespace vintari
