#include "entry/command_memory.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>

namespace vintari {

void prepareCommandMemory()
{
    // Freed image buffers are reused instead of returned to the system, so each new one does
    // not fault in fresh pages (a launcher build allocates the same few megabytes a dozen
    // times). One arena: the pool's threads use the same memory as the main thread.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 1);
    // Fresh pages cost a fault each, and a decoded 1024-pixel icon alone is a thousand of them:
    // the heap grows once and asks for huge pages there, so the images that follow fault in
    // 2 MB at a time. Only what is touched becomes resident. Advice that is refused changes
    // nothing but speed.
    constexpr std::size_t size = std::size_t(64) << 20;
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    if (void* block = std::malloc(size)) {
        const auto begin = (reinterpret_cast<std::uintptr_t>(block) + huge - 1) & ~(huge - 1);
        const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(huge - 1);
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
        std::free(block);
    }
}

} // namespace vintari
