#pragma once

#include "context/context.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vintari {

// How --import was asked to open the link: nothing to keep its mode, "default" for a tab of
// the default browser, or a browser's desktop file id for a window of its own.
struct WindowChoice {
    std::optional<QString> browser;
    bool isolated = false;
};

// "--import NAME URL [ICON]": adds or updates a link and builds its launcher. 1 when the
// build or the save failed (a "✗" line, the reason on `err` too).
int importCommand(const Context& context, const QStringList& args, const std::optional<QString>& keywordText, const WindowChoice& window,
                  QTextStream& out, QTextStream& err);

} // namespace vintari
