// --list, --remove and the language of the command line, as a script runs them.
#include "../icons/image_fixtures.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "support/run_vintari.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "text/columns.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace vintari;

namespace {

// Runs the command in a child process for the tests below, which check its exit status, its output
// and the files it leaves. The helper sets LANGUAGE for one run, and the Chinese texts expected
// below rely on its zh_CN default. The fixture resets the home and writes an icon; tests then
// import links through the command itself and read the library back with loadLinks. State passes
// from run to run through that home, so the order of runs inside a test matters.
test::Ran vintari(const QStringList& args, const QString& language = QStringLiteral("zh_CN"))
{
    test::RunOptions options;
    options.environment.insert("LANGUAGE", language);
    return test::runVintari(args, options);
}

class LibraryCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests compare whole counts and read the link at index 0, so links left by an earlier
        // test would break them.
        test::TempHome::reset();
        icon_ = test::TempHome::base() + "/icon.png";
        test::writeFile(icon_, test::pngOf(64, 64, QColor(30, 120, 60)));
    }
    QString icon_;
};

TEST_F(LibraryCommands, ListShowsTheLibraryInOrderAndJsonAsStored)
{
    // A null QString equals an empty one, so this demands zero characters of output, not even a
    // newline.
    EXPECT_EQ(vintari({"--list"}).out, QString()) << "an empty library lists nothing";
    ASSERT_EQ(vintari({"--import", "招商银行", "https://cmbchina.com/", icon_, "-k", "bank 招行"}).status, 0);
    // The name holds a real tab, the character that separates the fields of --list.
    ASSERT_EQ(vintari({"--import", "Tab\tname", "https://b.test/", icon_}).status, 0);

    const test::Ran plain = vintari({"--list"});
    EXPECT_EQ(plain.status, 0);
    // Three fields a line, parted by tabs. The tab in the second name has become a space, and its
    // missing keywords leave an empty last field, so the line still ends in a tab.
    EXPECT_EQ(plain.out, QStringLiteral("招商银行\thttps://cmbchina.com/\tbank 招行\nTab name\thttps://b.test/\t\n"));

    const test::Ran json = vintari({"--list", "--json"});
    EXPECT_EQ(json.status, 0);
    const QByteArray stored = test::readFile(test::paths().dataFile);
    EXPECT_EQ(json.out.toUtf8(), stored) << "the links exactly as the library file holds them";
    const QJsonArray array = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(array.size(), 2);
    // QJsonObject::keys() returns the names sorted, so this order says nothing of the order in the
    // file. The first link is the one imported with -k.
    EXPECT_EQ(array[0].toObject().keys(), (QStringList{"appName", "id", "keywords", "name", "url"}));
    EXPECT_FALSE(json.out.contains(QChar(0x1b))) << "no colours";
}

