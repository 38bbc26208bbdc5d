/*
 * Builds an old layout in a temporary home and checks what migrateLegacyLayout makes of it:
 * library, icons and launchers in their new places and desktop entries that point to them. SetUp
 * lays out the same two links for each test, and a test then disturbs one part before it migrates.
 * The old links.json decides whether anything happens at all, and a launcher that cannot move does
 * not hold back the rest.
 */
#include "platform/desktop_entry.h"
#include "launcher/layout_migration.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "support/fake_tools.h"
#include "support/platform_text.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vintari;
using test::readFile;
using test::writeFile;

namespace {

// The markers stand for id, name and keyword. They are filled by a single arg call, which does not
// search the inserted values for further markers.
const char* const info = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>local.quenmoor.%1</string>
  <key>CFBundleName</key><string>%2</string>
  <key>CFBundleAlternateNames</key><array><string>%3</string></array>
</dict></plist>)";

// An earlier version's layout: a library of two links, their icons, their launchers and the
// desktop entries that ran them, with the entries' icons where link icons now go.
class LayoutMigrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TempHome::reset();
        // The real lsregister runs here, since the first test reads the desktop entries after the
        // move; the failure test puts a failing one in its place.
        tools.useReal("lsregister");
        const QString home = test::paths().home;
        // The ids a1 and b2 tie each link to its icon and desktop entry, and appName ties it to
        // its bundle, so these must agree with the files written below.
        library = R"([{"id":"a1","name":"知乎","url":"https://www.zhihu.com/","appName":"知乎.app"},)"
                  R"({"id":"b2","name":"Mail","url":"https://mail.test/","appName":"Mail.app"}])";
        writeFile(test::paths().legacySupportDir + "/links.json", library);
        writeFile(test::paths().legacySupportDir + "/icons/a1.png", "icon a1");
        writeFile(test::paths().legacySupportDir + "/icons/b2.png", "icon b2");
        for (const auto& [id, name, keyword] : {std::tuple{"a1", "知乎", "zhihu"}, std::tuple{"b2", "Mail", "mail"}}) {
            const QString bundle = test::paths().legacyAppsDir + '/' + name + ".app";
            writeFile(bundle + "/Contents/Info.plist", QString(info).arg(id, name, keyword).toUtf8());
            writeFile(bundle + "/Contents/MacOS/applet", "#!/bin/sh\n");
            // The entry names the bundle at its old path, so a test can tell whether it was
            // written anew after the move.
            writeFile(test::paths().dataHome + "/applications/local.quenmoor." + id + ".desktop",
                      ("[Desktop Entry]\nX-Vintari-Bundle=" + bundle + "\n").toUtf8());
            // These lie in the new support folder before the move, so that folder's existence
            // alone cannot mean that the migration is done.
            writeFile(test::paths().supportDir + "/icons/local.quenmoor." + QString(id) + ".png", "entry icon");
        }
    }

    QString entry(const QString& id) const
    {
        return QString::fromUtf8(readFile(test::paths().dataHome + "/applications/local.quenmoor." + id + ".desktop"));
    }

    test::FakeTools tools;
    QByteArray library;
};

TEST_F(LayoutMigrationTest, MovesEverythingAndRegistersTheMovedLaunchersOnce)
{
    // The two results are separate: moved says that the migration took place, ok that nothing
    // failed on the way. The next test has the first without the second.
    const LayoutMigration done = migrateLegacyLayout(tools.context());
    EXPECT_TRUE(done.moved);
    EXPECT_TRUE(done.ok()) << done.failures.size();

    EXPECT_EQ(readFile(test::paths().dataFile), library);
    EXPECT_EQ(loadLinks(test::paths()).size(), 2);
    EXPECT_EQ(readFile(test::paths().iconPNG("a1")), "icon a1");
    EXPECT_EQ(readFile(test::paths().iconPNG("b2")), "icon b2");
    // The exact list shows that the entries' icons are gone from this folder as well as that the
    // link icons have arrived.
    EXPECT_EQ(QDir(test::paths().iconsDir).entryList(QDir::Files), (QStringList{"a1.png", "b2.png"}));
    for (const auto& [id, name] : {std::pair{"a1", "知乎"}, std::pair{"b2", "Mail"}}) {
        const QString bundle = test::paths().appsDir + '/' + name + ".app";
        EXPECT_TRUE(QFileInfo::exists(bundle + "/Contents/Info.plist"));
        const QString text = entry(id);
        EXPECT_EQ(test::entryValue(text, bundleKey), bundle);
        // The first word of Exec is a symbolic link to the applet, so both the entry and the
        // link's target have to follow the bundle.
        const QString program = test::entryValue(text, "Exec").section(' ', 0, 0);
        EXPECT_EQ(QFileInfo(program).symLinkTarget(), bundle + "/Contents/MacOS/applet");
    }
    // Nothing of ours is left at the home's top level, and the old places are gone.
    EXPECT_FALSE(QFileInfo::exists(test::paths().home + "/Applications"));
    EXPECT_FALSE(QFileInfo::exists(test::paths().home + "/Library"));

    // The move happens once: a second start finds the library in its place.
    tools.clearCalls();
    // A different library is put in the old place, so a second migration would show as a changed
    // data file.
    writeFile(test::paths().legacySupportDir + "/links.json", "[]");
    EXPECT_FALSE(migrateLegacyLayout(tools.context()).moved);
    EXPECT_EQ(readFile(test::paths().dataFile), library);
    EXPECT_TRUE(tools.calls().isEmpty());
}

TEST_F(LayoutMigrationTest, WhatCannotMoveStaysWhereItWasAndIsNamed)
{
    // A bundle already stands where Mail.app should go, so that move must be refused and not
    // overwrite it.
    writeFile(test::paths().appsDir + "/Mail.app/Contents/Info.plist", "someone else's");
    tools.make("lsregister", 1, "no desktop");

    const LayoutMigration done = migrateLegacyLayout(tools.context());
    EXPECT_TRUE(done.moved);
    // The refused move is reported first, the failed registration second. The assertion stops the
    // test here if the count differs, as the lines below index the list.
    ASSERT_EQ(done.failures.size(), 2);
    EXPECT_EQ(done.failures[0].kind, Failure::Kind::Exists);
    EXPECT_TRUE(describe(done.failures[0]).contains(test::paths().legacyAppsDir + "/Mail.app"));
    EXPECT_TRUE(describe(done.failures[1]).contains("no desktop"));
    // The library still moves; the launcher that could not is kept, and so is what stood there.
    EXPECT_EQ(readFile(test::paths().dataFile), library);
    EXPECT_TRUE(QFileInfo::exists(test::paths().legacyAppsDir + "/Mail.app/Contents/MacOS/applet"));
    EXPECT_EQ(readFile(test::paths().appsDir + "/Mail.app/Contents/Info.plist"), "someone else's");
    EXPECT_TRUE(QFileInfo::exists(test::paths().appsDir + "/知乎.app/Contents/MacOS/applet"));
}

TEST_F(LayoutMigrationTest, NothingHappensWithoutAnOldLibrary)
{
    // Launchers, icons and entries are all still there; without the library file they are not
    // enough to start a move.
    QFile::remove(test::paths().legacySupportDir + "/links.json");
    EXPECT_FALSE(migrateLegacyLayout(tools.context()).moved);
    EXPECT_TRUE(QFileInfo::exists(test::paths().legacyAppsDir + "/Mail.app"));
    EXPECT_FALSE(QFileInfo::exists(test::paths().dataFile));
}

} // namespace
