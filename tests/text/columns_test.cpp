/*
 * Checks with tables of worked examples how many columns a text takes and where it is broken into
 * lines.
 */
#include "text/columns.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vintari;

namespace {

TEST(Columns, WideCharactersTakeTwoAndMarksNone)
{
    // In the row with the ideographic comma, three wide characters make 3 × 2 = 6 columns.
    const struct {
        QString text;
        int columns;
    } rows[] = {
        {"abc", 3},
        {QStringLiteral("网址"), 4},
        {QStringLiteral("ｗ"), 2},                 // fullwidth
        {QStringLiteral("e\u0301"), 1},            // a combining accent
        {QStringLiteral("ア、イ"), 6},
        {{}, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(displayColumns(row.text), row.columns) << row.text.toStdString();
}

TEST(Columns, LinesBreakWhereTheWritingAllows)
{
    // 一二三四 fills 8 columns exactly, but the comma would then open the next line, so 四 goes down
    // with it. A word of 16 columns stays whole even at width 5.
    const struct {
        QString text;
        int width;
        QStringList lines;
    } rows[] = {
        {"one two three", 7, {"one two", "three"}},
        {"unbreakable-word here", 5, {"unbreakable-word", "here"}},
        {QStringLiteral("删除网址，启动入口"), 10, {QStringLiteral("删除网址，"), QStringLiteral("启动入口")}},
        // Closing punctuation never starts a line: it goes with the character before it.
        {QStringLiteral("一二三四，五"), 8, {QStringLiteral("一二三"), QStringLiteral("四，五")}},
        {QStringLiteral("图标: src:文件 比大小"), 12, {QStringLiteral("图标: src:文"), QStringLiteral("件 比大小")}},
        {"", 10, {""}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(wrapToColumns(row.text, row.width), row.lines) << row.text.toStdString();
}

} // namespace
