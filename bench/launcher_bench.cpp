// installLink of a ready 1024-pixel icon into a temporary home, with the real tools: CPU time
// of this process and of the helper programs it runs (wall time on a shared machine says more
// about the neighbours than about the build).
#include "icons/gui_context.h"
#include "icons/icon_render.h"
#include "launcher/launcher_build.h"
#include "context/context.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace vintari;

static void BM_InstallLink(benchmark::State& state)
{
    static QTemporaryDir home;
    qputenv("QUENMOOR_HOME", home.path().toLocal8Bit());
    Context context = Context::fromEnvironment();
    context.tools = Tools{QStringLiteral(VINTARI_BENCH_TOOL_DIR), true};
    const Image icon = renderIcon(std::nullopt, "Example Site");
    WebLink link{"4c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", "Example Site", "https://example.com/", std::nullopt, std::nullopt};
    const auto cpuSeconds = [] {
        double total = 0;
        for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
            rusage usage{};
            getrusage(who, &usage);
            total += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                     + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        }
        return total;
    };
    for (auto _ : state) {
        const double before = cpuSeconds();
        link = installLink(context, link, icon).value();
        state.SetIterationTime(cpuSeconds() - before);
    }
}
BENCHMARK(BM_InstallLink)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
