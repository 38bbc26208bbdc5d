/*
 * Compares two ways of decoding the library file: decodeLinks, which can use the direct reader
 * readCommonLinks, and decodeLinksAsDocument, which goes through a JSON document. The document
 * route is the measure, so the tables of odd and damaged texts list inputs without expected
 * results. Only the first test calls readCommonLinks itself, to show that the program's own output
 * is read directly.
 */
#include "library/link_file.h"
#include "library/link_reader.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

// Whatever the text, the direct reader and the JSON document agree: the same links, or the
// same failure.
void expectSameAsDocument(const QByteArray& bytes)
{
    // The trace names the input in a failure message and is cut to 300 bytes, as a whole library
    // would swamp the output.
    SCOPED_TRACE(bytes.left(300).toStdString());
    const Result<QList<WebLink>> read = decodeLinks(bytes), document = decodeLinksAsDocument(bytes);
    // Both must succeed or both must fail before either value or error is read. Errors are
    // compared in full, so failing for another reason also counts as a difference.
    ASSERT_EQ(bool(read), bool(document));
    if (read)
        EXPECT_EQ(*read, *document);
    else
        EXPECT_EQ(read.error(), document.error());
}

TEST(LinkReader, ReadsWhatTheProgramWritesAsTheDocumentDoes)
{
    // The links mix absent, empty and filled optional members. In the third name the space after
    // \x01 is needed: \x takes all hex digits that follow, and the e of "end" is one.
    const QList<WebLink> links = {
        {"1", "QQ邮箱", "https://mail.qq.com/a/b", "QQ邮箱.app", QStringList{"mail", "邮件"}},
        {"2", "Gmail", "https://mail.google.com/", std::nullopt, std::nullopt},
        {"3", "Quotes \"\\ / \t\n\r\b\f\x01 end", "https://a.test/?q=\"x\"", std::nullopt, QStringList{}},
        {"4", "Astral 😀 and ß", "https://b.test/", "Astral.app", QStringList{"😀"}, WindowMode{"chromium", true}},
        {"5", "", "u", std::nullopt, std::nullopt, WindowMode{"firefox-esr", false}},
    };
    const QByteArray written = encodeLinks(links);
    const std::optional<QList<WebLink>> direct = readCommonLinks(written);
    // No value means that the reader left the text to the document. decodeLinks would still give
    // the right links then, so only this direct call shows the difference.
    ASSERT_TRUE(direct) << "the program's own file takes the direct route";
    EXPECT_EQ(*direct, links);
    expectSameAsDocument(written);
    // An empty library is an answer of its own: the optional must hold an empty list, not be empty
    // itself.
    EXPECT_EQ(readCommonLinks("[]\n"), QList<WebLink>());
}

