// Pinyin of the names in a file (one a line): prints each name's initials and full form, then
// the CPU time per character of ROUNDS rounds over all of them, the best of five trials (one
// call gives both forms).
//   bench_pinyin_names NAMES ROUNDS
#include "keywords/pinyin.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace vintari;

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QStringList names = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const int rounds = std::atoi(argv[2]);
    qsizetype characters = 0;
    for (const QString& name : names) {
        characters += name.size();
        const QStringList forms = pinyinKeywords(name);
        std::printf("%s\t%s\t%s\n", qPrintable(name), qPrintable(forms.value(0)), qPrintable(forms.value(forms.size() - 1)));
    }
    // The best of five timed trials, after the round above warmed the caches: a shared
    // machine slows some trials down, never speeds one up. The race times the other side alike.
    double best = 0;
    for (int trial = 0; trial < 5; ++trial) {
        timespec start {}, end {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        for (int r = 0; r < rounds; ++r)
            for (const QString& name : names)
                (void)pinyinKeywords(name);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        const double ns = double(end.tv_sec - start.tv_sec) * 1e9 + double(end.tv_nsec - start.tv_nsec);
        best = trial == 0 ? ns : std::min(best, ns);
    }
    std::printf("cpu per character: %.1f ns\n", best / double(rounds) / double(characters));
    return 0;
}
