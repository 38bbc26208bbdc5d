// Pinyin of a Chinese name and a load+save round of a 1,000-link library.
#include "keywords/pinyin.h"
#include "library/link_file.h"
#include "library/paths.h"

#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

using namespace vintari;

static void BM_PinyinTenHanCharacters(benchmark::State& state)
{
    const QString name = QStringLiteral("中华人民共和国国家银行");
    warmUpPinyin();
    for (auto _ : state)
        benchmark::DoNotOptimize(pinyinKeywords(name));
    state.counters["per_char_us"] = benchmark::Counter(
        10, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PinyinTenHanCharacters)->Unit(benchmark::kMicrosecond);

static void BM_LoadAndSaveThousandLinks(benchmark::State& state)
{
    static QTemporaryDir home;
    qputenv("QUENMOOR_HOME", home.path().toLocal8Bit());
    QList<WebLink> links;
    for (int i = 0; i < 1000; ++i)
        links << WebLink{QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("网站 %1").arg(i),
                         QStringLiteral("https://example.com/path/%1").arg(i), QStringLiteral("网站 %1.app").arg(i),
                         QStringList{"kw", "word"}};
    saveLinks(links);
    for (auto _ : state) {
        const QList<WebLink> loaded = loadLinks();
        saveLinks(loaded);
        benchmark::DoNotOptimize(loaded.size());
    }
}
BENCHMARK(BM_LoadAndSaveThousandLinks)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
