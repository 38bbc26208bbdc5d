// renderIcon, the eleven PNG exports of a launcher build (1024 plus the icon set), and PNG
// decoding by our libdeflate path beside Qt's reader.
#include "icons/gui_context.h"
#include "icons/icon_render.h"
#include "icons/png_decode.h"

#include <QBuffer>
#include <QPainter>
#include <QtConcurrent>

#include <benchmark/benchmark.h>

using namespace vintari;

// Measures icon drawing, PNG export and PNG decoding, with serial against parallel export and our
// decoder against Qt's as the pairs to compare. Both export benchmarks walk this one list,
// repeated sizes included, so they do equal work. Both decoders read the same bytes from
// servedIcon.
static const int exportSizes[] = {1024, 16, 32, 32, 64, 128, 256, 256, 512, 512, 1024};

static void BM_RenderLetterIcon(benchmark::State& state)
{
    // An untimed first render keeps one-time costs such as font loading out of the loop.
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
        // The lambda can hold icon by reference because blockingMapped returns only after every
        // export has ended.
        auto results = QtConcurrent::blockingMapped(sizes, [&](int size) { return pngData(icon, size); });
        benchmark::DoNotOptimize(results);
    }
}
// Wall time is used because the calling thread's CPU time would miss the work done on pool
// threads.
BENCHMARK(BM_ElevenExportsParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Must come before any benchmark runs, as drawing text with Qt needs a GUI application. The
    // benchmarks registered below main still run: registration happens during static
    // initialisation.
    ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}

// A site icon as sites serve it (512 px RGBA, drawn and encoded by Qt), decoded by our
// libdeflate path and by Qt's reader, side by side.
static QByteArray servedIcon()
{
    // Drawn and encoded once, on the first call; later calls return the same bytes.
    static const QByteArray png = [] {
        const Image icon = renderIcon(std::nullopt, QStringLiteral("招商银行"));
        QImage raster = makeRep(512);
        QPainter p(&raster);
        drawImage(p, icon, QRectF(0, 0, 512, 512));
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        raster.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

static void BM_DecodePngOurs(benchmark::State& state)
{
    const QByteArray png = servedIcon();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeCommonPng(png, 1 << 24));
}
BENCHMARK(BM_DecodePngOurs)->Unit(benchmark::kMillisecond);

static void BM_DecodePngQt(benchmark::State& state)
{
    const QByteArray png = servedIcon();
    for (auto _ : state) {
        QImage image;
        image.loadFromData(png, "PNG");
        // The conversion is timed too, so Qt's figure covers decoding plus premultiplying the
        // alpha.
        benchmark::DoNotOptimize(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}
BENCHMARK(BM_DecodePngQt)->Unit(benchmark::kMillisecond);
