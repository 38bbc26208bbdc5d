/*
 * Runs the code that puts a link's search names into its launcher's Info.plist against a temporary
 * home, with fake command line tools that record their calls. The tests go from one bundle,
 * through applyKeywords, to whole lists of links, through syncAllKeywords, and end with the memo
 * that lets a later pass skip launchers it has already settled. Each test writes the plist first,
 * then checks both the names read back and the recorded calls, because a call without a change is
 * as wrong as a missing one. Recorded calls pile up until they are cleared.
 */
#include "launcher/launcher_keywords.h"
#include "launcher/keyword_memo.h"
#include "platform/plist_dict.h"
#include "library/paths.h"
#include "support/fake_tools.h"
#include "support/platform_text.h"
#include "support/temp_home.h"

#include <QDir>
#include <QThread>

#include <plist/plist.h>

#include <gtest/gtest.h>

using namespace vintari;
using test::readFile;
using test::writeFile;

namespace {

// The %1 marker takes further key and value elements, pasted in as raw XML. With nothing passed
// the dictionary holds CFBundleName alone, so the search names key is absent, not empty.
const char* const baseInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>CFBundleName</key><string>Site</string>
  %1
</dict></plist>)";

QByteArray xmlInfo(const QString& extra = {}) { return QString(baseInfo).arg(extra).toUtf8(); }

// Sets the names on the XML form first and then lets libplist turn that text into the binary
// format, so both helpers start from the same dictionary.
QByteArray binaryInfo(const QStringList& names)
{
    auto dict = test::plistOf(xmlInfo());
    dict->setStringList(altNamesKey, utf8List(names));
    const QByteArray xml = toBytes(dict->toXml());
    plist_t root = nullptr;
    plist_from_memory(xml.constData(), uint32_t(xml.size()), &root);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    // The bytes are copied here, so they outlive the buffer that libplist frees on the next line.
    QByteArray bytes(bin, length);
    plist_to_bin_free(bin);
    plist_free(root);
    return bytes;
}

class LauncherKeywords : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TempHome::reset();
        // Only the path is set. Until a test calls writeInfo the bundle has no Info.plist, which
        // the failure test uses as its first case.
        bundle = test::paths().appsDir + "/Site.app";
    }
    void writeInfo(const QByteArray& bytes) { writeFile(bundle + "/Contents/Info.plist", bytes); }
    QByteArray info() const { return readFile(bundle + "/Contents/Info.plist"); }
    // Reads the file afresh on each call and uses the parsed plist directly, so the file must hold
    // a valid one.
    std::optional<QStringList> names() const { return test::textsOf(test::plistOf(info())->stringList(altNamesKey)); }

    test::FakeTools tools;
    QString bundle;
};

TEST_F(LauncherKeywords, WritesReplacesAndRemovesTheSearchNames)
{
    writeInfo(xmlInfo());
    EXPECT_EQ(applyKeywords(tools.context(), {"gg", "guge"}, bundle), true);
    EXPECT_EQ(names(), (QStringList{"gg", "guge"}));
    EXPECT_TRUE(info().startsWith("<?xml"));
    EXPECT_EQ(test::textOf(test::plistOf(info())->string("CFBundleName")), "Site") << "other keys stay";
    // The order matters: editing Info.plist breaks the bundle's signature, so it is sealed again,
    // here ad hoc, before it is registered and indexed. The exact list also shows that one change
    // makes three calls and no more.
    EXPECT_EQ(tools.calls(), (QStringList{"codesign --force --deep -s - " + bundle,
                                          "lsregister -f " + bundle, "mdimport " + bundle}));

    EXPECT_EQ(applyKeywords(tools.context(), {"guge", "gg"}, bundle), true) << "another order is a change";
    EXPECT_EQ(names(), (QStringList{"guge", "gg"}));

    // An empty list takes the key out altogether and does not leave an empty array behind.
    EXPECT_EQ(applyKeywords(tools.context(), {}, bundle), true);
    EXPECT_FALSE(test::plistOf(info())->contains(altNamesKey));
}

