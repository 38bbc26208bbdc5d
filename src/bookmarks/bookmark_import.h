#pragma once

#include "context/context.h"

#include "bookmarks/bookmark.h"
#include "failure/failure.h"
#include "library/web_link.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace vintari {

// What becomes of one bookmark before any work: the link's name and address, or why it is
// skipped (not a web address, or its name or address already in the library or earlier in
// the same import).
struct BookmarkPlan {
    Bookmark bookmark;
    QString name;
    QString url;  // normalised
    std::optional<Failure> skip; // why it is not imported (Refused, NameTaken, AddressTaken)
    bool wanted = true;          // false: left out by the user, neither imported nor reported

    bool toImport() const { return wanted && !skip; }
};

// The bookmarks inside `folder` (that folder and its subfolders, found by name at any depth)
// or all of them, planned against the library as it is.
QList<BookmarkPlan> planBookmarks(const QList<Bookmark>& bookmarks, const QList<WebLink>& library,
                                  const std::optional<QString>& folder = std::nullopt);

// Whether the bookmark lies in `folder` or one of its subfolders (names compared case-blind; a
// browser's top folder also by its key or its name in any of the window's languages).
bool inFolder(const Bookmark& bookmark, const QString& folder);

struct BookmarkOutcome {
    enum class Kind { Added, Skipped, Failed };
    Kind kind = Kind::Failed;
    QString launcher; // the launcher's path when added
    QString id;       // the new link's id when added
    std::optional<Failure> reason; // why it was skipped or failed
};

// Builds one planned bookmark as --import does: its site icon or its embedded icon (the
// larger wins), the launcher, the record. The name and the address are checked again under
// the launcher's lock, so a link another program added meanwhile is skipped, never doubled.
// Blocking.
BookmarkOutcome importBookmark(const Context& context, const BookmarkPlan& plan, const QStringList& extraKeywords);

// Imports the plans to be imported, `parallel` at a time, calling `done` (from the worker
// threads, in any order) with each plan's index. Once `cancelled` is set, nothing more starts.
// Returns when every started import has ended. The workers, and the tools they run, take the
// nice value `niceness` (the window passes 10, so its event loop comes first); a nice value
// rather than the idle class, which would starve the import on a busy machine.
void importBookmarks(const Context& context, const QList<BookmarkPlan>& plans, const QStringList& extraKeywords, int parallel,
                     const std::function<void(int, const BookmarkOutcome&)>& done,
                     const std::atomic<bool>* cancelled = nullptr, int niceness = 0);

// Imports finish in any order and each appends its link; this puts the links with these ids
// (given in the file's order) back into that order, in the places they hold, under the
// library lock. Other links keep their places. The reason when the library cannot be written.
Result<> keepFileOrder(const Context& context, const QStringList& ids);

} // namespace vintari