// Other shapes and faults: the reader reads them or leaves them to the document, never
// reading them differently.
TEST(LinkReader, AgreesWithTheDocumentOnOtherShapesAndFaults)
{
    // The three required members without their braces, so that a text can add further members, a
    // repeated one or a stray comma.
    const QByteArray one = R"("id": "1", "name": "a", "url": "u")";
    // The texts go from broken structure through optional members of the wrong type and repeated
    // keys to bad escapes and invalid UTF-8. Among the last, ED A0 80 would be the surrogate
    // U+D800, F4 90 80 80 is U+110000, one past the last code point, and C0 AF is a slash in two
    // bytes where one is enough.
    const QList<QByteArray> texts = {
        "[{" + one + "}]",
        "\r\n\t [ {\"id\":\"1\",\"name\":\"a\",\"url\":\"u\"} ] \n",
        " [ ] ",
        "",
        "[",
        "{}",
        "[{}]",
        "[1]",
        "[null]",
        "[{" + one + "},]",
        "[{" + one + ",}]",
        "[{" + one + "}] x",
        "[{" + one + "}][]",
        "\xEF\xBB\xBF[{" + one + "}]",
        "[{" + one + R"(, "appName": null, "keywords": null, "window": null}])",
        "[{" + one + R"(, "appName": 5}])",
        "[{" + one + R"(, "keywords": []}])",
        "[{" + one + R"(, "keywords": ["a", 1]}])",
        "[{" + one + R"(, "keywords": "a"}])",
        "[{" + one + R"(, "window": {"browser": "chromium"}}])",
        "[{" + one + R"(, "window": {"isolated": true, "browser": "chromium"}}])",
        "[{" + one + R"(, "window": {"browser": ""}}])",
        "[{" + one + R"(, "window": {"browser": "x", "isolated": "yes"}}])",
        "[{" + one + R"(, "window": {"browser": "x", "profile": 1}}])",
        "[{" + one + R"(, "window": "chromium"}])",
        "[{" + one + R"(, "window": {"browser": "x", "browser": "y"}}])",
        "[{" + one + R"(, "extra": {"deep": [1, 2.5e3, true, null]}}])",
        "[{" + one + R"(, "id": "2"}])",
        R"([{"id": 1, "name": "a", "url": "u"}])",
        R"([{"name": "a", "url": "u"}])",
        R"([{"id": "\u00e9\/\u0041", "name": "\ud83d\ude00", "url": "\ud800"}])",
        R"([{"id": "\uD83D", "name": "\udc00x", "url": "\u12"}])",
        R"([{"id": "\x", "name": "a", "url": "u"}])",
        "[{\"id\": \"a\x01b\", \"name\": \"a\", \"url\": \"u\"}]",
        "[{\"id\": \"\xC3\x28\", \"name\": \"a\", \"url\": \"u\"}]",
        "[{\"id\": \"\xED\xA0\x80\", \"name\": \"a\", \"url\": \"u\"}]",
        "[{\"id\": \"\xF4\x90\x80\x80\", \"name\": \"a\", \"url\": \"u\"}]",
        "[{\"id\": \"\xC0\xAF\", \"name\": \"a\", \"url\": \"u\"}]",
        "[{\"id\": \"\xE6\x8B\", \"name\": \"a\", \"url\": \"u\"}]",
        "[{\"id\": \"a\", \"name\": \"a\", \"url\": \"u",
    };
    for (const QByteArray& text : texts)
        expectSameAsDocument(text);
}

// Damage anywhere in a real library: cut short, bytes changed, bytes added.
TEST(LinkReader, AgreesWithTheDocumentOnDamagedLibraries)
{
    const QList<WebLink> links = {
        {"1", "招商银行", "https://www.cmbchina.com/", "招商银行.app", QStringList{"bank", "zs"}, WindowMode{"chromium", false}},
        {"2", "A \"quoted\" \\ name", "https://a.test/", std::nullopt, QStringList{}},
        {"3", "😀", "https://b.test/", std::nullopt, std::nullopt},
    };
    const QByteArray written = encodeLinks(links);
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    QRandomGenerator random(36);
    // Pieces of JSON's punctuation and literals, plus bytes that break UTF-8 when they land in the
    // wrong place.
    const char pieces[] = "[]{},:\"\\ nul0truefalse\xC3\xA9\xFF";
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = written;
        // The position runs from 0 to size - 1, so it is a valid index for the overwrite, and a
        // cut at 0 leaves an empty text.
        const int at = int(random.bounded(damaged.size()));
        // The cases take turns, so 3000 rounds make 1000 cuts, 1000 overwrites and 1000
        // insertions.
        switch (round % 3) {
        case 0: damaged.truncate(at); break;
        // The array's size includes the terminating zero, so one is subtracted to keep it from
        // being picked.
        case 1: damaged[at] = pieces[random.bounded(int(sizeof pieces - 1))]; break;
        default: damaged.insert(at, pieces[random.bounded(int(sizeof pieces - 1))]); break;
        }
        expectSameAsDocument(damaged);
        // A failed ASSERT leaves only the helper, not this loop. Stopping here reports the first
        // disagreement instead of a long run of them.
        if (HasFailure())
            return;
    }
}

} // namespace
