/*
 * Checks the command line at three depths. The Arguments tests call parseArguments alone and look
 * at which of its three results comes back: a command call, a window start or a usage error. The
 * Dispatch and KeywordCommands tests go through runCli, which runs dispatch in this process and
 * catches both output streams as strings. The Executable test starts the program itself and reads
 * its exit status and output. Tests that touch the link library reset the temporary home first,
 * since they read and write the same data file.
 */
#include "entry/cli.h"
#include "entry/full_commands.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "support/expect_ok.h"
#include "support/fake_tools.h"
#include "support/run_vintari.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

struct Dispatched {
    // An empty status never equals a number, so a check such as EXPECT_EQ(d.status, 2) also fails
    // when no status was given.
    std::optional<int> status;
    QString out;
    QString err;
};

// Puts the program name in front, as argv does, so tests pass just the words a user would type
// after it.
Dispatched runCli(const QStringList& args, const Context& context = test::context())
{
    Dispatched d;
    // The streams write into strings that d owns, so d is declared before them and outlives them.
    QTextStream out(&d.out);
    QTextStream err(&d.err);
    d.status = dispatch(context, QStringList{"vintari"} + args, out, err, fullCommandBody);
    out.flush();
    err.flush();
    return d;
}

// The keyword option and a command's own options may stand anywhere after the command word.
TEST(Arguments, OptionsAreTakenOutAnywhereAfterTheCommandWord)
{
    // std::get throws when the words parse as a window start or a usage error, so a wrong kind of
    // result fails the test here.
    const auto call = [](const QStringList& args) { return std::get<CommandCall>(parseArguments(args)).line; };
    // args keeps the program name and the command word, so operands start at index 2. The option
    // and its value are both taken out.
    const CommandLine a = call({"p", "--import", "Mail", "U", "-k", "a b"});
    const CommandLine b = call({"p", "--import", "-k", "a b", "Mail", "U"});
    EXPECT_EQ(a.args, (QStringList{"p", "--import", "Mail", "U"}));
    EXPECT_EQ(a.args, b.args);
    EXPECT_EQ(a.keywordText, "a b");
    EXPECT_EQ(b.keywordText, "a b");
    EXPECT_EQ(call({"p", "--import", "M", "U", "--kw", "x"}).keywordText, "x");
    EXPECT_EQ(call({"p", "--import", "--", "-dash name", "U"}).args, (QStringList{"p", "--import", "-dash name", "U"}))
        << "after --, a word that starts with - is an operand";
    // An option with a value leaves args together with that value: "Work" goes to options and
    // f.html stays the one operand.
    const CommandLine bookmarks = call({"p", "--import-bookmarks", "--folder", "Work", "f.html", "-k", "x"});
    EXPECT_EQ(bookmarks.args, (QStringList{"p", "--import-bookmarks", "f.html"}));
    EXPECT_EQ(bookmarks.options.value("--folder"), "Work");
    EXPECT_TRUE(call({"p", "--list", "--json"}).options.contains("--json"));
}

// What is not a command is the window's, unless it looks like a mistyped option: that is a usage
// error, told without a window (and so without a display).
TEST(Arguments, WindowStartsAndUsageErrors)
{
    // Words with one dash or two can still belong to the window, as can a bare address, so a
    // leading dash alone does not make a usage error.
    for (const QStringList& args : {QStringList{"p"}, QStringList{"p", "-style", "fusion"},
                                    QStringList{"p", "--platform=offscreen"}, QStringList{"p", "https://a.test/"}})
        EXPECT_TRUE(std::holds_alternative<WindowStart>(parseArguments(args))) << args.join(' ').toStdString();
    struct Row {
        QStringList args;
        const char* command; // the usage line shown, if any
    };
    // The first three rows have no known command word: one misspelt, one in the wrong case, one an
    // option standing alone. The others name a real command with too few or too many operands, or
    // with an option that is unknown, repeated, not accepted there or lacking its value.
    const Row errors[] = {
        {{"p", "--imprt", "Foo", "https://a.test/"}, nullptr},
        {{"p", "--IMPORT", "a", "b"}, nullptr},
        {{"p", "-k", "x"}, nullptr},
        {{"p", "--import", "a"}, "--import"},
        {{"p", "--import", "M", "U", "I", "extra"}, "--import"},
        {{"p", "--import", "M", "U", "-k"}, "--import"},
        {{"p", "--import", "M", "U", "-k", "x", "-k", "y"}, "--import"},
        {{"p", "--keywords", "NAME", "alpha", "beta"}, "--keywords"},
        {{"p", "--keywords", "NAME", "-k", "x"}, "--keywords"},
        {{"p", "--self-icon"}, "--self-icon"},
        {{"p", "--sync-keywords", "now"}, "--sync-keywords"},
        {{"p", "--list", "--xml"}, "--list"},
        {{"p", "--import-bookmarks", "f.html", "--folder"}, "--import-bookmarks"},
        {{"p", "--remove"}, "--remove"},
    };
    for (const Row& row : errors) {
        const Parsed parsed = parseArguments(row.args);
        // ASSERT rather than EXPECT, because the std::get below would throw on any other result.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << row.args.join(' ').toStdString();
        const UsageError& error = std::get<UsageError>(parsed);
        EXPECT_FALSE(error.reason.isEmpty());
        // fromLatin1 of a null pointer gives a null QString, so a nullptr row matches an error
        // that carries no command.
        EXPECT_EQ(error.command ? QString::fromLatin1(error.command->word) : QString(), QString::fromLatin1(row.command))
            << row.args.join(' ').toStdString();
    }
}

