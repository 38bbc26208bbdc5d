#pragma once

#include <QStringList>
#include <QTextStream>

namespace vintari {

// "--keywords NAME KEYWORDS": replaces one link's keywords and updates its launcher.
int keywordsCommand(const QStringList& args, QTextStream& out);

// "--sync-keywords": re-applies every link's search names and lists them.
int syncKeywordsCommand(QTextStream& out);

} // namespace vintari
