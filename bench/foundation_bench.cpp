// Pinyin of Chinese names, the pinyin dictionary, a load+save round of a 1,000-link library and
// its decoding both ways.
#include "keywords/pinyin.h"
#include "keywords/pinyin_dictionary.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "bench_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#include <QUuid>

#include <benchmark/benchmark.h>

using namespace vintari;

// Times pinyin lookup, the dictionary file, library save and load, and link decoding, each as its
// own registered benchmark. Inputs are built before each timed loop, so the figures cover just the
// calls under test. The library round redirects QUENMOOR_HOME to a temporary directory before it
// asks for any path, and stops the run if a save fails.
static void BM_PinyinTenHanCharacters(benchmark::State& state)
{
    const QString name = QStringLiteral("中华人民共和国国家银行");
    warmUpPinyin();
    for (auto _ : state)
        benchmark::DoNotOptimize(pinyinKeywords(name));
    state.counters["per_char_us"] = benchmark::Counter(
        10, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PinyinTenHanCharacters)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Ten common site names with polyphones, word by word, 46 Han characters in all.
static void BM_PinyinSiteNames(benchmark::State& state)
{
    const QStringList names{"招商银行", "中国工商银行", "重庆", "长沙", "网易云音乐", "百度地图",
                            "哔哩哔哩", "支付宝", "京东商城", "厦门航空公司", "成都银行", "音乐", "会计学堂"};
    int characters = 0;
    for (const QString& n : names)
        characters += int(n.size());
    // Called ahead of the loop so that what it sets up is not charged to the first timed name.
    warmUpPinyin();
    for (auto _ : state)
        for (const QString& n : names)
            benchmark::DoNotOptimize(pinyinKeywords(n));
    // The inverted rate is CPU time divided by iterations times characters, in seconds: with
    // characters at 50, 1,000 iterations taking 0.1 s give 0.1 / 50,000 = 2e-6, shown as 2u.
    state.counters["per_char_us"] = benchmark::Counter(
        characters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PinyinSiteNames)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The first use in a process: the file mapped and checked, then a four-character name looked
// up as its segmentation does (every word inside it, every character alone).
static void BM_PinyinDictionaryLoad(benchmark::State& state)
{
    const QString path = PinyinDictionary::defaultPath();
    const QString name = QStringLiteral("招商银行");
    for (auto _ : state) {
        // Loading sits inside the loop, so each iteration pays for a fresh load; a failed one
        // skips the lookups through the dict test below.
        const Result<PinyinDictionary> dict = PinyinDictionary::load(path);
        // For four characters this makes 4 single readings and 4 + 3 + 2 + 1 = 10 word lookups,
        // one for each substring.
        for (qsizetype from = 0; dict && from < name.size(); ++from) {
            benchmark::DoNotOptimize(dict->characterReading(name[from].unicode()));
            for (qsizetype to = from + 1; to <= name.size(); ++to)
                benchmark::DoNotOptimize(dict->word(QStringView(name).sliced(from, to - from)));
        }
    }
}
BENCHMARK(BM_PinyinDictionaryLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Resident memory the loaded dictionary adds.
static long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident page count; with 4,096-byte pages, 500 pages give
    // 500 * 4 = 2,000 KiB. A missing field reads as 0.
    return statm.readAll().split(' ').value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

static void BM_PinyinDictionaryMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const long before = residentKiB();
        auto dict = PinyinDictionary::load(PinyinDictionary::defaultPath());
        // Read while dict is still alive, since its destruction could give the memory back before
        // it is counted.
        state.counters["extra_MB"] = double(residentKiB() - before) / 1024.0;
        benchmark::DoNotOptimize(dict);
    }
}
// One pass only: a repeat could reuse pages left by the first and would overwrite the counter.
BENCHMARK(BM_PinyinDictionaryMemory)->Iterations(1);

static void BM_LoadAndSaveThousandLinks(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles on an
    // iteration count; all calls share one directory.
    static QTemporaryDir home;
    qputenv("QUENMOOR_HOME", home.path().toLocal8Bit());
    QList<WebLink> links;
    for (int i = 0; i < 1000; ++i)
        links << WebLink{QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("网站 %1").arg(i),
                         QStringLiteral("https://example.com/path/%1").arg(i), QStringLiteral("网站 %1.app").arg(i),
                         QStringList{"kw", "word"}};
    const Paths paths = Paths::fromEnvironment();
    // The first save gives loadLinks a file to read in the first iteration.
    bench::require(saveLinks(paths, links));
    for (auto _ : state) {
        const QList<WebLink> loaded = loadLinks(paths);
        bench::require(saveLinks(paths, loaded));
        benchmark::DoNotOptimize(loaded.size());
    }
}
BENCHMARK(BM_LoadAndSaveThousandLinks)->Unit(benchmark::kMillisecond);

// Decoding a 1,000-link library: the direct reader (arg 0) and the JSON document (arg 1).
static void BM_DecodeThousandLinks(benchmark::State& state)
{
    QList<WebLink> links;
    for (int i = 0; i < 1000; ++i)
        links << WebLink{QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("网站 %1").arg(i),
                         QStringLiteral("https://example.com/path/%1").arg(i), QStringLiteral("网站 %1.app").arg(i),
                         QStringList{"kw", "word"}};
    const QByteArray bytes = encodeLinks(links);
    for (auto _ : state) {
        const Result<QList<WebLink>> decoded = state.range(0) == 0 ? decodeLinks(bytes) : decodeLinksAsDocument(bytes);
        benchmark::DoNotOptimize(decoded->size());
    }
}
// Each Arg registers a separate run, and state.range(0) picks the decoder in it.
BENCHMARK(BM_DecodeThousandLinks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