// The window is a program of its own, which `vintari` execs: nothing is made before that.
TEST(Dispatch, AWindowStartMakesNothingBeforeTheWindowLoads)
{
    // Holds only while no earlier test in the same process has left an application object alive.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    for (QByteArrayList words : {QByteArrayList{"vintari"}, QByteArrayList{"vintari", "-style", "fusion"}}) {
        // argv points into the byte arrays of words, so words must stay alive and unchanged until
        // cli returns.
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        EXPECT_FALSE(cli(test::context(), int(argv.size()), argv.data(), CommandProgram{fullCommandBody}).has_value());
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "no application object";
    }
}

TEST(Dispatch, UsageErrorsGoToStandardErrorWithStatusTwo)
{
    const Dispatched import = runCli({"--import", "a"});
    EXPECT_EQ(import.status, 2);
    EXPECT_TRUE(import.out.isEmpty());
    // The newline at the front of the expected text means the usage stands on its own line, after
    // the reason.
    EXPECT_TRUE(import.err.contains(QStringLiteral("\n用法: vintari --import 名称 网址 [图标] [-k \"关键词 …\"] [--window 浏览器 [--isolated]]\n")))
        << import.err.toStdString();
    EXPECT_TRUE(import.err.contains("--help"));

    const Dispatched selfIcon = runCli({"--self-icon"});
    EXPECT_EQ(selfIcon.status, 2);
    EXPECT_TRUE(selfIcon.err.contains(QStringLiteral("用法: vintari --self-icon 路径")));

    const Dispatched unknown = runCli({"--imprt", "Foo", "https://a.test/"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("vintari: 未知的命令 --imprt\n"))) << unknown.err.toStdString();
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
    // The macro is a string literal that the compiler joins to its neighbours. The whole output is
    // compared, so nothing but this line may be printed.
    EXPECT_EQ(version.out, QStringLiteral("vintari " VINTARI_VERSION "\n"));
}

// Help, the manual page and the shell completion name every command of the one table.
TEST(Dispatch, HelpManualAndCompletionNameEveryCommand)
{
    const QString help = runCli({"--help"}).out;
    const QString manual = QString::fromUtf8(test::readFile(QStringLiteral(VINTARI_SOURCE_DIR "/data/vintari.1")));
    const QString completion =
        QString::fromUtf8(test::readFile(QStringLiteral(VINTARI_SOURCE_DIR "/data/vintari.bash-completion")));
    QStringList words;
    for (const Command& command : commands()) {
        const QString word = QString::fromLatin1(command.word);
        words << word;
        // The two spaces tie the match to an indented entry, so a mention in running text after a
        // single space does not count.
        EXPECT_TRUE(help.contains("  " + word)) << command.word;
        QString roff = word;
        // The manual page escapes each hyphen, so --self-icon is looked up there as
        // \-\-self\-icon.
        roff.replace("-", "\\-");
        EXPECT_TRUE(manual.contains(".B vintari " + roff)) << command.word;
        // The character after the word matters: without it --import would be found inside
        // --import-bookmarks.
        EXPECT_TRUE(completion.contains(word + ' ') || completion.contains(word + '"')) << command.word;
        for (const CommandOption& option : command.options)
            EXPECT_TRUE(completion.contains(QLatin1String(option.word))) << option.word;
    }
    // 12 is the length of the searched text including its opening quote, so listed is the first
    // character of the word list, which runs to the next quote.
    const qsizetype listed = completion.indexOf("compgen -W \"") + 12;
    EXPECT_EQ(completion.mid(listed, completion.indexOf('"', listed) - listed).split(' '), words)
        << "the first word completes to exactly the commands, in the table's order";
}

class KeywordCommands : public ::testing::Test {
protected:
    // Each test starts without a library, so none depends on what another saved.
    void SetUp() override { test::TempHome::reset(); }
    test::FakeTools tools;
};

