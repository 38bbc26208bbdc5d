#include "keywords/pinyin.h"

#include "keywords/pinyin_dictionary.h"
#include "keywords/unicode_text.h"

#include <QSet>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <vector>
#include <memory>
#include <mutex>

namespace vintari {
namespace {

struct Transforms {
    std::unique_ptr<icu::Transliterator> toLatin;
    std::unique_ptr<icu::Transliterator> stripMarks;
};

// Created once per process; ICU instances are not safe to share, so each thread uses clones.
const Transforms& prototypes()
{
    static Transforms shared;
    static std::once_flag once;
    std::call_once(once, [] {
        UErrorCode status = U_ZERO_ERROR;
        shared.toLatin.reset(icu::Transliterator::createInstance("Any-Latin", UTRANS_FORWARD, status));
        status = U_ZERO_ERROR;
        shared.stripMarks.reset(icu::Transliterator::createInstance(
            "NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
    });
    return shared;
}

Transforms& threadTransforms()
{
    thread_local Transforms local = [] {
        const Transforms& p = prototypes();
        Transforms t;
        if (p.toLatin)
            t.toLatin.reset(p.toLatin->clone());
        if (p.stripMarks)
            t.stripMarks.reset(p.stripMarks->clone());
        return t;
    }();
    return local;
}

bool isAsciiCharacter(const QString& c)
{
    return (c.size() == 1 && c[0].unicode() < 0x80) || c == QLatin1String("\r\n");
}

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool isAsciiLetter(char16_t u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }

QString syllableOf(const QString& character)
{
    Transforms& t = threadTransforms();
    if (!t.toLatin || !t.stripMarks)
        return {};
    icu::UnicodeString s(reinterpret_cast<const UChar*>(character.utf16()), int32_t(character.size()));
    t.toLatin->transliterate(s);
    t.stripMarks->transliterate(s);
    QString syllable;
    for (int32_t i = 0; i < s.length(); ++i)
        if (isAsciiLetter(s.charAt(i)))
            syllable += QChar(s.charAt(i));
    return syllable;
}

// One user-perceived character of a name that contributes to its Latin forms.
struct Piece {
    qsizetype position = 0; // in the name, UTF-16 units
    QString syllable;       // lowercase ASCII letters or digits; "v" stands for ü
    QString alone;          // the reading of the character on its own
    bool han = false;       // read through the word dictionary
    bool wordStart = false; // a dictionary word starts here
    bool latin = false;     // an ASCII letter or digit, passed through
};

struct Segment {
    qsizetype from = 0, to = 0; // code points of the run
    std::vector<uint16_t> syllables;
};

// The most probable split of a run of Han characters into dictionary words: the smallest sum
// of word costs (the largest product of word probabilities). Words are at most `longest`
// characters; a character without a word of its own costs the unknown-word price.
std::vector<Segment> segment(const PinyinDictionary& dict, QStringView run, const std::vector<qsizetype>& offsets,
                             qsizetype from, qsizetype to, qsizetype longest)
{
    constexpr int maxWord = 16;
    const qsizetype n = to - from;
    std::vector<int> best(size_t(n) + 1, std::numeric_limits<int>::max());
    std::vector<Segment> last(size_t(n) + 1);
    best[0] = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (best[size_t(i)] == std::numeric_limits<int>::max())
            continue;
        for (qsizetype len = 1; len <= std::min<qsizetype>({maxWord, longest, n - i}); ++len) {
            const qsizetype a = from + i, b = from + i + len;
            std::optional<PinyinDictionary::Word> w = dict.word(run.sliced(offsets[size_t(a)], offsets[size_t(b)] - offsets[size_t(a)]));
            if (!w && len == 1) {
                const char32_t c = run.sliced(offsets[size_t(a)], offsets[size_t(b)] - offsets[size_t(a)]).toUcs4().value(0);
                w = PinyinDictionary::Word{PinyinDictionary::unknownCost, {*dict.characterReading(c)}};
            }
            if (!w)
                continue;
            const int cost = best[size_t(i)] + w->cost;
            if (cost < best[size_t(i + len)]) {
                best[size_t(i + len)] = cost;
                last[size_t(i + len)] = Segment{a, b, std::move(w->syllables)};
            }
        }
    }
    std::vector<Segment> words;
    for (qsizetype at = n; at > 0; at = last[size_t(at)].from - from)
        words.push_back(last[size_t(at)]);
    std::reverse(words.begin(), words.end());
    return words;
}

// Marks where words start inside a long word, split again without itself, so 招商银行 still
// shows its word 银行. Shorter words are not split: their parts are rarely typed alone.
void markWords(const PinyinDictionary& dict, QStringView run, const std::vector<qsizetype>& offsets, qsizetype from,
               qsizetype to, std::vector<bool>& starts)
{
    for (const Segment& w : segment(dict, run, offsets, from, to, to - from - 1)) {
        starts[size_t(w.from)] = true;
        if (w.to - w.from >= 4)
            markWords(dict, run, offsets, w.from, w.to, starts);
    }
}

void appendRun(const PinyinDictionary& dict, qsizetype runStart, const QString& run,
               bool innerSplits, std::vector<Piece>& pieces)
{
    std::vector<qsizetype> offsets; // code point i starts at offsets[i]; one past the end last
    for (qsizetype i = 0; i < run.size(); ++i)
        if (!run[i].isLowSurrogate())
            offsets.push_back(i);
    offsets.push_back(run.size());
    const qsizetype n = qsizetype(offsets.size()) - 1;
    std::vector<bool> starts(size_t(n), false);
    const std::vector<Segment> words = segment(dict, run, offsets, 0, n, n);
    for (const Segment& w : words) {
        starts[size_t(w.from)] = true;
        if (innerSplits && w.to - w.from >= 4)
            markWords(dict, run, offsets, w.from, w.to, starts);
    }
    for (const Segment& w : words) {
        for (qsizetype i = w.from; i < w.to; ++i) {
            const QStringView ch = QStringView(run).sliced(offsets[size_t(i)], offsets[size_t(i + 1)] - offsets[size_t(i)]);
            Piece p;
            p.position = runStart + offsets[size_t(i)];
            p.syllable = dict.syllable(w.syllables[size_t(i - w.from)]);
            p.alone = dict.syllable(*dict.characterReading(ch.toUcs4().value(0)));
            p.han = true;
            p.wordStart = starts[size_t(i)];
            pieces.push_back(std::move(p));
        }
    }
}

// The name read character by character, Han runs by words.
std::vector<Piece> readName(const QString& name, bool innerSplits)
{
    // Loaded only when the name has a character beyond ASCII: most names never need it.
    const PinyinDictionary* dict = nullptr;
    bool looked = false;
    std::vector<Piece> pieces;
    QString run;
    qsizetype runStart = 0, at = 0;
    auto flush = [&] {
        if (!run.isEmpty() && dict)
            appendRun(*dict, runStart, run, innerSplits, pieces);
        run.clear();
    };
    for (const QString& c : graphemes(name)) {
        const qsizetype position = at;
        at += c.size();
        if (isAsciiCharacter(c)) {
            flush();
            if (c.size() == 1 && isAsciiLetterOrDigit(c[0]))
                pieces.push_back(Piece{position, c, c, false, false, true});
            continue;
        }
        const QList<uint> codePoints = c.toUcs4();
        if (!looked) {
            dict = PinyinDictionary::instance();
            looked = true;
        }
        if (dict && codePoints.size() == 1 && dict->characterReading(codePoints[0])) {
            if (run.isEmpty())
                runStart = position;
            run += c;
            continue;
        }
        flush();
        const QString syllable = syllableOf(c);
        if (!syllable.isEmpty() && syllable != c)
            pieces.push_back(Piece{position, syllable, syllable, false, false, false});
    }
    flush();
    return pieces;
}

// A piece's letters as search forms write them: ü as u, or as v for the keyboard twin.
QString spelled(const Piece& p, const QString& reading, bool v)
{
    if (!p.han || v)
        return reading;
    QString u = reading;
    return u.replace('v', 'u');
}

struct Forms {
    QString initials, full;
};

// Initials and full form of pieces[from…], by the word reading or each character alone.
Forms formsOf(const std::vector<Piece>& pieces, size_t from, bool alone, bool v)
{
    Forms f;
    for (size_t i = from; i < pieces.size(); ++i) {
        const QString reading = spelled(pieces[i], alone ? pieces[i].alone : pieces[i].syllable, v);
        f.initials += reading[0];
        f.full += reading;
    }
    return {f.initials.toLower(), f.full.toLower()};
}

bool anyConverted(const std::vector<Piece>& pieces)
{
    return std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return !p.latin; });
}

} // namespace

