#pragma once

#include <functional>

namespace vintari {

// Runs a body on a detached thread and waits for it on a semaphore. The calling thread is
// blocked meanwhile, so the body must not need it.
void blocking(std::function<void()> body);

} // namespace vintari
