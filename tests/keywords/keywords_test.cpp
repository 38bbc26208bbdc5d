#include "keywords/keyword_list.h"
#include "keywords/pinyin.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vintari;

namespace {

struct Case {
    const char* what;
    QString input;
    QStringList expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ParseKeywords : public ::testing::TestWithParam<Case> {};

TEST_P(ParseKeywords, GivesTheCleanOrderedList)
{
    EXPECT_EQ(parseKeywords(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseKeywords,
    ::testing::Values(
        Case{"mixed separators, first form kept", QString::fromUtf16(u"Gmail, gmail，邮件；mail 、 Mail"),
             {"Gmail", QString::fromUtf16(u"邮件"), "mail"}},
        Case{"empty", "", {}},
        Case{"only separators", QString::fromUtf16(u" ,;\t\n，、 "), {}},
        Case{"ideographic space trimmed, not a separator", QString::fromUtf16(u"\u3000甲\u3000乙\u3000"),
             {QString::fromUtf16(u"甲\u3000乙")}},
        Case{"no-break space trimmed", QString::fromUtf16(u"\u00a0x\u00a0"), {"x"}},
        Case{"carriage return kept", "a\r\nb", {"a\r", "b"}},
        Case{"full lowercasing", QString::fromUtf16(u"STRASSE straße ΣΑΣ σας"),
             {"STRASSE", QString::fromUtf16(u"straße"), QString::fromUtf16(u"ΣΑΣ")}},
        Case{"canonical equivalents are duplicates", QString::fromUtf16(u"caf\u00e9 cafe\u0301"),
             {QString::fromUtf16(u"caf\u00e9")}}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (char& c : s)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return s;
    });

class Pinyin : public ::testing::TestWithParam<Case> {};

TEST_P(Pinyin, GivesInitialsThenFull)
{
    EXPECT_EQ(pinyinKeywords(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Pinyin,
    ::testing::Values(
        Case{"mixed", QString::fromUtf16(u"QQ邮箱"), {"qqyx", "qqyouxiang"}},
        Case{"space skipped", QString::fromUtf16(u"中国 人民"), {"zgrm", "zhongguorenmin"}},
        Case{"one Latin letter", QString::fromUtf16(u"A股"), {"ag", "agu"}},
        Case{"accent only", QString::fromUtf16(u"Café"), {"cafe"}},
        Case{"decomposed accent is one character", QString::fromUtf16(u"Cafe\u0301"), {"cafe"}},
        Case{"ascii", "Gmail", {}},
        Case{"digits", "123", {}},
        Case{"emoji", QString::fromUtf16(u"😀🎉"), {}},
        Case{"chinese punctuation", QString::fromUtf16(u"，。！"), {}},
        Case{"emoji dropped", QString::fromUtf16(u"😀谷歌"), {"gg", "guge"}},
        Case{"digits in place", QString::fromUtf16(u"123邮箱"), {"123yx", "123youxiang"}},
        Case{"fullwidth digit dropped", QString::fromUtf16(u"１邮"), {"y", "you"}},
        Case{"kana", QString::fromUtf16(u"すし"), {"ss", "sushi"}}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (char& c : s)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return s;
    });

TEST(SearchKeywords, UserKeywordsFirstThenPinyinWithoutCaseDuplicates)
{
    WebLink google{"id", QString::fromUtf16(u"谷歌"), "u", std::nullopt, QStringList{"GG"}};
    EXPECT_EQ(searchKeywords(google), (QStringList{"GG", "guge"}));

    WebLink longKeyword{"id", QString::fromUtf16(u"谷歌"), "u", std::nullopt, QStringList{"averyveryverylongword"}};
    EXPECT_EQ(searchKeywords(longKeyword), (QStringList{"averyveryverylongword", "gg", "guge"}));

    WebLink ascii{"id", "Gmail", "u", std::nullopt, std::nullopt};
    EXPECT_TRUE(searchKeywords(ascii).isEmpty());
}

TEST(Pinyin, HugeNameDoesNotCrash)
{
    const QString name = QString(2000, QChar(u'中'));
    const QStringList forms = pinyinKeywords(name);
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[0].size(), 2000);
}

} // namespace
