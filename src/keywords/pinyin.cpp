#include "keywords/pinyin.h"

#include "keywords/unicode_text.h"

#include <QSet>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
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

} // namespace

QStringList pinyinKeywords(const QString& name)
{
    QString initials;
    QString full;
    bool converted = false;
    for (const QString& c : graphemes(name)) {
        if (isAsciiCharacter(c)) {
            if (c.size() == 1 && isAsciiLetterOrDigit(c[0])) {
                initials += c;
                full += c;
            }
            continue;
        }
        const QString syllable = syllableOf(c);
        if (syllable.isEmpty() || syllable == c)
            continue;
        initials += syllable[0];
        full += syllable;
        converted = true;
    }
    if (!converted)
        return {};
    initials = initials.toLower();
    full = full.toLower();
    if (initials == full)
        return {full};
    return initials.size() < full.size() ? QStringList{initials, full} : QStringList{full, initials};
}

QStringList pinyinExtras(const QString&) { return {}; }

void warmUpPinyin()
{
    syllableOf(QStringLiteral("中"));
}

} // namespace vintari
