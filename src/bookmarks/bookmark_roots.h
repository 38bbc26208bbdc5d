#pragma once

#include <QString>

namespace vintari {

// A browser's top folders, known by the key or GUID the browser stores, not by the title it
// happens to store: Firefox keeps "menu", "toolbar", "unfiled" and "mobile" in places.sqlite
// and shows them translated; the Chromium family keys them "bookmark_bar", "other", "synced".
// `key` is one of those seven words.

// The name the browser shows for it, in the window's language (书签菜单, Bookmarks Toolbar, …).
QString rootFolderName(const QString& key);

// Whether `folder` names that root: its key, the Firefox GUID, or its name in Chinese, English
// or Japanese (case-blind, spaces ignored), so --folder works in any language on every file of
// a profile.
bool namesRoot(const QString& key, const QString& folder);

// "toolbar_____" → "toolbar"; empty for a GUID that is no root.
QString firefoxRootKey(const QString& guid);

} // namespace vintari
