/*
 * Checks how WebLink values compare and hash, and which paths come from a home folder. The path
 * tests start with the fixed locations, go on to names that are refused or turned into plain file
 * stems, and then create the folders with ensure(). The last test calls dataHomeFromEnvironment
 * directly and changes the environment of the whole process while it runs.
 */
#include "platform/data_home.h"
#include "library/paths.h"
#include "library/web_link.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <unordered_set>

using namespace vintari;

TEST(WebLinkRecord, EqualityAndHashCoverEveryFieldAndPresence)
{
    const WebLink base{"id", "n", "u", std::nullopt, QStringList{"a", "b"}};
    // Each further entry differs from the base in one field, and some only in whether an optional
    // is present: a null appName inside the optional is not the same as no appName.
    std::vector<WebLink> variants = {
        base,
        {"id2", "n", "u", std::nullopt, QStringList{"a", "b"}},
        {"id", "n", "u", QString(), QStringList{"a", "b"}},      // present empty appName
        {"id", "n", "u", std::nullopt, QStringList{"b", "a"}},   // keyword order matters
        {"id", "n", "u", std::nullopt, std::nullopt},
        {"id", "n", "u", std::nullopt, QStringList{}},           // present empty keywords
    };
    // Comparing each pair in both orders, and each entry with itself, also shows that equality is
    // symmetric.
    for (size_t i = 0; i < variants.size(); ++i)
        for (size_t j = 0; j < variants.size(); ++j)
            EXPECT_EQ(variants[i] == variants[j], i == j) << i << " vs " << j;

    // All the variants must survive as separate members. Two of them may share a hash, since
    // equality then keeps them apart.
    std::unordered_set<WebLink> set(variants.begin(), variants.end());
    EXPECT_EQ(set.size(), variants.size());
    WebLink copy = base;
    // Equal links must hash alike, or a set would not find a link by its copy.
    EXPECT_EQ(std::hash<WebLink>{}(copy), std::hash<WebLink>{}(base));
}

TEST(StoragePaths, LiveBelowTheConfiguredHome)
{
    const QString home = test::TempHome::base();
    EXPECT_EQ(test::paths().home, home);
    EXPECT_EQ(test::paths().dataHome, home + "/.local/share");
    EXPECT_EQ(test::paths().appsDir, home + "/.local/share/vintari/launchers");
    EXPECT_EQ(test::paths().dataFile, home + "/.local/share/vintari/links.json");
    EXPECT_EQ(test::paths().iconPNG("0f8e2c1a-0000-4000-8000-000000000001"),
              home + "/.local/share/vintari/icons/0f8e2c1a-0000-4000-8000-000000000001.png");
    // Each of our folders has one meaning: nothing else of ours sits at the home's top level.
    const QStringList folders{test::paths().appsDir, test::paths().iconsDir, test::paths().entryIconsDir, test::paths().supportDir};
    // A set drops repeats, so the sizes match only when no two of the folders are the same path.
    EXPECT_EQ(QSet<QString>(folders.begin(), folders.end()).size(), folders.size());
    test::paths().ensure();
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter("Applications"), QStringList());
    EXPECT_FALSE(QFileInfo::exists(home + "/Library"));
}

TEST(StoragePaths, NamesThatWouldLeaveTheirFolderGiveNoPath)
{
    // Refusal is an empty path, which callers must check before use. The last name has a zero
    // character appended as a QChar, because a C string would end there.
    for (const QString& bad : {QString("../x"), QString("a/b"), QString(".."), QString(), QString("a") + QChar(0)})
        EXPECT_TRUE(test::paths().launcherPath(bad).isEmpty()) << bad.toStdString();
    // Two leading dots are harmless in a longer name: only ".." by itself means the parent folder.
    EXPECT_EQ(test::paths().launcherPath("..x.app"), test::paths().appsDir + "/..x.app");
}

// Every id gets an icon file of its own inside the icons folder, however unusual it is.
TEST(StoragePaths, UnusualIdsGetPlainDistinctFileNames)
{
    // An ordinary id is its own file name, so the icon can be found by looking at the id.
    EXPECT_EQ(test::paths().iconPNG("5c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d"),
              test::paths().iconsDir + "/5c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d.png");
    // Some ids are neighbours on purpose. Replacing the slash in "a/b" with an underscore would
    // meet "a_b", and cutting 300 and 301 letters to one length would make them equal.
    const QString unusual[] = {"../x", "..", "a/b", "a_b", "", QString("a") + QChar(0), ".hidden", "-rf",
                               QStringLiteral("知乎"), QStringLiteral("My Link"), QString(300, 'a'), QString(301, 'a')};
    QSet<QString> seen;
    for (const QString& id : unusual) {
        const QString stem = Paths::fileStem(id);
        // The first character must be a letter or a digit, which rules out hidden files and names
        // that a command would take for an option.
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9][A-Za-z0-9._-]*$").match(stem).hasMatch()) << stem.toStdString();
        // With ".png" added the name has at most 204 characters, below the 255 bytes that common
        // Linux file systems allow.
        EXPECT_LE(stem.size(), 200);
        EXPECT_EQ(QFileInfo(test::paths().iconPNG(id)).absolutePath(), test::paths().iconsDir);
        seen.insert(stem);
    }
    EXPECT_EQ(seen.size(), std::size(unusual)) << "two ids never share a file";
}

TEST(StoragePaths, EnsureCreatesMissingHomeAndIsRepeatable)
{
    test::TempHome::reset();
    test::paths().ensure();
    // The second call finds the folders already there and must accept that.
    test::paths().ensure();
    EXPECT_TRUE(QDir(test::paths().appsDir).exists());
    EXPECT_TRUE(QDir(test::paths().iconsDir).exists());
}

// The rule the helper programs share with Paths, from the environment alone.
TEST(StoragePaths, DataHomeFollowsTheEnvironment)
{
    // qgetenv gives a null array for an unset variable, which is not the same as an empty value.
    const QByteArray saved[] = {qgetenv("QUENMOOR_HOME"), qgetenv("XDG_DATA_HOME"), qgetenv("HOME")};
    const std::string cwd = QDir::currentPath().toStdString();
    struct Row {
        const char* quenmoor;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // QUENMOOR_HOME comes first and gets .local/share appended; a relative value is resolved
    // against the current folder. XDG_DATA_HOME comes next and is used as it stands, but only when
    // absolute, so "relative" is passed over in favour of HOME. With none of them set the root
    // folder serves as home.
    const Row rows[] = {
        {"/q", "/x", "/h", "/q/.local/share"},
        {"/q/", nullptr, "/h", "/q/.local/share"},
        {"rel", nullptr, "/h", cwd + "/rel/.local/share"},
        {nullptr, "/x", "/h", "/x"},
        {nullptr, "relative", "/h", "/h/.local/share"},
        {nullptr, nullptr, "/h", "/h/.local/share"},
        {nullptr, nullptr, nullptr, "/.local/share"},
    };
    for (const Row& row : rows) {
        // Each row sets or unsets all three variables, so nothing is left over from the row
        // before.
        for (const auto& [name, value] : {std::pair{"QUENMOOR_HOME", row.quenmoor}, std::pair{"XDG_DATA_HOME", row.xdg},
                                          std::pair{"HOME", row.home}}) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
        EXPECT_EQ(dataHomeFromEnvironment(), row.expected);
    }
    qputenv("QUENMOOR_HOME", saved[0]);
    // An unset variable is removed again, since putting back an empty one would leave it set.
    saved[1].isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", saved[1]);
    qputenv("HOME", saved[2]);
}
