#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vintari {

// "--import NAME URL [ICON]": adds or updates a link and builds its launcher. 1 when the
// build or the save failed (a "✗" line, the reason on `err` too).
int importCommand(const QStringList& args, const std::optional<QString>& keywordText, QTextStream& out,
                  QTextStream& err);

} // namespace vintari