TEST_F(LauncherKeywords, UnchangedNamesAreNotRewrittenNorResealed)
{
    // Binary on purpose: a rewrite comes out as XML, so even one that kept the same names would
    // show in the byte comparison below.
    writeInfo(binaryInfo({"gg", "guge"}));
    const QByteArray before = info();
    EXPECT_EQ(applyKeywords(tools.context(), {"gg", "guge"}, bundle), false);
    EXPECT_EQ(info(), before);
    EXPECT_TRUE(tools.calls().isEmpty());

    writeInfo(xmlInfo());
    EXPECT_EQ(applyKeywords(tools.context(), {}, bundle), false) << "empty names and no key: nothing to write";
    EXPECT_TRUE(tools.calls().isEmpty());
}

TEST_F(LauncherKeywords, BinaryInfoIsReadAndWrittenBackAsXml)
{
    writeInfo(binaryInfo({"old"}));
    EXPECT_EQ(applyKeywords(tools.context(), {"new"}, bundle), true);
    EXPECT_TRUE(info().startsWith("<?xml"));
    EXPECT_EQ(names(), QStringList{"new"});
}

TEST_F(LauncherKeywords, AValueOfAnotherTypeCountsAsEmpty)
{
    writeInfo(xmlInfo("<key>CFBundleAlternateNames</key><string>x</string>"));
    // The string reads as no names, and no names are wanted, so the two agree and nothing is
    // written. Wanting "a" below is a difference, and the string gives way to an array.
    EXPECT_EQ(applyKeywords(tools.context(), {}, bundle), false);
    EXPECT_EQ(test::textOf(test::plistOf(info())->string(altNamesKey)), "x") << "left unchanged";
    EXPECT_EQ(applyKeywords(tools.context(), {"a"}, bundle), true);
    EXPECT_EQ(names(), QStringList{"a"});
}

TEST_F(LauncherKeywords, UnreadableInfoFailsAndLeavesTheBundle)
{
    EXPECT_FALSE(applyKeywords(tools.context(), {"a"}, bundle)) << "no Info.plist";
    writeInfo("not a plist");
    EXPECT_FALSE(applyKeywords(tools.context(), {"a"}, bundle));
    EXPECT_EQ(info(), "not a plist");
    writeInfo(R"(<?xml version="1.0"?><plist version="1.0"><array/></plist>)");
    EXPECT_FALSE(applyKeywords(tools.context(), {"a"}, bundle)) << "root is not a dictionary";
    EXPECT_TRUE(tools.calls().isEmpty());
}

TEST_F(LauncherKeywords, SyncSkipsLinksWithoutALauncherAndHostileNames)
{
    writeInfo(xmlInfo());
    writeFile(test::paths().home + "/Outside.app/Contents/Info.plist", xmlInfo());
    // Only link 4 leads to a bundle that may be edited, so the three calls expected below are one
    // launcher's seal, registration and indexing. Its own keyword GG comes first, then the names
    // made from 谷歌, which are gg and guge; gg differs from GG only in case and is dropped, leaving
    // GG and guge.
    syncAllKeywords(tools.context(), {
        {"1", QStringLiteral("谷歌"), "u", std::nullopt, std::nullopt},
        {"2", QStringLiteral("谷歌"), "u", QString("Gone.app"), std::nullopt},
        {"3", QStringLiteral("谷歌"), "u", QString("../../Outside.app"), std::nullopt},
        {"4", QStringLiteral("谷歌"), "u", QString("Site.app"), QStringList{"GG"}},
    });
    EXPECT_EQ(names(), (QStringList{"GG", "guge"}));
    EXPECT_FALSE(test::plistOf(readFile(test::paths().home + "/Outside.app/Contents/Info.plist"))->contains(altNamesKey));
    EXPECT_EQ(tools.calls().size(), 3);
}

} // namespace

namespace {

class KeywordPasses : public LauncherKeywords {
protected:
    KeywordPass sync(const QList<WebLink>& links) { return syncAllKeywords(tools.context(), links, KeywordScope::WholeLibrary); }
    FileStamp stamp() const { return fileStamp(QFile::encodeName(bundle + "/Contents/Info.plist").toStdString()).value(); }

