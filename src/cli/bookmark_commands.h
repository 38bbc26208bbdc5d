#pragma once

#include "context/context.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vintari {

// --import-bookmarks FILE|PROFILE-FOLDER [--folder NAME] [-k "KEYWORDS …"]: one line per bookmark in the
// file's order (✓ added, - skipped with the reason, ✗ failed), then a summary. A progress
// line is shown only on a terminal. Status 0 when nothing failed, 1 otherwise or when the
// file is not a bookmark file (nothing is written then).
int importBookmarksCommand(const Context& context, const QString& path, const std::optional<QString>& folder,
                           const std::optional<QString>& keywordText, QTextStream& out, QTextStream& err);

// --browsers: the bookmark sources of this home, one per line: browser, profile name and folder,
// separated by tabs. Status 0, also when there are none (standard error then says so).
int browsersCommand(const Context& context, QTextStream& out, QTextStream& err);

// --undo-import: removes the links the last --import-bookmarks added (as --remove does), and
// only those; status 1 when there is no import to undo or a removal failed.
int undoImportCommand(const Context& context, QTextStream& out, QTextStream& err);

// --export-bookmarks FILE: the library as a bookmark file browsers import.
int exportBookmarksCommand(const Context& context, const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace vintari
