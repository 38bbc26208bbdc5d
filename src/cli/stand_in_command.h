#pragma once

#include "context/context.h"

#include <QTextStream>

namespace vintari {

// "--sync-keywords" when some launchers show letters only because their site was out of reach
// when they were built: those whose site now answers get its icon first, then the keyword pass
// runs. It draws, so only the full program has it.
int syncKeywordsAndIconsCommand(const Context& context, QTextStream& out, QTextStream& err);

} // namespace vintari
