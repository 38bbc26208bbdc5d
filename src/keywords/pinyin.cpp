#include "keywords/pinyin.h"

#include "keywords/pinyin_dictionary.h"
#include "text/unicode_text.h"

#include <QSet>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <vector>
#include <memory>
#include <string_view>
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

bool isAsciiCharacter(QStringView c)
{
    return (c.size() == 1 && c[0].unicode() < 0x80) || c == QLatin1String("\r\n");
}

// The name's user-perceived characters. Printable ASCII and the common Han block never combine
// with what follows, so a name of only those is split without the grapheme rules.
QList<QStringView> characters(const QString& name, QStringList& storage)
{
    QList<QStringView> out;
    const bool plain = std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7f) || (u >= 0x3400 && u <= 0x9fff);
    });
    if (plain) {
        out.reserve(name.size());
        for (qsizetype i = 0; i < name.size(); ++i)
            out << QStringView(name).sliced(i, 1);
        return out;
    }
    storage = graphemes(name);
    for (const QString& c : storage)
        out << QStringView(c);
    return out;
}

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// The first code point of a text, a surrogate pair read as one.
char32_t firstCodePoint(QStringView text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text[0].unicode();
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

// Readings that names use and the dictionary's commonest reading misses, as 《现代汉语词典》
// (7th edition) gives them: 还 huán "pay back" (还款, 还钱, the 还呗 app), 呗 bei the particle
// (花呗, 借呗), 了 liǎo in 知了 "cicada", 长 zhǎng "head of" (行长, 校长, 社长).
struct NameReading {
    std::u16string_view word;
    const char* syllables; // plain spellings, space-separated
};
constexpr NameReading nameReadings[] = {
    {u"还款", "huan kuan"}, {u"还钱", "huan qian"}, {u"还贷", "huan dai"}, {u"还呗", "huan bei"},
    {u"花呗", "hua bei"},   {u"借呗", "jie bei"},   {u"知了", "zhi liao"}, {u"行长", "hang zhang"},
    {u"校长", "xiao zhang"}, {u"社长", "she zhang"},
};
// Characters whose reading alone, in names, is not the dictionary's.
constexpr std::pair<char32_t, const char*> aloneReadings[] = {{U'呗', "bei"}};
// What a name's own reading costs: below any two words, so it wins where it applies.
constexpr int nameReadingCost = 20;

std::optional<std::vector<uint16_t>> spelledIds(const PinyinDictionary& dict, const char* syllables)
{
    std::vector<uint16_t> ids;
    for (const QString& s : QString::fromLatin1(syllables).split(' ')) {
        const std::optional<uint16_t> id = dict.syllableId(s);
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

std::optional<uint16_t> readingAlone(const PinyinDictionary& dict, char32_t c)
{
    for (const auto& [character, syllable] : aloneReadings)
        if (character == c)
            if (const auto ids = spelledIds(dict, syllable))
                return ids->front();
    return dict.characterReading(c);
}

// A word of a name: a name's own reading first, then the dictionary's.
std::optional<PinyinDictionary::Word> nameWord(const PinyinDictionary& dict, QStringView text)
{
    for (const NameReading& reading : nameReadings)
        if (text.size() == qsizetype(reading.word.size()) && text[0] == reading.word[0]
            && text == QStringView(reading.word.data(), qsizetype(reading.word.size())))
            if (std::optional<std::vector<uint16_t>> ids = spelledIds(dict, reading.syllables))
                return PinyinDictionary::Word{nameReadingCost, std::move(*ids)};
    return dict.word(text);
}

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
            const QStringView text = run.sliced(offsets[size_t(a)], offsets[size_t(b)] - offsets[size_t(a)]);
            std::optional<PinyinDictionary::Word> w = nameWord(dict, text);
            if (len == 1) {
                const uint16_t alone = *readingAlone(dict, firstCodePoint(text));
                if (!w)
                    w = PinyinDictionary::Word{PinyinDictionary::unknownCost, {alone}};
                w->syllables = {alone};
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

// Where the words of a split start, as people type them: a word of two or more characters
// starts one; single characters the dictionary knows no word for (brand names: 美|团, 有|道)
// make one word together, never a word of their own, so no later word starts inside them.
// Four characters split that way are read as two plus two (名创|优品).
// A dictionary built from text also holds pieces that straddle words (业协会 from 行业协会):
// such a piece after a word, when its first character ends a word with what comes before
// (银行业) and the rest is a word of its own (协会), starts a character later.
std::vector<Segment> preferWholeWords(const PinyinDictionary& dict, QStringView run,
                                      const std::vector<qsizetype>& offsets, std::vector<Segment> words)
{
    const auto known = [&](qsizetype a, qsizetype b) {
        return nameWord(dict, run.sliced(offsets[size_t(a)], offsets[size_t(b)] - offsets[size_t(a)])).has_value();
    };
    for (size_t k = 1; k < words.size(); ++k) {
        Segment& before = words[k - 1];
        Segment& piece = words[k];
        if (piece.to - piece.from < 3 || before.to - before.from < 2 || !known(piece.from + 1, piece.to))
            continue;
        for (qsizetype tail = 1; tail < before.to - before.from; ++tail) {
            if (known(piece.from - tail, piece.from + 1)) {
                before.to += 1;
                piece.from += 1;
                break;
            }
        }
    }
    return words;
}

void markStarts(const std::vector<Segment>& words, qsizetype from, qsizetype to, std::vector<bool>& starts)
{
    const bool loose = std::any_of(words.begin(), words.end(), [](const Segment& w) { return w.to - w.from == 1; });
    if (to - from == 4 && words.size() > 1 && loose) {
        starts[size_t(from)] = starts[size_t(from + 2)] = true;
        return;
    }
    for (size_t k = 0; k < words.size(); ++k) {
        const bool single = words[k].to - words[k].from == 1;
        const bool afterSingle = k > 0 && words[k - 1].to - words[k - 1].from == 1;
        const bool beforeSingle = k + 1 < words.size() && words[k + 1].to - words[k + 1].from == 1;
        if (!single || (!afterSingle && beforeSingle) || k == 0)
            starts[size_t(words[k].from)] = true;
    }
}

// Marks where words start inside a long word, split again without itself, so 招商银行 still
// shows its word 银行. Shorter words are not split: their parts are rarely typed alone.
void markWords(const PinyinDictionary& dict, QStringView run, const std::vector<qsizetype>& offsets, qsizetype from,
               qsizetype to, std::vector<bool>& starts)
{
    const std::vector<Segment> words =
        preferWholeWords(dict, run, offsets, segment(dict, run, offsets, from, to, to - from - 1));
    markStarts(words, from, to, starts);
    for (const Segment& w : words)
        if (w.to - w.from >= 4)
            markWords(dict, run, offsets, w.from, w.to, starts);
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
    markStarts(preferWholeWords(dict, run, offsets, words), 0, n, starts);
    for (const Segment& w : words)
        if (innerSplits && w.to - w.from >= 4)
            markWords(dict, run, offsets, w.from, w.to, starts);
    for (const Segment& w : words) {
        for (qsizetype i = w.from; i < w.to; ++i) {
            const QStringView ch = QStringView(run).sliced(offsets[size_t(i)], offsets[size_t(i + 1)] - offsets[size_t(i)]);
            Piece p;
            p.position = runStart + offsets[size_t(i)];
            p.syllable = dict.syllable(w.syllables[size_t(i - w.from)]);
            p.alone = dict.syllable(*readingAlone(dict, firstCodePoint(ch)));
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
    QStringList storage;
    pieces.reserve(std::size_t(name.size()));
    for (const QStringView c : characters(name, storage)) {
        const qsizetype position = at;
        at += c.size();
        if (isAsciiCharacter(c)) {
            flush();
            if (c.size() == 1 && isAsciiLetterOrDigit(c[0]))
                pieces.push_back(Piece{position, c.toString(), c.toString(), false, false, true});
            continue;
        }
        if (!looked) {
            dict = PinyinDictionary::instance();
            looked = true;
        }
        const char32_t first = firstCodePoint(c);
        const bool single = c.size() == (QChar::requiresSurrogates(first) ? 2 : 1);
        if (dict && single && dict->characterReading(first)) {
            if (run.isEmpty())
                runStart = position;
            run += c;
            continue;
        }
        flush();
        const QString syllable = syllableOf(c.toString());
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
