// The plain C++ layer the helper programs run on. What it writes names files that already
// exist on users' disks (icon and entry names, bundle notes, seals), so it is checked against
// Qt's own hashing and encoding as an independent reference.
#include "launcher/tool_runner.h"
#include "library/paths.h"
#include "platform/digest.h"
#include "platform/file_io.h"
#include "platform/file_stem.h"
#include "support/temp_home.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

// The view borrows the array's bytes, so the array must outlive it. The length is passed along, so
// zero bytes inside the data do not end it early.
std::string_view view(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

QByteArray qtHash(const QByteArray& bytes, QCryptographicHash::Algorithm algorithm)
{
    return QCryptographicHash::hash(bytes, algorithm);
}

TEST(Digest, MatchesQtAcrossBlockBoundaries)
{
    // Published digests of "abc" anchor both hashes without help from Qt; the loop below then
    // compares with Qt over many lengths.
    EXPECT_EQ(hexDigits(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hexDigits(sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // A fixed seed gives the same bytes on every run, so a failing length fails again.
    QRandomGenerator random(7);
    // Both hashes work in 64-byte blocks and append one marker byte and an 8-byte length. 55 bytes
    // is thus the last length that fits one block (55 + 1 + 8 = 64), and 56 needs a second; 119
    // and 120 are the same edge one block later.
    for (int length : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 100003}) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        const auto s1 = sha1(view(bytes));
        const auto s256 = sha256(view(bytes));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(s1.data()), 20), qtHash(bytes, QCryptographicHash::Sha1))
            << length;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(s256.data()), 32), qtHash(bytes, QCryptographicHash::Sha256))
            << length;
        // Both sides encode the same prefix of at most 5000 bytes. The lengths leave remainders of
        // 0, 1 and 2 when divided by 3 (3, 55, 56), so unpadded, "==" and "=" endings all occur.
        EXPECT_EQ(base64(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(std::min(length, 5000))),
                  bytes.left(5000).toBase64().toStdString())
            << length;
    }
}

// The rule file names were made by so far, written with Qt's text and hash functions.
QString referenceStem(const QString& text)
{
    // One character plus up to 199 more makes 200 the longest text kept as it is; 201 takes the
    // hashed form. \z, unlike $, does not match before a final newline, so "abc\n" is not plain.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9][A-Za-z0-9._-]{0,199}\\z"));
    if (plain.match(text).hasMatch())
        return text;
    // The limit and the replacement count UTF-16 units, not characters: an emoji is a surrogate
    // pair and becomes "__". Letters beyond ASCII, such as Ü, become "_" too.
    QString stem;
    for (QChar c : text.left(100))
        stem += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == '.' || c == '_' || c == '-' ? c : QChar('_');
    // A stem starts with an ASCII letter or digit: "../x" turns into ".._x" and then "x.._x", and
    // the empty text gives just "x".
    if (stem.isEmpty() || !stem[0].isLetterOrNumber())
        stem.prepend('x');
    // The hash covers the whole text, not the shortened stem, so long texts that share their first
    // 100 units still get different names. The longest result is 1 + 100 + 1 + 16 = 118
    // characters.
    return stem + '-' + QString::fromLatin1(qtHash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

TEST(FileStem, NamesStayWhatTheyWere)
{
    const QString emoji = QStringLiteral("😀");
    // With 99 letters before the emoji the cut keeps half a pair, so the stem ends in one "_";
    // with 98 it keeps both halves and ends in "__". A version that counts UTF-8 bytes or whole
    // characters would differ here.
    const QString texts[] = {
        "5c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", "local.quenmoor.5c6b1f9e", QString(200, 'a'), QString(201, 'a'),
        "../x", "..", "a/b", "", ".hidden", "-rf", "My Link", QStringLiteral("知乎 zhihu"), "a\nb", "abc\n",
        QString(99, 'a') + emoji + "b",  // a pair cut in two by the 100-unit limit
        QString(98, 'a') + emoji + "b",  // a pair that just fits
        emoji + "x", QStringLiteral("Ünïcödé.app"), QString("a") + QChar(0) + "b",
    };
    for (const QString& text : texts) {
        const std::string stem = fileStem(text.toStdString());
        EXPECT_EQ(QString::fromStdString(stem), referenceStem(text)) << text.toStdString();
        EXPECT_EQ(Paths::fileStem(text), referenceStem(text));
    }
}

TEST(FileStem, BytesThatAreNotUtf8CountOneUnitEach)
{
    // 0xff can't occur in UTF-8 and 0xc3 lacks its second byte, so each becomes one "_". The "b"
    // is a separate literal because "\xc3b" would be read as one longer hex escape.
    const std::string stem = fileStem(std::string("a\xff\xc3") + "b");
    EXPECT_EQ(stem.substr(0, 5), "a__b-");
    EXPECT_EQ(stem.size(), 5u + 16u);
}

TEST(FileIo, AbsoluteCleanPathDropsDotsWithoutResolvingLinks)
{
    struct Row {
        const char* in;
        const char* out;
    };
    // In the second row the third ".." has nothing left to remove, so the path stays at the root.
    for (const Row& row : {Row{"/a/./b//c/", "/a/b/c"}, Row{"/a/b/../../..", "/"}, Row{"/", "/"},
                           Row{"/x.app/Contents/..", "/x.app"}})
        EXPECT_EQ(absoluteCleanPath(row.in), row.out) << row.in;
    // A relative path is taken from the current directory, and "rel" is cancelled by the ".."
    // after it.
    EXPECT_EQ(absoluteCleanPath("rel/../y"), QDir::current().absoluteFilePath("y").toStdString());
}

TEST(FileIo, AtomicWriteReplacesWholeAndLeavesNoTemporary)
{
    test::TempHome::reset();
    const std::string folder = (test::TempHome::base() + "/atomic/deeper").toStdString();
    ASSERT_TRUE(makeFolders(folder));
    ASSERT_TRUE(makeFolders(folder)) << "again";
    const std::string path = folder + "/f";
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    EXPECT_EQ(readFile(path), "second");
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files), QStringList{"f"});
    // The writer does not create parent folders; callers need makeFolders first.
    EXPECT_FALSE(writeFileAtomically(folder + "/missing/f", "x"));
    EXPECT_FALSE(readFile(folder + "/missing/f"));
    EXPECT_FALSE(makeFolders(path + "/below-a-file"));
}