TEST_F(LibraryCommands, RemoveTakesTheLinkItsLauncherAndIcons)
{
    ASSERT_EQ(vintari({"--import", "Gone", "https://gone.test/", icon_}).status, 0);
    ASSERT_EQ(vintari({"--import", "Kept", "https://kept.test/", icon_}).status, 0);
    // The icon's path is built from the id, which can no longer be looked up by name once the link
    // is removed.
    const QString goneId = loadLinks(test::paths())[0].id;
    const QString entries = test::paths().dataHome + "/applications";
    ASSERT_EQ(QDir(entries).entryList({"*.desktop"}).size(), 2);

    const test::Ran removed = vintari({"--remove", "Gone"});
    EXPECT_EQ(removed.status, 0) << removed.err.toStdString();
    EXPECT_TRUE(removed.out.startsWith(QStringLiteral("✓ "))) << removed.out.toStdString();
    // Asserted, not just expected: indexing an empty list on the next line would be out of bounds.
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    EXPECT_EQ(loadLinks(test::paths())[0].name, "Kept");
    EXPECT_FALSE(QFile::exists(test::paths().appsDir + "/Gone.app"));
    EXPECT_TRUE(QFile::exists(test::paths().dataHome + "/Trash/files/Gone.app")) << "the launcher can be recovered";
    EXPECT_EQ(QDir(entries).entryList({"*.desktop"}).size(), 1) << "its desktop entry is gone";
    EXPECT_FALSE(QFile::exists(test::paths().iconPNG(goneId)));

    // A failed removal still prints its result line on standard output, gives a reason on standard
    // error and leaves the library alone.
    const test::Ran unknown = vintari({"--remove", "Nobody"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, QStringLiteral("✗ 没有找到「Nobody」\n"));
    EXPECT_FALSE(unknown.err.isEmpty());
    EXPECT_EQ(loadLinks(test::paths()).size(), 1);
}

// Several names at once: each goes or is reported, and one missing name stops none of the others.
TEST_F(LibraryCommands, RemoveTakesSeveralNamesAndReportsEach)
{
    for (const char* name : {"One", "Two", "Three"})
        ASSERT_EQ(vintari({"--import", name, QStringLiteral("https://%1.test/").arg(QString::fromLatin1(name).toLower()), icon_}).status, 0);

    // The unknown name stands in the middle, so the removal of Three proves that the run went on
    // after the failure.
    const test::Ran removed = vintari({"--remove", "One", "Nobody", "Three"});
    EXPECT_EQ(removed.status, 1) << "a name found nothing";
    // The result lines follow the order of the arguments.
    EXPECT_EQ(removed.out, QStringLiteral("✓ 已删除「One」，启动入口在回收站\n✗ 没有找到「Nobody」\n✓ 已删除「Three」，启动入口在回收站\n"));
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    EXPECT_EQ(loadLinks(test::paths())[0].name, "Two");
    EXPECT_TRUE(QFile::exists(test::paths().dataHome + "/Trash/files/Three.app"));
}

// The command line speaks the window's language, with the same markers and line shapes.
TEST_F(LibraryCommands, TheCommandLineSpeaksTheUsersLanguage)
{
    // An empty missing or unknown skips the checks that use it; usage and notFound are compared
    // for every row.
    struct Row {
        const char* language;
        QString usage;
        QString notFound;
        QString missing;    // --remove without its name
        QString unknown;    // a mistyped command, and what it was meant to be
        QString removeUsage;
    };
    // The fr_FR row expects the zh_CN texts, which pins the fallback for that language.
    const Row rows[] = {
        {"zh_CN", QStringLiteral("用法: vintari [命令]"), QStringLiteral("✗ 没有找到「Nobody」\n"), QStringLiteral("vintari: --remove 缺少参数\n"),
         QStringLiteral("vintari: 未知的命令 --lsit\n是不是要用 --list？\n"), QStringLiteral("用法: vintari --remove 名称 …\n")},
        {"en_US", QStringLiteral("Usage: vintari [command]"), QStringLiteral("✗ “Nobody” not found\n"),
         QStringLiteral("vintari: --remove needs more arguments\n"), QStringLiteral("vintari: unknown command --lsit\nDid you mean --list?\n"),
         QStringLiteral("Usage: vintari --remove NAME …\n")},
        {"ja_JP", QStringLiteral("使い方: vintari [コマンド]"), QStringLiteral("✗ 「Nobody」が見つかりません\n"), {},
         QStringLiteral("vintari: 不明なコマンド --lsit\n--list のことですか？\n"), {}},
        {"fr_FR", QStringLiteral("用法: vintari [命令]"), QStringLiteral("✗ 没有找到「Nobody」\n"), {}, {}, {}},
    };
    for (const Row& row : rows) {
        const test::Ran help = vintari({"--help"}, row.language);
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.startsWith(row.usage)) << row.language << ": " << help.out.toStdString();
        EXPECT_TRUE(help.out.contains("  --import ")) << row.language;
        // The limit is on columns, not on QString length: a full-width character takes two on a
        // terminal, so 40 of them fill the line.
        for (const QString& line : help.out.split('\n'))
            EXPECT_LE(displayColumns(line), 80) << row.language << ": " << line.toStdString();
        // Nothing is imported in this test, so no name can be found and the whole output is the
        // one result line.
        EXPECT_EQ(vintari({"--keywords", "Nobody", "x"}, row.language).out, row.notFound) << row.language;
        const test::Ran usage = vintari({"--remove"}, row.language);
        // Status 2 marks a command typed wrongly, as against 1 for one that ran and failed.
        EXPECT_EQ(usage.status, 2);
        EXPECT_TRUE(usage.err.contains("--remove")) << row.language;
        if (!row.missing.isEmpty()) {
            EXPECT_TRUE(usage.err.startsWith(row.missing)) << row.language << ": " << usage.err.toStdString();
            EXPECT_TRUE(usage.err.contains(row.removeUsage)) << row.language << ": " << usage.err.toStdString();
        }
        if (!row.unknown.isEmpty()) {
            EXPECT_TRUE(vintari({"--lsit"}, row.language).err.startsWith(row.unknown)) << row.language;
        }
    }
}

// A person at a terminal meets only what the program says: no note of Qt's about a missing
// runtime folder (ssh, cron), and a failure once when standard output and error are one terminal.
TEST_F(LibraryCommands, NothingButTheProgramsOwnWordsReachTheUser)
{
    test::RunOptions options;
    options.environment.remove("XDG_RUNTIME_DIR");
    options.environment.insert("LANGUAGE", "en");
    const test::Ran listed = test::runVintari({"--list"}, options);
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.err, "");

    // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test process.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    // ptsname returns a static buffer that a later call may overwrite, so the path is copied
    // before the lambda captures it.
    const QByteArray side = ptsname(terminal);
    // Both streams go to the same terminal, so the text has to be read from its other end rather
    // than from the returned Ran.
    options.inChild = [side] {
        const int fd = ::open(side.constData(), O_RDWR);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    };
    const test::Ran removed = test::runVintari({"--remove", "Nobody"}, options);
    EXPECT_EQ(removed.status, 1);
    QByteArray seen;
    char buffer[4096];
    // Without O_NONBLOCK the read could wait forever once the buffered text is used up; with it,
    // the read returns -1 and the loop ends.
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
        seen.append(buffer, n);
    ::close(terminal);
    // A count of 2 would mean the message was shown on both streams. The terminal may turn \n into
    // \r\n, so the checks leave line ends out.
    EXPECT_EQ(QString::fromUtf8(seen).count(QStringLiteral("“Nobody” not found")), 1) << seen.toStdString();
    // The three bytes are ✗ in UTF-8, compared raw because seen holds undecoded bytes.
    EXPECT_TRUE(seen.startsWith("\xE2\x9C\x97 ")) << "the result line stays: " << seen.toStdString();
}

} // namespace
