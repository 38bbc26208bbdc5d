#pragma once

#include <QObject>
#include <QtConcurrent>

#include <utility>

namespace vintari {

// The one way back to the main thread: runs `work` on the thread pool, then `apply` with its
// result on `receiver`'s thread. When the receiver is gone by then, `apply` never runs. `work`
// must take everything it needs by value: it must not read the receiver.
template <typename Work, typename Apply>
void inBackground(QObject* receiver, Work&& work, Apply&& apply)
{
    QtConcurrent::run(std::forward<Work>(work)).then(receiver, std::forward<Apply>(apply));
}

} // namespace vintari
