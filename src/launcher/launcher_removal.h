#pragma once

#include <QString>

#include <optional>

namespace vintari {

// Unregisters the launcher `appName` in appsDir and moves it to the Trash, deleting it when
// the Trash fails. Nothing happens (and no tool runs) when there is no such launcher.
void removeLauncher(const std::optional<QString>& appName);

} // namespace vintari
