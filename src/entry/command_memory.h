#pragma once

namespace vintari {

// Memory settings for a command, which lives for a moment and handles a few images of several
// megabytes: call once at its start, before any thread is made.
void prepareCommandMemory();

} // namespace vintari