QStringList pinyinKeywords(const QString& name)
{
    const std::vector<Piece> pieces = readName(name, false);
    if (!anyConverted(pieces))
        return {};
    const Forms f = formsOf(pieces, 0, false, false);
    if (f.initials == f.full)
        return {f.full};
    return {f.initials, f.full};
}

QStringList pinyinExtras(const QString& name)
{
    const std::vector<Piece> pieces = readName(name, true);
    if (std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.han; }))
        return {};
    QStringList extras;
    auto addWithTwin = [&](const std::vector<Piece>& from, size_t at, bool alone) {
        const Forms u = formsOf(from, at, alone, false);
        const Forms v = formsOf(from, at, alone, true);
        extras << u.full << u.initials << v.full;
    };
    // Later words: the rest of the name from each word start after the first character, so
    // typing 银行 finds 招商银行. A Han run right after Latin letters or digits starts one too.
    // Only starts near the front count: in a very long name every suffix would make the
    // desktop entry grow with the square of the name.
    constexpr size_t laterStarts = 32;
    for (size_t i = 1; i < pieces.size() && i < laterStarts; ++i) {
        const bool starts = pieces[i].han && (pieces[i].wordStart || !pieces[i - 1].han);
        if (!starts || pieces.size() - i < 2)
            continue;
        extras << name.mid(pieces[i].position).trimmed();
        addWithTwin(pieces, i, false);
    }
    addWithTwin(pieces, 0, false);
    // Character by character, as earlier versions and some users spell it.
    addWithTwin(pieces, 0, true);
    // Nobody types more than this into a search field; the cut keeps each word a prefix.
    constexpr qsizetype typedBytes = 256;
    for (QString& extra : extras)
        extra = cutToUtf8Bytes(extra, typedBytes);
    return dedupeIgnoringCase(extras);
}

void warmUpPinyin()
{
    PinyinDictionary::instance();
}

} // namespace vintari
