/*
 * Picks the colour and the letters that stand for a name, both from the name alone, so a name
 * looks the same on each run.
 */
#include "icons/letters.h"

#include "text/unicode_text.h"

namespace vintari {

const std::array<Rgb, 8>& palette()
{
    // Reordering or resizing this list changes the colours names already have.
    static const std::array<Rgb, 8> colours = {{
        {0.23, 0.36, 0.86}, // blue
        {0.13, 0.59, 0.95}, // light blue
        {0.10, 0.65, 0.55}, // teal
        {0.93, 0.42, 0.13}, // orange
        {0.85, 0.22, 0.30}, // red
        {0.55, 0.33, 0.85}, // purple
        {0.20, 0.25, 0.35}, // slate
        {0.78, 0.55, 0.10}, // amber
    }};
    return colours;
}

Rgb paletteColor(const QString& name)
{
    quint32 h = 0;
    // The mask keeps the product within 32 bits. "AB" gives 65 * 31 + 66 = 2081, and 2081 % 8 = 1,
    // light blue.
    for (char32_t scalar : name.toUcs4())
        h = (h * 31 + scalar) & 0xFFFFFF;
    return palette()[h % palette().size()];
}

static bool isAscii(const QString& character)
{
    for (QChar c : character)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

static bool isUpperOrDigit(QChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

QString iconLetters(const QString& name)
{
    const QString trimmed = trimSpacesAndTabs(name);
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    const QString first = graphemes(trimmed).first();
    if (!isAscii(first))
        return first;
    qsizetype run = 0;
    while (run < trimmed.size() && isUpperOrDigit(trimmed[run]))
        ++run;
    // "API docs" gives "AP", but "Mail" has a run of one and gives "M".
    if (run >= 2)
        return trimmed.left(2);
    return first.toUpper();
}

} // namespace vintari
