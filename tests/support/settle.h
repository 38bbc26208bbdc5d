#pragma once

#include "ui/store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace vintari::test {

// Runs the event loop until the store has no build or write pending. The deadline only keeps
// a broken build from hanging the run; it is not a measure of speed.
inline bool settle(Store& store, int patienceMs = 60000)
{
    QDeadlineTimer deadline(patienceMs);
    while (store.pending() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    return store.pending() == 0;
}

} // namespace vintari::test
