/*
 * Checks how typed keyword text becomes a list, how a name becomes pinyin search forms, and which
 * further words a desktop entry gets. Two parameterised suites share one row type and pass each
 * row's input through a single function. The other tests build WebLink values in place, because
 * searchKeywords and desktopSearchExtras work from a whole link: its name and, where present, the
 * user's own keywords. Expected lists are compared in order, so a change of ranking fails as
 * surely as a missing word.
 */
#include "keywords/keyword_list.h"
#include "keywords/pinyin.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vintari;

namespace {

// One row for both parameterised suites. Labels must stay different within a suite even after
// punctuation becomes underscores, since googletest refuses two cases of one name.
struct Case {
    const char* what;
    QString input;
    QStringList expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would dump the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Empty on purpose: it carries the parameter type, and its name ties TEST_P to the instantiation
// below.
class ParseKeywords : public ::testing::TestWithParam<Case> {};

TEST_P(ParseKeywords, GivesTheCleanOrderedList)
{
    EXPECT_EQ(parseKeywords(GetParam().input), GetParam().expected);
}

// The first row splits into Gmail, gmail, 邮件, mail and Mail. The second and the fifth repeat
// earlier words apart from case, so three remain, each in its first spelling. Lowercasing is not
// case folding: straße does not become strasse, so both stay, while ΣΑΣ lowers to σας with its
// final sigma and the second one goes.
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
        // Test names may hold just letters, digits and underscores, so "mixed separators, first
        // form kept" becomes mixed_separators__first_form_kept. The cast matters because isalnum
        // is undefined for a negative char.
        std::string s = info.param.what;
        for (char& c : s)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return s;
    });

class Pinyin : public ::testing::TestWithParam<Case> {};

// The initials come first and the full reading second. When both come out the same, as for Café,
// one form is left, and a name in plain ASCII gives none.
TEST_P(Pinyin, GivesInitialsThenFull)
{
    EXPECT_EQ(pinyinKeywords(GetParam().input), GetParam().expected);
}

// In QQ邮箱 the Latin letters go lowercased into both forms, then 邮 adds y or you and 箱 adds x or
// xiang: qqyx and qqyouxiang. ASCII digits are kept beside Han characters but give nothing by
// themselves.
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
        Case{"kana", QString::fromUtf16(u"すし"), {"ss", "sushi"}},
        // Words take the dictionary's reading, so polyphones read as people say them.
        Case{"bank", QString::fromUtf16(u"招商银行"), {"zsyh", "zhaoshangyinhang"}},
        Case{"walk", QString::fromUtf16(u"行走"), {"xz", "xingzou"}},
        Case{"city chongqing", QString::fromUtf16(u"重庆"), {"cq", "chongqing"}},
        Case{"important", QString::fromUtf16(u"重要"), {"zy", "zhongyao"}},
        Case{"city changsha", QString::fromUtf16(u"长沙"), {"cs", "changsha"}},
        Case{"accountant", QString::fromUtf16(u"会计"), {"kj", "kuaiji"}},
        Case{"city xiamen", QString::fromUtf16(u"厦门"), {"xm", "xiamen"}},
        Case{"city chengdu", QString::fromUtf16(u"成都"), {"cd", "chengdu"}},
        Case{"map", QString::fromUtf16(u"百度地图"), {"bddt", "baiduditu"}},
        Case{"music", QString::fromUtf16(u"网易云音乐"), {"wyyyy", "wangyiyunyinyue"}},
        Case{"u umlaut as u", QString::fromUtf16(u"旅游"), {"ly", "luyou"}},
        Case{"single character alone", QString::fromUtf16(u"地"), {"d", "di"}},
        Case{"latin then a word", QString::fromUtf16(u"QQ音乐"), {"qqyy", "qqyinyue"}},
        // Names' own readings where the commonest one is not how the name is said.
        Case{"huan in a loan app", QString::fromUtf16(u"还呗"), {"hb", "huanbei"}},
        Case{"huan in repaying", QString::fromUtf16(u"花呗还款"), {"hbhk", "huabeihuankuan"}},
        Case{"liao in cicada", QString::fromUtf16(u"知了课堂"), {"zlkt", "zhiliaoketang"}},
        Case{"zhang in bank head", QString::fromUtf16(u"行长"), {"hz", "hangzhang"}},
        Case{"bei alone", QString::fromUtf16(u"借呗"), {"jb", "jiebei"}}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (char& c : s)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return s;
    });

TEST(SearchKeywords, UserKeywordsFirstThenPinyinWithoutCaseDuplicates)
{
    // The name gives gg and guge. The user's GG already covers gg when case is ignored, so just
    // guge is added after it.
    WebLink google{"id", QString::fromUtf16(u"谷歌"), "u", std::nullopt, QStringList{"GG"}};
    EXPECT_EQ(searchKeywords(google), (QStringList{"GG", "guge"}));

    // A keyword of 21 letters is kept whole and does not push out the pinyin forms.
    WebLink longKeyword{"id", QString::fromUtf16(u"谷歌"), "u", std::nullopt, QStringList{"averyveryverylongword"}};
    EXPECT_EQ(searchKeywords(longKeyword), (QStringList{"averyveryverylongword", "gg", "guge"}));

    WebLink ascii{"id", "Gmail", "u", std::nullopt, std::nullopt};
    EXPECT_TRUE(searchKeywords(ascii).isEmpty());
}