// A seal made now reads as the seals already in launchers: file names in byte order, each with
// the Base64 of its SHA-256; and a bundle's note is still found under the SHA-1 of its path.
TEST(HelperFiles, SealAndBundleNoteKeepTheirFormat)
{
    test::TempHome::reset();
    const QString bundle = test::paths().appsDir + "/Seal.app";
    // The expected seal is built in this order, so the list itself must be in byte order:
    // "Resources/Scripts" comes before "Resources/a&b.txt" because 'S' (0x53) is less than 'a'
    // (0x61). The 70-byte file makes the hash run past one block.
    const QList<std::pair<QString, QByteArray>> files{
        {"Info.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>)"
                       R"(<key>CFBundleIdentifier</key><string>local.quenmoor.seal</string></dict></plist>)"},
        {"MacOS/applet", "program"},
        {"Resources/Scripts/main.scpt", "open location \"https://example.com\"\n"},
        {"Resources/a&b.txt", QByteArray(70, 'x')},
    };
    QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n"
                          "\t<key>files2</key>\n\t<dict>\n";
    for (const auto& [name, bytes] : files) {
        test::writeFile(bundle + "/Contents/" + name, bytes);
        // Only the key in the seal is escaped; the file on disk keeps its plain "&".
        expected += "\t\t<key>" + name.toUtf8().replace("&", "&amp;") + "</key>\n\t\t<dict>\n\t\t\t<key>hash2</key>\n\t\t\t<data>"
                    + qtHash(bytes, QCryptographicHash::Sha256).toBase64() + "</data>\n\t\t</dict>\n";
    }
    expected += "\t</dict>\n</dict>\n</plist>\n";
    const QString tools = QStringLiteral(VINTARI_TEST_TOOL_DIR);
    ASSERT_EQ(run(tools + "/codesign", {"--force", "--deep", "-s", "-", bundle}).status, 0);
    EXPECT_EQ(test::readFile(bundle + "/Contents/_CodeSignature/CodeResources"), expected);
    EXPECT_EQ(run(tools + "/codesign", {"--verify", bundle}).status, 0);
    // "changed" is as long as "program", so the file's size can't give the change away; its
    // content must be compared.
    test::writeFile(bundle + "/Contents/MacOS/applet", "changed");
    EXPECT_NE(run(tools + "/codesign", {"--verify", bundle}).status, 0);

    ASSERT_EQ(run(tools + "/lsregister", {"-f", bundle + "/../Seal.app"}).status, 0) << "a path with .. is cleaned";
    // The hash is taken of the clean bundle path, so the note is found only if the tool dropped
    // the ".." before hashing.
    const QString note = test::paths().supportDir + "/bundles/"
                         + QString::fromLatin1(qtHash(bundle.toUtf8(), QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(test::readFile(note), "local.quenmoor.seal");
    EXPECT_TRUE(QFile::exists(test::paths().dataHome + "/applications/local.quenmoor.seal.desktop"));
    ASSERT_EQ(run(tools + "/lsregister", {"-u", bundle}).status, 0);
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_FALSE(QFile::exists(test::paths().dataHome + "/applications/local.quenmoor.seal.desktop"));
}

} // namespace
