// Browser profiles built as the browsers lay them out: profiles.ini and places.sqlite with
// favicons.sqlite for Firefox, Local State and profile folders with Bookmarks and Favicons for
// the Chromium family.
#include "../icons/image_fixtures.h"
#include "bookmarks/bookmark_file.h"
#include "bookmarks/browser_profiles.h"
#include "icons/image.h"
#include "support/browser_files.h"
#include "support/qt_print.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vintari;
using namespace vintari::test;

namespace {

// Gives 0 for bytes that do not decode, so a missing or broken icon fails the size check below
// instead of reading through an empty result.
int sizeOf(const QByteArray& bytes)
{
    const Result<Image> image = decodeImage(bytes);
    return image ? pixelSize(*image) : 0;
}

// One folder holds both databases, and the three bookmarks are checked by position, so the order
// they are read in counts as well as the icon each one gets.
TEST(BrowserIcons, FirefoxProfileBringsTheLargestStoredIcons)
{
    test::TempHome::reset();
    const QString profile = test::TempHome::base() + "/ff";
    places(profile);
    firefoxIcons(profile);
    // A profile folder reads as its places.sqlite.
    const Result<QList<Bookmark>> got = readBookmarkFile(profile);
    ASSERT_TRUE(got) << describe(got.error()).toStdString();
    // The indexes below reach up to 2; stopping here keeps a shorter list from being read past its
    // end.
    ASSERT_EQ(got->size(), 3);
    EXPECT_EQ(sizeOf((*got)[1].iconData), 192) << "douban: the largest of its page's icons";
    EXPECT_EQ(sizeOf((*got)[2].iconData), 32) << "example.org: its site's root icon";
    EXPECT_TRUE((*got)[0].iconData.isEmpty()) << "plain.test: nothing stored";
    // SQLite makes this journal while it writes in rollback mode, so reading the profile must
    // leave none beside the browser's database.
    EXPECT_FALSE(QFile::exists(profile + "/favicons.sqlite-journal"));
}

// The page has a 16-px and a 64-px bitmap, and 64 must win. The profile is read twice, first by
// its Bookmarks file and then by its folder, and both forms must lead to the same bookmark.
TEST(BrowserIcons, ChromiumProfileBringsItsLargestBitmap)
{
    test::TempHome::reset();
    const QString profile = test::TempHome::base() + "/Default";
    chromiumProfile(profile, "https://www.jd.com/");
    chromiumIcons(profile, "https://www.jd.com/", {{16, pngOf(16, 16, Qt::red)}, {64, pngOf(64, 64, Qt::green)}});
    const Result<QList<Bookmark>> got = readBookmarkFile(profile + "/Bookmarks");
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 1);
    EXPECT_EQ(sizeOf(got->first().iconData), 64);

    // A damaged icon database costs the icons, never the bookmarks.
    test::writeFile(profile + "/Favicons", "SQLite format 3" + QByteArray(100, 'x'));
    // A failed read here would mean that the unreadable icon store had taken the bookmarks down
    // with it; the bookmark must come back with empty icon data.
    const Result<QList<Bookmark>> still = readBookmarkFile(profile);
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->first().iconData.isEmpty());
}

