/*
 * Measures and wraps terminal text by display columns, using ICU's character data. Text is first
 * cut into pieces that must stay whole, and wrapToColumns then packs them greedily from left to
 * right. Spaces belong to no piece: a flag on the following piece remembers them, so the wrapper
 * decides whether one is written.
 */
#include "text/columns.h"

#include <unicode/uchar.h>

namespace vintari {
namespace {

int columnsOf(char32_t c)
{
    // Zero width is tested first because 1 is the fallback: the combining accent U+0301 would
    // otherwise take a column.
    if (c == 0x200B || c == 0x200D || u_getCombiningClass(UChar32(c)) != 0 || u_charType(UChar32(c)) == U_NON_SPACING_MARK
        || u_charType(UChar32(c)) == U_ENCLOSING_MARK || u_charType(UChar32(c)) == U_FORMAT_CHAR)
        return 0;
    const auto width = UEastAsianWidth(u_getIntPropertyValue(UChar32(c), UCHAR_EAST_ASIAN_WIDTH));
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

bool closesText(char32_t c)
{
    static constexpr char32_t closing[] = {U'，', U'。', U'、', U'；', U'：', U'）', U'」', U'』', U'！', U'？', U'》',
                                           U'…', U',', U'.', U';', U':', U')', U']', U'!', U'?'};
    for (const char32_t k : closing)
        if (c == k)
            return true;
    return false;
}

struct Piece {
    QString text;
    int columns = 0;
    bool spaceBefore = false; // a space separated it from the previous piece
};

// Unbreakable pieces: a run of narrow characters without spaces, or one wide character, each
// with the closing punctuation that follows it.
QList<Piece> piecesOf(const QString& text)
{
    QList<Piece> pieces;
    bool space = false;
    const QList<uint> scalars = text.toUcs4();
    for (qsizetype i = 0; i < scalars.size(); ++i) {
        const char32_t c = scalars[i];
        if (c == U' ') {
            space = true;
            continue;
        }
        const int columns = columnsOf(c);
        const QString one = QString::fromUcs4(&c, 1);
        // A narrow character joins only when the character before it is narrow too. So "ab 你好，c"
        // gives "ab", "你", "好，" and "c": the fullwidth comma is wide, so a break may follow it.
        const bool joinsPrevious = !pieces.isEmpty() && !space
                                   && (closesText(c) || columns == 0
                                       || (columns == 1 && pieces.last().columns > 0 && columnsOf(pieces.last().text.toUcs4().last()) == 1));
        if (joinsPrevious) {
            pieces.last().text += one;
            pieces.last().columns += columns;
        } else {
            pieces << Piece{one, columns, space};
        }
        space = false;
    }
    return pieces;
}

} // namespace

int displayColumns(const QString& text)
{
    int columns = 0;
    for (const uint c : text.toUcs4())
        columns += columnsOf(char32_t(c));
    return columns;
}

QStringList wrapToColumns(const QString& text, int width)
{
    QStringList lines;
    QString line;
    int used = 0;
    for (const Piece& piece : piecesOf(text)) {
        // The space counts towards the fit before it is written. With width 5, "ab 你" fills 2 + 1
        // + 2 columns, so "好，" (4) opens a second line, where "c" makes 5.
        const int needed = piece.columns + (piece.spaceBefore && !line.isEmpty() ? 1 : 0);
        if (!line.isEmpty() && used + needed > width) {
            lines << line;
            line.clear();
            used = 0;
        }
        if (piece.spaceBefore && !line.isEmpty()) {
            line += ' ';
            ++used;
        }
        line += piece.text;
        used += piece.columns;
    }
    // Empty or all-space text still gives one empty line.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

} // namespace vintari
