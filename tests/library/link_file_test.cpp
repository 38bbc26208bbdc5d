/*
 * Saves and loads the library file in a temporary home and checks both the links that come back
 * and the JSON on disk. loadLinks answers with an empty list for a missing or damaged file, so the
 * tests also look for the copy that a save sets aside before it replaces damaged bytes. Later
 * tests cover changeLibrary, which may start from an earlier snapshot, and compare encodeLinks and
 * decodeLinks with Qt's own JSON classes.
 */
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "support/expect_ok.h"
#include "support/temp_home.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vintari;
using vintari::test::readFile;
using vintari::test::writeFile;
using vintari::test::TempHome;

namespace {

class LinkFile : public ::testing::Test {
protected:
    // The tests share one home through test::paths(), so a file left by one would be read by the
    // next.
    void SetUp() override { TempHome::reset(); }

    static QStringList asideFiles()
    {
        // A damaged file stays in the support folder under this prefix with a varying ending, so
        // it is found by pattern. An empty list means that nothing was set aside.
        return QDir(test::paths().supportDir).entryList({"links.json.unreadable-*"}, QDir::Files);
    }
};

// This link has both optional members and the next one has neither, so saving the two together
// covers the present and the absent form.
const WebLink built{"0f8e2c1a-0000-4000-8000-000000000001", "QQ邮箱", "https://mail.qq.com/a/b",
                    "QQ邮箱.app", QStringList{"mail", "邮件"}};
const WebLink bare{"0f8e2c1a-0000-4000-8000-000000000002", "Gmail", "https://mail.google.com/",
                   std::nullopt, std::nullopt};

TEST_F(LinkFile, MissingFileReadsEmptyAndFirstSaveCreatesIt)
{
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());
    test::expectOk(saveLinks(test::paths(), {}));
    EXPECT_EQ(QJsonDocument::fromJson(readFile(test::paths().dataFile)).array().size(), 0);
    EXPECT_TRUE(QDir(test::paths().iconsDir).exists());
    EXPECT_TRUE(QDir(test::paths().appsDir).exists());
}

TEST_F(LinkFile, RoundTripWritesReadableJson)
{
    test::expectOk(saveLinks(test::paths(), {built, bare}));
    EXPECT_EQ(loadLinks(test::paths()), (QList<WebLink>{built, bare}));

    const QByteArray text = readFile(test::paths().dataFile);
    EXPECT_TRUE(text.contains("https://mail.qq.com/a/b")) << "slashes stay unescaped";
    EXPECT_TRUE(text.contains("QQ邮箱")) << "non-ASCII written as itself";
    EXPECT_TRUE(text.contains("\n    ")) << "pretty-printed";
    // An absent optional is left out, not written as null. Only the second link could put a null
    // here, since the first has both members.
    EXPECT_FALSE(text.contains("null"));
    // The never-built link has exactly the three required members.
    const auto second = QJsonDocument::fromJson(text).array().at(1).toObject();
    // QJsonObject::keys() returns the names sorted, so this checks which members exist and not
    // their order in the file.
    EXPECT_EQ(second.keys(), (QStringList{"id", "name", "url"}));
}

TEST_F(LinkFile, OptionalMembersAndUnknownKeys)
{
    // Members may come in any order, a null appName counts as absent, and an unknown key does not
    // make the file unreadable.
    writeFile(test::paths().dataFile, R"([
      {"url": "u", "name": "n", "id": "a", "appName": null, "keywords": [], "extra": 5}
    ])");
    const QList<WebLink> links = loadLinks(test::paths());
    ASSERT_EQ(links.size(), 1);
    EXPECT_FALSE(links[0].appName.has_value());
    // An empty keyword array is present but empty, which differs from absent. The check also
    // guards the dereference that follows.
    ASSERT_TRUE(links[0].keywords.has_value());
    EXPECT_TRUE(links[0].keywords->isEmpty());

    test::expectOk(saveLinks(test::paths(), links));
    const auto o = QJsonDocument::fromJson(readFile(test::paths().dataFile)).array().at(0).toObject();
    // A load keeps only what WebLink holds, so saving drops the unknown key, and the null member
    // is not written back.
    EXPECT_FALSE(o.contains("appName"));
    EXPECT_FALSE(o.contains("extra"));
    EXPECT_TRUE(o.value("keywords").isArray());
}

