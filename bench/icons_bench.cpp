// renderIcon and the eleven PNG exports of a launcher build (1024 plus the icon set).
#include "icons/gui_context.h"
#include "icons/icon_render.h"

#include <QtConcurrent>

#include <benchmark/benchmark.h>

using namespace vintari;

static const int exportSizes[] = {1024, 16, 32, 32, 64, 128, 256, 256, 512, 512, 1024};

static void BM_RenderLetterIcon(benchmark::State& state)
{
    renderIcon(std::nullopt, "warm");
    for (auto _ : state)
        benchmark::DoNotOptimize(renderIcon(std::nullopt, QStringLiteral("知乎")));
}
BENCHMARK(BM_RenderLetterIcon)->Unit(benchmark::kMillisecond);

static void BM_ElevenExportsSerial(benchmark::State& state)
{
    const Image icon = renderIcon(std::nullopt, "QQ");
    for (auto _ : state)
        for (int size : exportSizes)
            benchmark::DoNotOptimize(pngData(icon, size));
}
BENCHMARK(BM_ElevenExportsSerial)->Unit(benchmark::kMillisecond);

static void BM_ElevenExportsParallel(benchmark::State& state)
{
    const Image icon = renderIcon(std::nullopt, "QQ");
    const QList<int> sizes(std::begin(exportSizes), std::end(exportSizes));
    for (auto _ : state) {
        auto results = QtConcurrent::blockingMapped(sizes, [&](int size) { return pngData(icon, size); });
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_ElevenExportsParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
