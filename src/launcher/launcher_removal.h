#pragma once

#include "context/context.h"

#include "failure/failure.h"

#include <QString>

#include <optional>

namespace vintari {

// A launcher taken out of appsDir: where it was and where it went in the Trash (empty when it
// had to be deleted outright). `unregistered` says why its desktop entry could not be removed.
struct RemovedLauncher {
    QString original;
    QString trashed;       // empty when the Trash refused it and it was deleted
    Result<> unregistered;
    std::optional<Failure> notTrashed; // why the Trash refused it
};

// Unregisters the launcher `appName` in appsDir and moves it to the Trash, deleting it when
// the Trash fails. Nothing happens (and no tool runs) when there is no such launcher.
std::optional<RemovedLauncher> removeLauncher(const Context& context, const std::optional<QString>& appName);

// Puts a launcher removed by removeLauncher back in place and registers it again; a failure
// when it was deleted outright or cannot go back.
Result<> restoreLauncher(const Context& context, const RemovedLauncher& removed);

} // namespace vintari
