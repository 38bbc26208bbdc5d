#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vintari {

// "--import NAME URL [ICON]": adds or updates a link and builds its launcher.
int importCommand(const QStringList& args, const std::optional<QString>& keywordText, QTextStream& out);

} // namespace vintari