TEST(DesktopExtras, LaterWordsOldSpellingsAndKeyboardTwins)
{
    // No user keywords are set, so the extras depend on the name alone.
    const auto extras = [](const char16_t* name) {
        return desktopSearchExtras(WebLink{"id", QString::fromUtf16(name), "u", std::nullopt, std::nullopt});
    };
    // 行 reads hang inside 银行 but xing by itself, which is where zhaoshangyinxing and zsyx come
    // from. In QQ邮箱 below, both ways of reading agree, so no such pair appears.
    EXPECT_EQ(extras(u"招商银行"),
              (QStringList{QString::fromUtf16(u"银行"), "yinhang", "yh", "zhaoshangyinxing", "zsyx"}))
        << "a later word with its pinyin, then the character-by-character forms";
    EXPECT_EQ(extras(u"QQ邮箱"), (QStringList{QString::fromUtf16(u"邮箱"), "youxiang", "yx"}))
        << "a Han run after Latin letters starts a word";
    // The name is a single word, so there is no later word. Its initials are ly with either
    // spelling, which leaves one new form.
    EXPECT_EQ(extras(u"旅游"), QStringList{"lvyou"}) << "ü typed as v";
    EXPECT_TRUE(extras(u"Gmail").isEmpty());
    EXPECT_TRUE(extras(u"中国").isEmpty()) << "nothing that the search names already hold";
    for (const QString& extra : extras(u"中国工商银行"))
        EXPECT_NE(extra, QString::fromUtf16(u"商银行")) << "only real word boundaries start a later word";
    EXPECT_TRUE(extras(u"中国工商银行").contains(QString::fromUtf16(u"工商银行")));
}

// Later words start only where a word starts: brands the dictionary does not know are one
// word (美团, 有道), four unknown characters two plus two, and no keyword starts inside a word.
TEST(DesktopExtras, LaterWordsStartAtWordBoundariesOfRealNames)
{
    struct Row {
        const char16_t* name;
        QStringList laterWords; // every Han keyword after the name's start, in order
    };
    // Each boundary after the first word starts a keyword that runs to the end of the name.
    // 中国农业发展银行 divides into 中国, 农业, 发展 and 银行, so three keywords follow, the longest first.
    const Row rows[] = {
        {u"名创优品", {QString::fromUtf16(u"优品")}},
        {u"中国银行业协会", {QString::fromUtf16(u"银行业协会"), QString::fromUtf16(u"协会")}},
        {u"有道词典", {QString::fromUtf16(u"词典")}},
        {u"乐视视频", {QString::fromUtf16(u"视频")}},
        {u"百度网盘", {QString::fromUtf16(u"网盘")}},
        {u"美团外卖", {QString::fromUtf16(u"外卖")}},
        {u"哔哩哔哩", {QString::fromUtf16(u"哔哩")}},
        {u"懂车帝", {}},
        {u"淘宝网", {}},
        {u"京东商城", {QString::fromUtf16(u"商城")}},
        {u"招商银行", {QString::fromUtf16(u"银行")}},
        {u"中国工商银行", {QString::fromUtf16(u"工商银行"), QString::fromUtf16(u"银行")}},
        {u"中国人民大学", {QString::fromUtf16(u"人民大学"), QString::fromUtf16(u"大学")}},
        {u"华中科技大学", {QString::fromUtf16(u"科技大学"), QString::fromUtf16(u"大学")}},
        {u"花呗还款", {QString::fromUtf16(u"还款")}},
        {u"知了课堂", {QString::fromUtf16(u"课堂")}},
        {u"中国农业发展银行",
         {QString::fromUtf16(u"农业发展银行"), QString::fromUtf16(u"发展银行"), QString::fromUtf16(u"银行")}},
        {u"中国移动网上营业厅",
         {QString::fromUtf16(u"移动网上营业厅"), QString::fromUtf16(u"网上营业厅"), QString::fromUtf16(u"营业厅")}},
    };
    for (const Row& row : rows) {
        const QString name = QString::fromUtf16(row.name);
        QStringList later;
        // The extras mix Han words with pinyin. U+4E00 is the first of the CJK Unified Ideographs,
        // so testing the first character leaves the Latin forms out of the comparison.
        for (const QString& extra : desktopSearchExtras(WebLink{"id", name, "u", std::nullopt, std::nullopt}))
            if (!extra.isEmpty() && extra[0].unicode() >= 0x4e00)
                later << extra;
        EXPECT_EQ(later, row.laterWords) << name.toStdString();
    }
    // A fragment would also bring false initials: 道词典 gave dcd, the initials of 懂车帝.
    EXPECT_FALSE(desktopSearchExtras(WebLink{"id", QString::fromUtf16(u"有道词典"), "u", std::nullopt, std::nullopt})
                     .contains("dcd"));
}

TEST(DesktopExtras, VeryLongNamesStaySmall)
{
    // Each 长 takes 3 bytes in UTF-8. Every suffix of 10000 of them would come to 3 × 10000 × 10001
    // / 2, about 150 million bytes, before any pinyin.
    const QString name = QString(10000, QChar(u'长'));
    const QStringList extras = desktopSearchExtras(WebLink{"id", name, "u", std::nullopt, std::nullopt});
    qsizetype bytes = 0;
    for (const QString& extra : extras)
        bytes += extra.toUtf8().size();
    EXPECT_LT(bytes, 64 * 1024) << "was hundreds of megabytes: every suffix of the name";
    // Returning nothing would also meet the size limit, so that way of passing is ruled out.
    EXPECT_FALSE(extras.isEmpty());
}

// A plain TEST may share the name, because the parameterised cases run under the suite name
// Names/Pinyin.
TEST(Pinyin, HugeNameDoesNotCrash)
{
    const QString name = QString(2000, QChar(u'中'));
    const QStringList forms = pinyinKeywords(name);
    // Stops the test here if a form is missing, since the next line indexes the list. Each 中 adds
    // one z to the initials, hence 2000 letters.
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[0].size(), 2000);
}

} // namespace
