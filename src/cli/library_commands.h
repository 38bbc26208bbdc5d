#pragma once

#include "context/context.h"

#include <QString>
#include <QTextStream>

namespace vintari {

// --list: every link in library order, a line each: name, address and keywords separated by
// tabs (keywords by spaces). With `json`, the links as the library file stores them.
int listCommand(const Context& context, bool json, QTextStream& out, QTextStream& err);

// --remove NAME…: for each name, the link whose launcher name matches, removed as the window
// removes it, a line each; status 1 when any name found none or a step failed.
int removeCommand(const Context& context, const QStringList& names, QTextStream& out, QTextStream& err);

} // namespace vintari
