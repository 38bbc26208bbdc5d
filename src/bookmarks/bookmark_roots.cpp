#include "bookmarks/bookmark_roots.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace vintari {
namespace {

struct Root {
    const char* key;
    const char* guid;       // Firefox's, or empty
    const char* chinese;    // the name shown, written as the browsers' Chinese versions show it
    const char* english;
    const char* japanese;
};

// The names each browser shows in its Chinese, English and Japanese versions.
constexpr std::array roots{
    Root{"menu", "menu________", "书签菜单", "Bookmarks Menu", "ブックマークメニュー"},
    Root{"toolbar", "toolbar_____", "书签工具栏", "Bookmarks Toolbar", "ブックマークツールバー"},
    Root{"unfiled", "unfiled_____", "其他书签", "Other Bookmarks", "他のブックマーク"},
    Root{"mobile", "mobile______", "移动设备上的书签", "Mobile Bookmarks", "モバイルのブックマーク"},
    Root{"bookmark_bar", "", "书签栏", "Bookmarks bar", "ブックマーク バー"},
    Root{"other", "", "其他书签", "Other bookmarks", "その他のブックマーク"},
    Root{"synced", "", "移动设备书签", "Mobile bookmarks", "モバイルのブックマーク"},
};

const Root* rootFor(const QString& key)
{
    for (const Root& root : roots)
        if (key == QLatin1String(root.key))
            return &root;
    return nullptr;
}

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
    // Written out so the translation tools find them; the second word tells whose name it is, as
    // two families share Chinese names but not English or Japanese ones.
    if (key == QLatin1String("menu"))
        return QCoreApplication::translate("Bookmarks", "书签菜单", "Firefox");
    if (key == QLatin1String("toolbar"))
        return QCoreApplication::translate("Bookmarks", "书签工具栏", "Firefox");
    if (key == QLatin1String("unfiled"))
        return QCoreApplication::translate("Bookmarks", "其他书签", "Firefox");
    if (key == QLatin1String("mobile"))
        return QCoreApplication::translate("Bookmarks", "移动设备上的书签", "Firefox");
    if (key == QLatin1String("bookmark_bar"))
        return QCoreApplication::translate("Bookmarks", "书签栏", "Chromium");
    if (key == QLatin1String("other"))
        return QCoreApplication::translate("Bookmarks", "其他书签", "Chromium");
    if (key == QLatin1String("synced"))
        return QCoreApplication::translate("Bookmarks", "移动设备书签", "Chromium");
    return key;
}

bool namesRoot(const QString& key, const QString& folder)
{
    const Root* root = rootFor(key);
    if (!root)
        return false;
    const QString wanted = squeezed(folder);
    for (const char* name : {root->key, root->guid, root->chinese, root->english, root->japanese})
        if (*name && squeezed(QString::fromUtf8(name)) == wanted)
            return true;
    return wanted == squeezed(rootFolderName(key));
}

QString firefoxRootKey(const QString& guid)
{
    for (const Root& root : roots)
        if (*root.guid && guid == QLatin1String(root.guid))
            return QString::fromLatin1(root.key);
    return {};
}

} // namespace vintari
