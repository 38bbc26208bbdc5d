#pragma once

#include "failure/failure.h"
#include "library/paths.h"
#include "library/web_link.h"
#include "platform/file_stamp.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

namespace vintari {

// What a keyword pass found already right in a launcher: the link's name and keywords as they
// were (a digest), the search names they give, and the stamp of the Info.plist that held them.
// While both still match, the launcher needs nothing and its search names need no pinyin.
struct KeywordMemoEntry {
    QByteArray inputs;
    FileStamp stamp;
    QStringList keywords;
    bool operator==(const KeywordMemoEntry&) const = default;
};
// By link id. A cache: a lost or damaged file only costs one slow pass.
using KeywordMemo = QHash<QString, KeywordMemoEntry>;

// The digest of what a link's search names are made from.
QByteArray keywordInputs(const WebLink& link);

// <support>/synced-launchers: empty when missing, unreadable or written by another version.
KeywordMemo readKeywordMemo(const Paths& paths);
// Replaced whole, without a sync: losing it loses nothing but time.
Result<> writeKeywordMemo(const Paths& paths, const KeywordMemo& memo);

} // namespace vintari