// Builds one home with many browser folders and compares the whole list at once, so names, order
// and the profiles that must be left out are all checked by a single comparison.
TEST(BrowserProfiles, FoundThroughProfilesIniAndLocalState)
{
    test::TempHome::reset();
    const QString home = test::TempHome::base() + "/home", config = home + "/.config";
    const QString classic = home + "/.mozilla/firefox";
    places(classic + "/abcd.default-release");
    // This profile lies outside the Firefox folder, so it can be reached through the absolute path
    // of its IsRelative=0 section.
    places(home + "/elsewhere/work");
    // Listed in profiles.ini as Profile2 but without a places.sqlite, so it must not appear in the
    // result.
    QDir().mkpath(classic + "/empty.profile");
    // The sections stand out of number order on purpose: Profile1 comes before Profile0, and the
    // expected list has work before default-release, which follows the file and neither the
    // numbers nor the Default=1 mark.
    test::writeFile(classic + "/profiles.ini",
                    "[Install4F96D1932A9F858E]\nDefault=abcd.default-release\n\n"
                    "[Profile1]\nName=work\nIsRelative=0\nPath=" + (home + "/elsewhere/work").toUtf8() + "\n\n"
                    "[Profile0]\nName=default-release\nIsRelative=1\nPath=abcd.default-release\nDefault=1\n\n"
                    "[Profile2]\nName=empty\nIsRelative=1\nPath=empty.profile\n\n[General]\nVersion=2\n");
    // A second place for Firefox profiles, with a profiles.ini of its own; its profile is expected
    // ahead of those in the classic folder.
    places(config + "/mozilla/firefox/xyz.default");
    test::writeFile(config + "/mozilla/firefox/profiles.ini", "[Profile0]\nName=新的\nIsRelative=1\nPath=xyz.default\n");
    chromiumProfile(config + "/chromium/Default", "https://a.test/");
    chromiumProfile(config + "/chromium/Profile 1", "https://b.test/");
    // A folder without Bookmarks beside the real profiles; it must be left out.
    QDir().mkpath(config + "/chromium/System Profile");
    // The names shown come from here: Default becomes Person 1 and Profile 1 becomes 工作. Default
    // is still expected first, although the JSON names it second.
    test::writeFile(config + "/chromium/Local State",
                    R"({"profile": {"info_cache": {"Profile 1": {"name": "工作"}, "Default": {"name": "Person 1"}}}})");
    // No Local State is written for this one, so the folder's name, Default, serves as the
    // profile's name.
    chromiumProfile(config + "/BraveSoftware/Brave-Browser/Default", "https://c.test/");
    // Installs beside the deb, and browsers that keep their profile elsewhere.
    chromiumProfile(home + "/.var/app/org.chromium.Chromium/config/chromium/Default", "https://d.test/");
    chromiumProfile(home + "/.var/app/com.vivaldi.Vivaldi/config/vivaldi/Default", "https://e.test/");
    chromiumProfile(home + "/.var/app/com.microsoft.Edge/config/microsoft-edge/Default", "https://f.test/");
    chromiumProfile(home + "/.var/app/io.github.ungoogled_software.ungoogled_chromium/config/chromium/Default", "https://g.test/");
    chromiumProfile(home + "/snap/brave/current/.config/BraveSoftware/Brave-Browser/Default", "https://h.test/");
    // Here the browser's own folder is the profile, with no Default below it, so the profile is
    // named after that folder: opera.
    chromiumProfile(config + "/opera", "https://i.test/");
    chromiumProfile(config + "/yandex-browser/Default", "https://j.test/");

    QStringList lines;
    for (const BrowserProfile& p : findBrowserProfiles(home, config)) {
        // Paths are made relative to the home, so the expected text does not depend on where the
        // temporary home lies.
        lines << p.browser + '|' + p.profile + '|' + QDir(home).relativeFilePath(p.folder);
        EXPECT_TRUE(QFile::exists(p.bookmarks));
    }
    // Thirteen profiles were built with bookmarks and thirteen are expected. Installs of one
    // browser stand together, the plain one before its sandboxed ones, whatever order the folders
    // were made in.
    EXPECT_EQ(lines, (QStringList{"Firefox|新的|.config/mozilla/firefox/xyz.default",
                                  "Firefox|work|elsewhere/work",
                                  "Firefox|default-release|.mozilla/firefox/abcd.default-release",
                                  "Chromium|Person 1|.config/chromium/Default",
                                  "Chromium|工作|.config/chromium/Profile 1",
                                  "Chromium (Flatpak)|Default|.var/app/org.chromium.Chromium/config/chromium/Default",
                                  "Ungoogled Chromium (Flatpak)|Default|.var/app/io.github.ungoogled_software.ungoogled_chromium/config/chromium/Default",
                                  "Brave|Default|.config/BraveSoftware/Brave-Browser/Default",
                                  "Brave (Snap)|Default|snap/brave/current/.config/BraveSoftware/Brave-Browser/Default",
                                  "Microsoft Edge (Flatpak)|Default|.var/app/com.microsoft.Edge/config/microsoft-edge/Default",
                                  "Vivaldi (Flatpak)|Default|.var/app/com.vivaldi.Vivaldi/config/vivaldi/Default",
                                  "Opera|opera|.config/opera",
                                  "Yandex Browser|Default|.config/yandex-browser/Default"}));
    // Folders that do not exist give an empty list, not an error.
    EXPECT_TRUE(findBrowserProfiles(home + "/nothing", home + "/nothing").isEmpty());
}

} // namespace
