#include "launcher/launcher_naming.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vintari;

TEST(LauncherNaming, SafeAppNameTable)
{
    const std::pair<QString, QString> rows[] = {
        {" My Site ", "My Site.app"},
        {"a/b:c", "a-b-c.app"},
        {"", QStringLiteral("未命名.app")},
        {" \t ", QStringLiteral("未命名.app")},
        {"Mail", "Mail.app"},
        {"mail", "mail.app"},
        {"x.app", "x.app.app"},
        {"line\n", "line\n.app"},
        {QString::fromUtf16(u"\u3000知乎\u3000"), QStringLiteral("知乎.app")},
    };
    for (const auto& [name, expected] : rows)
        EXPECT_EQ(safeAppName(name), expected) << name.toStdString();
}

TEST(LauncherNaming, SameLauncherComparison)
{
    EXPECT_TRUE(sameLauncher("a/b", "a-b"));
    EXPECT_TRUE(sameLauncher("a:b", "a-b"));
    EXPECT_TRUE(sameLauncher("", QStringLiteral("未命名")));
    EXPECT_TRUE(sameLauncher(" x ", "x"));
    EXPECT_FALSE(sameLauncher("Mail", "mail"));
    EXPECT_TRUE(sameLauncher(QString::fromUtf16(u"caf\u00e9"), QString::fromUtf16(u"cafe\u0301")));
}
