#include "bookmarks/bookmark_roots.h"

#include "language/ui_language.h"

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
    const Root* root = rootFor(key);
    if (!root)
        return key;
    const QString& language = uiLang();
    return QString::fromUtf8(language == QLatin1String("en")   ? root->english
                             : language == QLatin1String("ja") ? root->japanese
                                                               : root->chinese);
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
