#pragma once

#include "context/context.h"

#include <QStringList>
#include <QTextStream>

namespace vintari {

// "--keywords NAME KEYWORDS": replaces one link's keywords and updates its launcher. 1 when
// no link has that name, or the library or the launcher could not be updated.
int keywordsCommand(const Context& context, const QStringList& args, QTextStream& out, QTextStream& err);

// "--sync-keywords": re-applies every link's search names and lists them; launchers that no
// link refers to go to the Trash. 1 when a launcher could not be updated.
int syncKeywordsCommand(const Context& context, QTextStream& out, QTextStream& err);

} // namespace vintari
