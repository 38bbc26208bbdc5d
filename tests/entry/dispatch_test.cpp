#include "entry/cli.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "support/fake_tools.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

struct Dispatched {
    std::optional<int> status;
    QString out;
    QString err;
};

Dispatched runCli(const QStringList& args)
{
    Dispatched d;
    QTextStream out(&d.out);
    QTextStream err(&d.err);
    d.status = dispatch(QStringList{"vintari"} + args, out, err);
    out.flush();
    err.flush();
    return d;
}

TEST(KeywordOption, IsTakenOutAnywhereAfterTheCommandWord)
{
    const auto a = takeKeywordOption({"p", "--import", "Mail", "U", "-k", "a b"});
    const auto b = takeKeywordOption({"p", "--import", "-k", "a b", "Mail", "U"});
    EXPECT_EQ(a.args, (QStringList{"p", "--import", "Mail", "U"}));
    EXPECT_EQ(a.args, b.args);
    EXPECT_EQ(a.keywordText, "a b");
    EXPECT_EQ(b.keywordText, "a b");

    const auto alias = takeKeywordOption({"p", "--import", "M", "U", "--kw", "x"});
    EXPECT_EQ(alias.keywordText, "x");

    const auto last = takeKeywordOption({"p", "--import", "M", "U", "-k"});
    EXPECT_FALSE(last.keywordText);
    EXPECT_EQ(last.args.size(), 5) << "a trailing -k stays, as the ICON operand";

    const auto second = takeKeywordOption({"p", "--import", "M", "-k", "x", "-k", "y"});
    EXPECT_EQ(second.keywordText, "x");
    EXPECT_EQ(second.args, (QStringList{"p", "--import", "M", "-k", "y"}));

    const auto early = takeKeywordOption({"p", "-k", "x"});
    EXPECT_FALSE(early.keywordText) << "position 1 is the command word";
}

TEST(Dispatch, NoCommandStartsTheWindow)
{
    for (const QStringList& args : {QStringList{}, QStringList{"-psn_0_1234"}, QStringList{"--IMPORT", "a", "b"},
                                    QStringList{"-k", "x"}})
        EXPECT_FALSE(runCli(args).status.has_value()) << args.join(' ').toStdString();
}

// The window module has its own copy of the core: nothing may be made before it loads.
TEST(Dispatch, AWindowStartMakesNothingBeforeTheWindowLoads)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    for (QByteArrayList words : {QByteArrayList{"vintari"}, QByteArrayList{"vintari", "-style", "fusion"}}) {
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        EXPECT_FALSE(cli(int(argv.size()), argv.data()).has_value());
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "no application object";
    }
}

TEST(Dispatch, TooFewOperandsPrintUsageWithStatusTwo)
{
    const Dispatched import = runCli({"--import", "a"});
    EXPECT_EQ(import.status, 2);
    EXPECT_EQ(import.out, QStringLiteral("用法: --import 名称 网址 [图标] [-k \"关键词 …\"]\n"));

    const Dispatched keywords = runCli({"--keywords", "NAME", "-k", "x"});
    EXPECT_EQ(keywords.status, 2);
    EXPECT_EQ(keywords.out, QStringLiteral("用法: --keywords 名称 \"关键词 …\"\n"));

    const Dispatched selfIcon = runCli({"--self-icon"});
    EXPECT_EQ(selfIcon.status, 2);
    EXPECT_TRUE(selfIcon.out.isEmpty());
}

TEST(Dispatch, HelpAndVersion)
{
    for (const char* word : {"--help", "-h"}) {
        const Dispatched help = runCli({word});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.contains(QStringLiteral("--import 名称 网址 [图标] [-k \"关键词 …\"]")));
        EXPECT_TRUE(help.out.contains("--sync-keywords"));
    }
    const Dispatched version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("vintari " VINTARI_VERSION "\n"));
}

class KeywordCommands : public ::testing::Test {
protected:
    void SetUp() override { test::TempHome::reset(); }
    test::FakeTools tools;
};

TEST_F(KeywordCommands, SyncListsSearchNamesAndBuildsNothing)
{
    EXPECT_EQ(runCli({"--sync-keywords"}).out, "") << "missing library";
    saveLinks({{"1", QStringLiteral("QQ邮箱"), "u", std::nullopt, std::nullopt},
               {"2", QStringLiteral("A股"), "u", std::nullopt, std::nullopt},
               {"3", QStringLiteral("Café"), "u", std::nullopt, std::nullopt},
               {"4", "Gmail", "u", std::nullopt, std::nullopt}});
    const QByteArray before = test::readFile(Paths::dataFile());
    const Dispatched d = runCli({"--sync-keywords"});
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.out, QStringLiteral("QQ邮箱：qqyx qqyouxiang\nA股：ag agu\nCafé：cafe\nGmail：\n"));
    EXPECT_EQ(test::readFile(Paths::dataFile()), before);
    EXPECT_TRUE(tools.calls().isEmpty());
}

TEST_F(KeywordCommands, KeywordsReplacesTheListOfTheNamedLink)
{
    saveLinks({{"1", QStringLiteral("谷歌"), "u", std::nullopt, QStringList{"old"}},
               {"2", "Other", "u", std::nullopt, std::nullopt}});

    Dispatched d = runCli({"--keywords", QStringLiteral(" 谷歌\t"), QStringLiteral("GG，搜索 gg")});
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.out, QStringLiteral("✓ 谷歌 关键词：GG 搜索 guge\n"));
    EXPECT_EQ(loadLinks()[0].keywords, (QStringList{"GG", QStringLiteral("搜索")}));

    d = runCli({"--keywords", QStringLiteral("谷歌"), ""});
    EXPECT_EQ(d.out, QStringLiteral("✓ 谷歌 关键词：gg guge\n"));
    EXPECT_FALSE(loadLinks()[0].keywords.has_value()) << "an empty list is stored as absent";
}

TEST_F(KeywordCommands, UnknownNameIsReportedWithStatusOneAndNoWrite)
{
    Dispatched d = runCli({"--keywords", "Nobody", "x"});
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.out, QStringLiteral("✗ 没有找到「Nobody」\n"));
    EXPECT_FALSE(QFile::exists(Paths::dataFile()));
}

TEST(Executable, UsageAndEmptySyncAsANewUserSeesThem)
{
    test::TempHome::reset();
    QProcess p;
    p.start(test::vintariBinary(), {"--import"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("用法: --import 名称 网址 [图标] [-k \"关键词 …\"]\n"));

    p.start(test::vintariBinary(), {"--sync-keywords"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}

} // namespace
