// installLink of a ready 1024-pixel icon into a temporary home, with the real tools.
#include "icons/gui_context.h"
#include "icons/icon_render.h"
#include "launcher/launcher_build.h"
#include "launcher/tools.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vintari;

static void BM_InstallLink(benchmark::State& state)
{
    static QTemporaryDir home;
    qputenv("QUENMOOR_HOME", home.path().toLocal8Bit());
    Tools::setDirectory(VINTARI_BENCH_TOOL_DIR);
    const Image icon = renderIcon(std::nullopt, "Example Site");
    WebLink link{"4c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", "Example Site", "https://example.com/", std::nullopt, std::nullopt};
    for (auto _ : state)
        link = installLink(link, icon);
}
BENCHMARK(BM_InstallLink)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
