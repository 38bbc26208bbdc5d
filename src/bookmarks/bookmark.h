#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vintari {

// One bookmark as a browser keeps it, in the order of its file.
struct Bookmark {
    QString title;
    QString url;
    QStringList folders;  // from the outermost folder in, empty at the top level
    QStringList tags;     // the browser's tags, our keywords
    QByteArray iconData;  // an embedded icon image (decoded from a data: address), or empty
    QString root = {};    // the browser's top folder it lies in (bookmarks/bookmark_roots), or empty
};

// The deepest folder nesting read from a browser's file. Browsers' own folders go a few levels
// deep; a file past this is refused with the reason rather than followed.
inline constexpr int maxFolderDepth = 100;

} // namespace vintari
