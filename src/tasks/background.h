#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

#include <type_traits>
#include <utility>

namespace vintari {

// The one way back to the main thread: runs `work` on the thread pool, then `apply` with its
// result on `receiver`'s thread. When the receiver is gone by then, `apply` never runs. `work`
// must take everything it needs by value: it must not read the receiver.
// `apply` always runs from the event loop, never inside the call that started the work, even
// when the work is over before the continuation is attached.
template <typename Work, typename Apply>
void inBackground(QObject* receiver, Work&& work, Apply&& apply)
{
    using Result = std::invoke_result_t<std::decay_t<Work>>;
    // The watcher is the receiver's child: it goes with the receiver, and a watcher that is
    // gone is never called. It reports through posted events, so from the event loop.
    auto* watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, apply = std::forward<Apply>(apply)] {
                         watcher->deleteLater();
                         apply(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(std::forward<Work>(work)));
}

} // namespace vintari