// The text in what becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores and needs each name to be unique.
struct Undecodable {
    const char* what;
    QByteArray bytes;
};

// SetUp and asideFiles come from LinkFile, so each damaged input starts in a fresh home.
class UnreadableLibrary : public LinkFile, public ::testing::WithParamInterface<Undecodable> {};

TEST_P(UnreadableLibrary, ReadsEmptyAndIsKeptAsideBeforeTheNextSave)
{
    writeFile(test::paths().dataFile, GetParam().bytes);
    // The empty list looks just like that of a missing file, so a caller cannot tell that there is
    // damage. Keeping the old bytes is therefore up to the save.
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());

    test::expectOk(saveLinks(test::paths(), {bare}));
    EXPECT_EQ(loadLinks(test::paths()), QList<WebLink>{bare});
    const QStringList aside = asideFiles();
    // Exactly one file is set aside: the load that came first makes no copy, and neither does the
    // load after the save, which finds a good file.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(test::paths().supportDir + "/" + aside[0]), GetParam().bytes);
}

// One bad element spoils the whole list, because reading only the good ones would lose the rest at
// the next save. An empty file counts as damaged, unlike a missing one. The invalid bytes sit in
// an ordinary literal because a raw string does not process \x escapes.
INSTANTIATE_TEST_SUITE_P(
    Library, UnreadableLibrary,
    ::testing::Values(
        Undecodable{"not_json", "hello"},
        Undecodable{"empty_file", ""},
        Undecodable{"not_an_array", R"({"id":"a","name":"n","url":"u"})"},
        Undecodable{"missing_url", R"([{"id":"a","name":"n"}])"},
        Undecodable{"null_url", R"([{"id":"a","name":"n","url":null}])"},
        Undecodable{"number_as_name", R"([{"id":"a","name":3,"url":"u"}])"},
        Undecodable{"number_in_keywords", R"([{"id":"a","name":"n","url":"u","keywords":["x",1]}])"},
        Undecodable{"one_bad_element_of_two", R"([{"id":"a","name":"n","url":"u"},{"id":"b"}])"},
        Undecodable{"invalid_utf8", QByteArray(R"([{"id":"a","name":")") + "\xff\xfe" + R"(","url":"u"}])"}),
    [](const auto& info) { return std::string(info.param.what); });

// A damaged file that cannot be moved is a failure, never "nothing to keep": the caller must
// not write over it.
TEST_F(LinkFile, ADamagedFileThatCannotBeMovedAsideIsAFailure)
{
    const Result<QString> kept = keepUnreadableFileAside("/proc/version"); // not JSON, and cannot be renamed
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error().kind, Failure::Kind::System);
    // A missing file is a success with an empty path: there was nothing to keep, and the caller
    // may go on to write.
    EXPECT_EQ(keepUnreadableFileAside(test::paths().supportDir + "/absent.json"), Result<QString>(QString()));
}

TEST_F(LinkFile, ReadableLibraryIsNotKeptAside)
{
    test::expectOk(saveLinks(test::paths(), {built}));
    // This save finds a readable file in place and replaces it without setting it aside.
    test::expectOk(saveLinks(test::paths(), {bare}));
    EXPECT_TRUE(asideFiles().isEmpty());
}

TEST_F(LinkFile, HostileTextsSurviveARoundTrip)
{
    WebLink odd = bare;
    odd.name = QString(100000, QChar(u'名'));
    odd.url = QString::fromUtf16(u"a\u0001b\u001fc\u007f\"\\/");
    test::expectOk(saveLinks(test::paths(), {odd}));
    EXPECT_EQ(loadLinks(test::paths()), QList<WebLink>{odd});
}

TEST_F(LinkFile, LoneSurrogateEscapesDoNotCorruptTheFile)
{
    writeFile(test::paths().dataFile, R"([{"id":"a","name":"x\ud800y","url":"\udc00"}])");
    const QList<WebLink> links = loadLinks(test::paths());
    test::expectOk(saveLinks(test::paths(), links));
    // Whatever became of the surrogates, the file written back must decode again.
    EXPECT_EQ(loadLinks(test::paths()).size(), links.size());
    // Either outcome is allowed: the links were read and nothing is set aside, or the file was
    // refused, the list is empty and a copy may exist.
    EXPECT_TRUE(asideFiles().isEmpty() || links.isEmpty());
}

} // namespace

