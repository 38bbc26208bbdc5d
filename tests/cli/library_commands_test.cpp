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

#include <gtest/gtest.h>

using namespace vintari;

namespace {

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
        test::TempHome::reset();
        icon_ = test::TempHome::base() + "/icon.png";
        test::writeFile(icon_, test::pngOf(64, 64, QColor(30, 120, 60)));
    }
    QString icon_;
};

TEST_F(LibraryCommands, ListShowsTheLibraryInOrderAndJsonAsStored)
{
    EXPECT_EQ(vintari({"--list"}).out, QString()) << "an empty library lists nothing";
    ASSERT_EQ(vintari({"--import", "招商银行", "https://cmbchina.com/", icon_, "-k", "bank 招行"}).status, 0);
    ASSERT_EQ(vintari({"--import", "Tab\tname", "https://b.test/", icon_}).status, 0);

    const test::Ran plain = vintari({"--list"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, QStringLiteral("招商银行\thttps://cmbchina.com/\tbank 招行\nTab name\thttps://b.test/\t\n"));

    const test::Ran json = vintari({"--list", "--json"});
    EXPECT_EQ(json.status, 0);
    const QByteArray stored = test::readFile(test::paths().dataFile);
    EXPECT_EQ(json.out.toUtf8(), stored) << "the links exactly as the library file holds them";
    const QJsonArray array = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array[0].toObject().keys(), (QStringList{"appName", "id", "keywords", "name", "url"}));
    EXPECT_FALSE(json.out.contains(QChar(0x1b))) << "no colours";
}

TEST_F(LibraryCommands, RemoveTakesTheLinkItsLauncherAndIcons)
{
    ASSERT_EQ(vintari({"--import", "Gone", "https://gone.test/", icon_}).status, 0);
    ASSERT_EQ(vintari({"--import", "Kept", "https://kept.test/", icon_}).status, 0);
    const QString goneId = loadLinks(test::paths())[0].id;
    const QString entries = test::paths().dataHome + "/applications";
    ASSERT_EQ(QDir(entries).entryList({"*.desktop"}).size(), 2);

    const test::Ran removed = vintari({"--remove", "Gone"});
    EXPECT_EQ(removed.status, 0) << removed.err.toStdString();
    EXPECT_TRUE(removed.out.startsWith(QStringLiteral("✓ "))) << removed.out.toStdString();
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    EXPECT_EQ(loadLinks(test::paths())[0].name, "Kept");
    EXPECT_FALSE(QFile::exists(test::paths().appsDir + "/Gone.app"));
    EXPECT_TRUE(QFile::exists(test::paths().dataHome + "/Trash/files/Gone.app")) << "the launcher can be recovered";
    EXPECT_EQ(QDir(entries).entryList({"*.desktop"}).size(), 1) << "its desktop entry is gone";
    EXPECT_FALSE(QFile::exists(test::paths().iconPNG(goneId)));

    const test::Ran unknown = vintari({"--remove", "Nobody"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, QStringLiteral("✗ 没有找到「Nobody」\n"));
    EXPECT_FALSE(unknown.err.isEmpty());
    EXPECT_EQ(loadLinks(test::paths()).size(), 1);
}

// The command line speaks the window's language, with the same markers and line shapes.
TEST_F(LibraryCommands, TheCommandLineSpeaksTheUsersLanguage)
{
    struct Row {
        const char* language;
        QString usage;
        QString notFound;
    };
    const Row rows[] = {
        {"zh_CN", QStringLiteral("用法: vintari [命令]"), QStringLiteral("✗ 没有找到「Nobody」\n")},
        {"en_US", QStringLiteral("Usage: vintari [command]"), QStringLiteral("✗ “Nobody” not found\n")},
        {"ja_JP", QStringLiteral("使い方: vintari [コマンド]"), QStringLiteral("✗ 「Nobody」が見つかりません\n")},
        {"fr_FR", QStringLiteral("用法: vintari [命令]"), QStringLiteral("✗ 没有找到「Nobody」\n")},
    };
    for (const Row& row : rows) {
        const test::Ran help = vintari({"--help"}, row.language);
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.startsWith(row.usage)) << row.language << ": " << help.out.toStdString();
        EXPECT_TRUE(help.out.contains("  --import ")) << row.language;
        EXPECT_EQ(vintari({"--keywords", "Nobody", "x"}, row.language).out, row.notFound) << row.language;
        const test::Ran usage = vintari({"--remove"}, row.language);
        EXPECT_EQ(usage.status, 2);
        EXPECT_TRUE(usage.err.contains("--remove")) << row.language;
    }
}

} // namespace