TEST_F(KeywordCommands, SyncListsSearchNamesAndBuildsNothing)
{
    EXPECT_EQ(runCli({"--sync-keywords"}, tools.context()).out, "") << "missing library";
    test::expectOk(saveLinks(test::paths(), {{"1", QStringLiteral("QQ邮箱"), "u", std::nullopt, std::nullopt},
               {"2", QStringLiteral("A股"), "u", std::nullopt, std::nullopt},
               {"3", QStringLiteral("Café"), "u", std::nullopt, std::nullopt},
               {"4", "Gmail", "u", std::nullopt, std::nullopt}}));
    const QByteArray before = test::readFile(test::paths().dataFile);
    const Dispatched d = runCli({"--sync-keywords"}, tools.context());
    EXPECT_EQ(d.status, 0);
    // Chinese names get their pinyin initials and full pinyin, QQ邮箱 giving qqyx and qqyouxiang,
    // and Café loses its accent. Gmail has no search names to show and so no colon.
    EXPECT_EQ(d.out, QStringLiteral("QQ邮箱：qqyx qqyouxiang\nA股：ag agu\nCafé：cafe\nGmail\n"));
    EXPECT_EQ(test::readFile(test::paths().dataFile), before);
    EXPECT_TRUE(tools.calls().isEmpty());
}

TEST_F(KeywordCommands, KeywordsReplacesTheListOfTheNamedLink)
{
    test::expectOk(saveLinks(test::paths(), {{"1", QStringLiteral("谷歌"), "u", std::nullopt, QStringList{"old"}},
               {"2", "Other", "u", std::nullopt, std::nullopt}}));

    // The name matches despite the space and tab around it. The text splits at the full-width
    // comma and the space into GG, 搜索 and gg, and gg is dropped as a repeat of GG in another case.
    // The output then adds the derived names of 谷歌, which are gg and guge; gg is again covered by
    // GG.
    Dispatched d = runCli({"--keywords", QStringLiteral(" 谷歌\t"), QStringLiteral("GG，搜索 gg")}, tools.context());
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.out, QStringLiteral("✓ 谷歌 关键词：GG 搜索 guge\n"));
    EXPECT_EQ(loadLinks(test::paths())[0].keywords, (QStringList{"GG", QStringLiteral("搜索")}));

    // With GG gone from the list, the derived gg is no longer a repeat and shows again.
    d = runCli({"--keywords", QStringLiteral("谷歌"), ""}, tools.context());
    EXPECT_EQ(d.out, QStringLiteral("✓ 谷歌 关键词：gg guge\n"));
    EXPECT_FALSE(loadLinks(test::paths())[0].keywords.has_value()) << "an empty list is stored as absent";
}

TEST_F(KeywordCommands, UnknownNameIsReportedWithStatusOneAndNoWrite)
{
    Dispatched d = runCli({"--keywords", "Nobody", "x"}, tools.context());
    // Status 1 is for a well-formed command that fails, apart from the 2 of usage errors.
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.out, QStringLiteral("✗ 没有找到「Nobody」\n"));
    EXPECT_EQ(d.err, QStringLiteral("vintari: 没有找到「Nobody」\n"));
    // A failed lookup must not create the library as a side effect.
    EXPECT_FALSE(QFile::exists(test::paths().dataFile));
}

TEST(Executable, UsageAndEmptySyncAsANewUserSeesThem)
{
    // This test has no fixture, so it empties the home itself; the sync at the end relies on there
    // being no library.
    test::TempHome::reset();
    test::Ran ran = test::runVintari({"--import"});
    EXPECT_EQ(ran.status, 2);
    EXPECT_TRUE(ran.out.isEmpty());
    EXPECT_TRUE(ran.err.contains(QStringLiteral("用法: vintari --import 名称 网址 [图标] [-k \"关键词 …\"] [--window 浏览器 [--isolated]]\n")));

    // No display at all: a mistyped command is still a usage error, never an attempt at a window.
    test::RunOptions bare;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        bare.environment.remove(name);
    for (const QStringList& args : {QStringList{"--imprt", "Foo", "https://a.test/"}, QStringList{"--self-icon"},
                                    QStringList{"--keywords", "NAME", "alpha", "beta"}}) {
        ran = test::runVintari(args, bare);
        // A Qt GUI program that finds no usable platform aborts, which would show here as a crash
        // exit rather than a status.
        EXPECT_EQ(ran.exit, QProcess::NormalExit) << args.join(' ').toStdString();
        EXPECT_EQ(ran.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(ran.err.contains("--help"));
    }

    ran = test::runVintari({"--sync-keywords"});
    EXPECT_EQ(ran.status, 0);
    EXPECT_TRUE(ran.out.isEmpty());
}

} // namespace
