/*
 * Checks how a link's name becomes the file name of its launcher, and when two names mean the same
 * launcher. The functions are called directly and need no files or set-up. Short names go through
 * a table of exact results, while long ones are checked for size, whole characters and staying
 * distinct.
 */
#include "launcher/launcher_naming.h"

#include "support/qt_print.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace vintari;

TEST(LauncherNaming, SafeAppNameTable)
{
    // Spaces, tabs and the ideographic space are trimmed at the ends, but a newline is kept. The
    // suffix is added even to a name that already ends in it, and only leading dots are replaced,
    // so "a.b." keeps both of its own.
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
        // A leading dot would hide the folder.
        {"..", QStringLiteral("．．.app")},
        {".hidden", QStringLiteral("．hidden.app")},
        {"a.b.", "a.b..app"},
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
    // Composed and decomposed accents count as equal, though upper and lower case do not.
    EXPECT_TRUE(sameLauncher(QString::fromUtf16(u"caf\u00e9"), QString::fromUtf16(u"cafe\u0301")));
}

// File names hold 255 bytes: long names are cut on a character boundary and stay distinct.
TEST(LauncherNaming, LongNamesFitAFileNameAndStayApart)
{
    // The first two differ only in their last letter, far beyond the limit, so a plain cut would
    // give both the same file. The single "a" before the three-byte characters shifts their
    // boundaries by one byte. The last takes 250 + 2 bytes, and with the four of ".app" that is
    // 256, one too many.
    const QString longNames[] = {
        QString(10000, 'a'),
        QString(10000, 'a') + 'b',
        QString(300, QChar(u'字')),
        QString::fromUtf16(u"a") + QString(200, QChar(u'字')),
        QString(60, ' ') + QString(100, 'x') + QString::fromUtf16(u"👨\u200D👩\u200D👧").repeated(20),
        QString(250, 'e') + QString::fromUtf16(u"\u0301"), // a combining accent right at the cut
    };
    QSet<QString> seen;
    for (const QString& name : longNames) {
        const QString app = safeAppName(name);
        EXPECT_LE(app.toUtf8().size(), 255) << name.left(20).toStdString();
        EXPECT_TRUE(app.endsWith(".app"));
        EXPECT_EQ(app, safeAppName(name)) << "the same name always gives the same file";
        EXPECT_FALSE(app.contains(QChar::ReplacementCharacter));
        // No character is split: cutting the text again at its own length changes nothing.
        EXPECT_EQ(QString::fromUtf8(app.toUtf8()), app);
        seen.insert(app);
    }
    EXPECT_EQ(seen.size(), std::size(longNames));
    EXPECT_TRUE(safeAppName(QString(250, 'e') + QString::fromUtf16(u"\u0301")).startsWith(QString(200, 'e')));
    EXPECT_FALSE(safeAppName(QString(250, 'e') + QString::fromUtf16(u"\u0301")).contains(QString::fromUtf16(u"e\u0301")))
        << "the accent is cut together with its letter";
    // Both spellings are too long and differ in bytes, so they can only match if accents are
    // brought to one form before the name is shortened.
    EXPECT_TRUE(sameLauncher(QString(300, QChar(u'é')), QString(300, QChar(u'e')).replace(QChar(u'e'), QString::fromUtf16(u"e\u0301"))));
    // 251 letters and the four bytes of ".app" make exactly 255.
    EXPECT_EQ(safeAppName(QString(251, 'a')), QString(251, 'a') + ".app") << "a name that fits is kept whole";
}
