/*
 * Maps the fixed keys browsers store for their top bookmark folders to the names people see or
 * type. One constant table holds the spellings of each root, and the three public functions are
 * linear searches over it, by key or by GUID. The name shown on screen is also the lookup text for
 * its translation, so display and matching draw on the same row.
 */
#include "bookmarks/bookmark_roots.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace vintari {
namespace {

struct Root {
    const char* key;
    // Both searches that read this field skip an empty entry before comparing.
    const char* guid;  // Firefox's, or empty
    const char* shown; // the name we show, in the translation files, as the Chinese versions write it
    // The names the browsers' English and Japanese versions give it, to recognise a folder the
    // user exported from them.
    const char* english;
    const char* japanese;
};

// QT_TRANSLATE_NOOP only marks the text for extraction. The lookup happens in rootFolderName,
// which must pass the same "BookmarkRoots" context or the translation is not found.
constexpr std::array roots{
    Root{"menu", "menu________", QT_TRANSLATE_NOOP("BookmarkRoots", "书签菜单"), "Bookmarks Menu", "ブックマークメニュー"},
    Root{"toolbar", "toolbar_____", QT_TRANSLATE_NOOP("BookmarkRoots", "书签工具栏"), "Bookmarks Toolbar", "ブックマークツールバー"},
    Root{"unfiled", "unfiled_____", QT_TRANSLATE_NOOP("BookmarkRoots", "其他书签"), "Other Bookmarks", "他のブックマーク"},
    Root{"mobile", "mobile______", QT_TRANSLATE_NOOP("BookmarkRoots", "移动设备上的书签"), "Mobile Bookmarks", "モバイルのブックマーク"},
    Root{"bookmark_bar", "", QT_TRANSLATE_NOOP("BookmarkRoots", "书签栏"), "Bookmarks bar", "ブックマーク バー"},
    Root{"other", "", QT_TRANSLATE_NOOP("BookmarkRoots", "其他书签"), "Other bookmarks", "その他のブックマーク"},
    Root{"synced", "", QT_TRANSLATE_NOOP("BookmarkRoots", "移动设备书签"), "Mobile bookmarks", "モバイルのブックマーク"},
};

const Root* rootFor(const QString& key)
{
    for (const Root& root : roots)
        if (key == QLatin1String(root.key))
            return &root;
    return nullptr;
}

// Both sides of a comparison go through this, so "Bookmarks Toolbar" becomes "bookmarkstoolbar"
// and the GUID "toolbar_____" becomes "toolbar".
QString squeezed(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace() && c != '_')
            out += c.toCaseFolded();
    return out;
}

} // namespace

QString rootFolderName(const QString& key)
{
    const Root* root = rootFor(key);
    // An unknown key comes back unchanged.
    if (!root)
        return key;
    return QCoreApplication::translate("BookmarkRoots", root->shown);
}

bool namesRoot(const QString& key, const QString& folder)
{
    const Root* root = rootFor(key);
    if (!root)
        return false;
    const QString wanted = squeezed(folder);
    for (const char* name : {root->key, root->guid, root->shown, root->english, root->japanese})
        if (*name && squeezed(QString::fromUtf8(name)) == wanted)
            return true;
    return false;
}

QString firefoxRootKey(const QString& guid)
{
    for (const Root& root : roots)
        if (*root.guid && guid == QLatin1String(root.guid))
            return QString::fromLatin1(root.key);
    return {};
}

} // namespace vintari
