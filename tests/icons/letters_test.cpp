/*
 * Covers the two choices behind a letter icon: which characters of a name it shows, and which
 * palette colour it gets. Both are plain tables of names and expected results.
 */
#include "icons/letters.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vintari;

TEST(IconLetters, ExamplesTable)
{
    // Two characters are kept when both are ASCII capitals or digits, as in IB, 16 or 3D;
    // otherwise one is, in upper case. Leading spaces and tabs are skipped, but a newline counts
    // as a character.
    const std::pair<QString, QString> rows[] = {
        {"GitHub", "G"}, {"IBM Cloud", "IB"}, {QStringLiteral("163邮箱"), "16"}, {QStringLiteral("3D打印"), "3D"},
        {"iPhone", "I"}, {"bilibili", "B"}, {"QQ", "QQ"}, {QStringLiteral("A站"), "A"},
        {QStringLiteral("知乎"), QStringLiteral("知")}, {"   ", "?"}, {"", "?"},
        {"  IBM  ", "IB"}, {"\tGo", "G"}, {"\nabc", "\n"}, {"2024", "20"}, {"Ab", "A"},
        {QString::fromUtf16(u"e\u0301cole"), QString::fromUtf16(u"e\u0301")}, {"#tag", "#"},
        // Emoji and characters outside the BMP are whole user-perceived characters.
        {QString::fromUtf16(u"😀 Smile"), QString::fromUtf16(u"😀")},
        {QString::fromUtf16(u"👨\u200D👩\u200D👧 家"), QString::fromUtf16(u"👨\u200D👩\u200D👧")},
        {QString::fromUtf16(u"🇨🇳中国"), QString::fromUtf16(u"🇨🇳")},
        {QString::fromUtf16(u"👍🏽ok"), QString::fromUtf16(u"👍🏽")},
        {QString::fromUtf16(u"𠀀字"), QString::fromUtf16(u"𠀀")},
    };
    for (const auto& [name, letters] : rows)
        EXPECT_EQ(iconLetters(name), letters) << name.toStdString();
}

TEST(PaletteColor, HashesScalarsOfTheUntrimmedName)
{
    // The values fit h = 31h + scalar, starting from 0, then h % 8: "a" is 97, giving 1.
    EXPECT_EQ(paletteColor(""), palette()[0]);
    EXPECT_EQ(paletteColor("a"), palette()[1]);
    EXPECT_EQ(paletteColor("abc"), palette()[2]);   // h = 96,354
    EXPECT_EQ(paletteColor("V"), palette()[6]);
    // "😀" is one scalar (0x1F600 % 8 = 0), not two UTF-16 units.
    EXPECT_EQ(paletteColor(QString::fromUtf16(u"😀")), palette()[0x1F600 % 8]);
    // Long names stay stable and in range (values worked out once, by hand).
    EXPECT_EQ(paletteColor(QString(501, QChar(u'字'))), palette()[7]);
    // Modulo 8, 31 is -1 and 字 (0x5B57) is 7, so h alternates between 7 and 0 with each character.
    EXPECT_EQ(paletteColor(QString(500, QChar(u'字'))), palette()[0]);
}
