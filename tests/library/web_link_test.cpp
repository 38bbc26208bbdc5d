#include "library/paths.h"
#include "library/web_link.h"
#include "support/temp_home.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unordered_set>

using namespace vintari;

TEST(WebLinkRecord, EqualityAndHashCoverEveryFieldAndPresence)
{
    const WebLink base{"id", "n", "u", std::nullopt, QStringList{"a", "b"}};
    std::vector<WebLink> variants = {
        base,
        {"id2", "n", "u", std::nullopt, QStringList{"a", "b"}},
        {"id", "n", "u", QString(), QStringList{"a", "b"}},      // present empty appName
        {"id", "n", "u", std::nullopt, QStringList{"b", "a"}},   // keyword order matters
        {"id", "n", "u", std::nullopt, std::nullopt},
        {"id", "n", "u", std::nullopt, QStringList{}},           // present empty keywords
    };
    for (size_t i = 0; i < variants.size(); ++i)
        for (size_t j = 0; j < variants.size(); ++j)
            EXPECT_EQ(variants[i] == variants[j], i == j) << i << " vs " << j;

    std::unordered_set<WebLink> set(variants.begin(), variants.end());
    EXPECT_EQ(set.size(), variants.size());
    WebLink copy = base;
    EXPECT_EQ(std::hash<WebLink>{}(copy), std::hash<WebLink>{}(base));
}

TEST(StoragePaths, LiveBelowTheConfiguredHome)
{
    const QString home = test::TempHome::base();
    EXPECT_EQ(Paths::home(), home);
    EXPECT_EQ(Paths::appsDir(), home + "/Applications/Vintari");
    EXPECT_EQ(Paths::dataFile(), home + "/Library/Application Support/Vintari/links.json");
    EXPECT_EQ(Paths::dataHome(), home + "/.local/share");
    EXPECT_EQ(Paths::iconPNG("0f8e2c1a-0000-4000-8000-000000000001"),
              home + "/Library/Application Support/Vintari/icons/0f8e2c1a-0000-4000-8000-000000000001.png");
}

TEST(StoragePaths, NamesThatWouldLeaveTheirFolderGiveNoPath)
{
    for (const QString& bad : {QString("../x"), QString("a/b"), QString(".."), QString(), QString("a") + QChar(0)}) {
        EXPECT_TRUE(Paths::iconPNG(bad).isEmpty()) << bad.toStdString();
        EXPECT_TRUE(Paths::launcherPath(bad).isEmpty()) << bad.toStdString();
    }
    EXPECT_EQ(Paths::launcherPath("..x.app"), Paths::appsDir() + "/..x.app");
}

TEST(StoragePaths, EnsureCreatesMissingHomeAndIsRepeatable)
{
    test::TempHome::reset();
    Paths::ensure();
    Paths::ensure();
    EXPECT_TRUE(QDir(Paths::appsDir()).exists());
    EXPECT_TRUE(QDir(Paths::iconsDir()).exists());
}