// A change reuses an earlier reading only while the file is the one it was read from: a write
// by anybody else in between is read again, so it is never lost.
TEST_F(LinkFile, AChangeReusesAReadingOnlyWhileTheFileIsUnchanged)
{
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "https://one.test/", std::nullopt, std::nullopt}}));
    Result<LibrarySnapshot> snapshot = readLibrarySnapshot(test::paths());
    ASSERT_TRUE(snapshot);
    // A reading that differs from the disk shows which one the change started from.
    snapshot->links << WebLink{"marker", "Marker", "https://marker.test/", std::nullopt, std::nullopt};
    // Returns the change to apply. It captures the id by value, so it does not depend on the
    // argument living on, and its empty Result reports success.
    const auto add = [](const QString& id) {
        return [id](QList<WebLink>& links) {
            links << WebLink{id, id, "https://" + id + ".test/", std::nullopt, std::nullopt};
            return Result<>();
        };
    };
    // Starting from the snapshot gives "1", "marker" and "two", which is three links. A fresh
    // reading would lack the marker and give two.
    Result<LibraryChange> reused = changeLibrary(test::paths(), add("two"), &*snapshot);
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->links.size(), 3) << "the unchanged file was not read again";

    // This reading holds three links. The next change adds "other" to the disk, so "three" must
    // start from the four links there; starting from this reading would drop "other".
    const Result<LibrarySnapshot> before = readLibrarySnapshot(test::paths());
    ASSERT_TRUE(before);
    ASSERT_TRUE(changeLibrary(test::paths(), add("other"))); // another writer
    const Result<LibraryChange> after = changeLibrary(test::paths(), add("three"), &*before);
    ASSERT_TRUE(after);
    QStringList ids;
    for (const WebLink& link : loadLinks(test::paths()))
        ids << link.id;
    // The marker was never on disk by itself: it got there when the first change saved the reused
    // list.
    EXPECT_EQ(ids, (QStringList{"1", "marker", "two", "other", "three"}));
}

// The file is the JSON a standard writer makes of the same links, for every kind of text.
TEST_F(LinkFile, TheFileIsStandardJson)
{
    // The x keeps the two surrogates from forming a pair. The last text is a null QString, which
    // must come back as an empty text; Qt compares the two as equal.
    const QString texts[] = {QStringLiteral("QQ邮箱"), QString::fromUtf16(u"a\u0001b\u001fc\u007f\"\\/\n\t\r"),
                             QString::fromUtf16(u"emoji 😀 flag 🇨🇳"), QString(QChar(0xD800)) + "x" + QChar(0xDC00),
                             QString()};
    // Both lists grow in step, two entries for each text, one with the optional members and one
    // without, so their order must match.
    QList<WebLink> links;
    QJsonArray expected;
    for (const QString& text : texts) {
        const WebLink link{"id-" + text, text, "https://x.test/" + text, text + ".app", QStringList{text, "k"}};
        links << link << WebLink{"bare", text, "u", std::nullopt, std::nullopt};
        expected.append(QJsonObject{{"id", link.id}, {"name", text}, {"url", link.url}, {"appName", *link.appName},
                                    {"keywords", QJsonArray{text, "k"}}});
        expected.append(QJsonObject{{"id", "bare"}, {"name", text}, {"url", "u"}});
    }
    // The error is checked first, because a failed parse would only show up below as an empty
    // array.
    QJsonParseError error{};
    const QJsonDocument written = QJsonDocument::fromJson(encodeLinks(links), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(written.array(), expected);
    EXPECT_EQ(decodeLinks(encodeLinks(links)), Result<QList<WebLink>>(links));
    // An empty library still puts its brackets on separate lines, and it must parse as an array.
    EXPECT_EQ(encodeLinks({}), "[\n]\n");
    EXPECT_TRUE(QJsonDocument::fromJson(encodeLinks({})).isArray());
}
