/*
 * Waits until the body has returned; the body must not throw, since an exception leaving a
 * std::thread ends the program.
 */
#include "entry/blocking.h"

#include <memory>
#include <semaphore>
#include <thread>

namespace vintari {

void blocking(std::function<void()> body)
{
    // Shared by both threads, because the waiter may return while release() is still finishing.
    auto done = std::make_shared<std::binary_semaphore>(0);
    std::thread([body = std::move(body), done] {
        body();
        done->release();
    }).detach();
    done->acquire();
}

} // namespace vintari