    // Tests change this link between passes. Each test gets a fixture of its own, so the changes
    // do not carry over.
    WebLink link{"1", QStringLiteral("谷歌"), "u", QString("Site.app"), QStringList{"GG"}};
};

TEST_F(KeywordPasses, AnUnchangedLauncherIsTakenFromWhatThePassFoundBefore)
{
    writeInfo(xmlInfo());
    sync({link}); // writes the names
    EXPECT_EQ(sync({link}).keywords, (QList<QStringList>{{"GG", "guge"}})); // reads them back and finds them right
    tools.clearCalls();

    // What the memo holds is what a pass with a matching link and file gives, without a look inside.
    KeywordMemo memo = readKeywordMemo(test::paths());
    ASSERT_TRUE(memo.contains("1"));
    EXPECT_EQ(memo["1"].stamp, stamp());
    // A value that neither the link nor the plist could give: if the pass returns it, the answer
    // came from the memo.
    memo["1"].keywords = QStringList{"remembered"};
    writeKeywordMemo(test::paths(), memo).value();
    EXPECT_EQ(sync({link}).keywords, QList<QStringList>{{"remembered"}});
    EXPECT_TRUE(tools.calls().isEmpty());
}

TEST_F(KeywordPasses, AChangeOnEitherSideIsSeen)
{
    // Two passes bring the launcher to rest: the first may write, the second finds the names
    // right. Whatever the test changes next is then the only reason for another write.
    const auto settled = [&] {
        sync({link});
        sync({link});
        tools.clearCalls();
    };
    writeInfo(xmlInfo());
    settled();

    link.keywords = QStringList{"search"};
    EXPECT_EQ(sync({link}).keywords, (QList<QStringList>{{"search", "gg", "guge"}})) << "the link's keywords";
    EXPECT_EQ(names(), (QStringList{"search", "gg", "guge"}));
    settled();

    // The names made from the old link name must go while the link's own keyword stays in front,
    // so the list is replaced and not added to.
    link.name = QStringLiteral("百度");
    sync({link});
    EXPECT_EQ(names(), (QStringList{"search", "bd", "baidu"})) << "the link's name";
    settled();

    writeInfo(binaryInfo({"edited"}));
    sync({link});
    EXPECT_EQ(names(), (QStringList{"search", "bd", "baidu"})) << "the launcher itself, replaced";
    settled();

    // Written in place, same size: the change time still moves, once the clock's tick has passed.
    QThread::msleep(20);
    QFile file(bundle + "/Contents/Info.plist");
    QByteArray bytes = info();
    bytes.replace("baidu", "BAIDU");
    // ReadWrite does not truncate or replace the file, so the inode stays, and BAIDU is as long as
    // baidu, so the size does too and no old tail is left.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(bytes);
    file.close();
    sync({link});
    EXPECT_EQ(names(), (QStringList{"search", "bd", "baidu"})) << "the launcher itself, rewritten in place";
}

TEST_F(KeywordPasses, AMemoThatIsNotOursOrNotWholeIsNoShortCut)
{
    writeInfo(binaryInfo({"stale"}));
    const QString memoPath = test::paths().supportDir + "/synced-launchers";
    const QString line = "1\t" + QString(32, '0') + "\t%1\t%2\t%3\t%4\tstale\n";
    const FileStamp now = stamp();
    // Each arg call fills the lowest marker left, so the calls must keep the order of the fields:
    // inode, size, modified time, changed time.
    const QString entry = line.arg(now.inode).arg(now.size).arg(now.modifiedNs).arg(now.changedNs);
    for (const QString& text : {"vintari synced-launchers 2 0.9\n" + entry, QString("garbage\t\t\n\n") + entry,
                                "vintari synced-launchers 2 " VINTARI_VERSION "\n" + entry, QString()}) {
        // The round before has put the right names in, so the stale ones are written again;
        // otherwise later rounds would pass without any work.
        writeInfo(binaryInfo({"stale"}));
        writeFile(memoPath, text.toUtf8());
        EXPECT_EQ(sync({link}).keywords, (QList<QStringList>{{"GG", "guge"}})) << text.toStdString();
        EXPECT_EQ(names(), (QStringList{"GG", "guge"}));
    }
}

TEST_F(KeywordPasses, EveryLinkGetsItsNamesInOrderLauncherOrNot)
{
    writeInfo(xmlInfo());
    // The result has one list for each link, at the link's own position, even where there is no
    // launcher to write to. A missing bundle is not a failure, and the plain name "x" adds nothing
    // to the keyword k.
    const KeywordPass pass = sync({{"0", QStringLiteral("百度"), "u", std::nullopt, std::nullopt}, link,
                                   {"2", "x", "u", QString("Gone.app"), QStringList{"k"}}});
    EXPECT_EQ(pass.keywords, (QList<QStringList>{{"bd", "baidu"}, {"GG", "guge"}, {"k"}}));
    EXPECT_TRUE(pass.failures.isEmpty());
}

} // namespace
