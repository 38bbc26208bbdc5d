// Resident memory of a store of 1,000 links whose icons were all asked for.
#include "bench_support.h"
#include "icons/gui_context.h"
#include "ui/store.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace vintari;

// Builds a library in a temporary home, then compares resident memory before the store exists and
// after an icon request for each link. The home must be set before the library is made, and the
// first reading follows that work to leave its memory out of the difference.
int main()
{
    QTemporaryDir home;
    qputenv("QUENMOOR_HOME", home.path().toLocal8Bit());
    ensureGuiApplication();
    bench::makeLibraryWithIcons(1000);
    const double before = bench::residentMB();
    Store store(Context::fromEnvironment());
    QElapsedTimer timer;
    timer.start();
    for (const WebLink& link : store.links())
        store.icon(link);
    std::printf("icons asked for: %lld in %lld ms\nresident before the store: %.1f MB\nresident after: %.1f MB\n",
                static_cast<long long>(store.links().size()), static_cast<long long>(timer.elapsed()), before,
                bench::residentMB());
}
