// Files from outside are read only when they are regular files under a size cap; the library
// file under the same rule, and a library kept behind a symbolic link stays behind it.
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "library/regular_file.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vintari;
using test::TempHome;

namespace {

QString place(const char* name) { return TempHome::base() + '/' + name; }

} // namespace

TEST(RegularFile, OnlyRegularFilesWithinTheLimitAreRead)
{
    TempHome::reset();
    test::writeFile(place("plain"), "twelve bytes");
    // One byte over the limit of 4096 used below.
    test::writeFile(place("large"), QByteArray(4097, 'x'));
    // Nobody opens this FIFO for writing, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(mkfifo(QFile::encodeName(place("fifo")).constData(), 0600), 0);
    // The link leads to a device that never reaches an end, so the type that counts is the
    // target's, not the link's.
    ASSERT_TRUE(QFile::link("/dev/zero", place("zero")));
    QDir().mkpath(place("folder"));
    const int unix = socket(AF_UNIX, SOCK_STREAM, 0);
    // Starting from zeros leaves the copied path terminated. The check below asks for strictly
    // less than the array's size, which keeps room for that zero.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(place("socket"));
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    // Binding is what creates the socket file. Nothing has to listen, since the test only tries to
    // open it by path.
    ASSERT_EQ(bind(unix, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        const char* name;
        std::optional<Failure::Kind> kind; // nothing: read whole
        // Holds the limit for TooLarge, the errno for System, and 0 for NotAFile. A socket fails
        // with ENXIO in the open itself, before its type can be looked at.
        int code = 0;
    } cases[] = {
        {"plain", std::nullopt},
        {"large", Failure::Kind::TooLarge, 4096},
        {"fifo", Failure::Kind::NotAFile},
        {"zero", Failure::Kind::NotAFile},
        {"folder", Failure::Kind::NotAFile},
        {"socket", Failure::Kind::System, ENXIO},
        {"missing", Failure::Kind::System, ENOENT},
    };
    for (const auto& c : cases) {
        const Result<QByteArray> read = readRegularFile(place(c.name), 4096);
        // The copy goes through the same table and limit as the read, so the two must refuse the
        // same files.
        const Result<> copied = copyRegularFile(place(c.name), place(c.name) + QStringLiteral(".copy"), 4096);
        if (!c.kind) {
            ASSERT_TRUE(read && copied) << c.name;
            EXPECT_EQ(*read, "twelve bytes");
            // The name can be fixed because "plain" is the only case without an expected failure.
            EXPECT_EQ(test::readFile(place("plain.copy")), "twelve bytes");
            continue;
        }
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.error().kind, *c.kind) << c.name;
        EXPECT_EQ(read.error().code, c.code) << c.name;
        EXPECT_TRUE(describe(read.error()).contains(place(c.name))) << describe(read.error()).toStdString();
        ASSERT_FALSE(copied) << c.name;
        EXPECT_EQ(copied.error().kind, c.kind) << c.name;
    }
    close(unix);
    // The head of a longer file is not TooLarge: the 12 bytes are cut to the first 6. The rule on
    // file types still holds, as the FIFO shows.
    EXPECT_EQ(*readRegularFileHead(place("plain"), 6), "twelve");
    EXPECT_EQ(readRegularFileHead(place("fifo"), 6).error().kind, Failure::Kind::NotAFile);
}

// A FIFO in the library's place is named for what it is and nothing is written over it; a
// library over the size limit is damaged: kept aside, and its backup takes its place.
TEST(RegularFile, TheLibraryFileFollowsTheSameRule)
{
    TempHome::reset();
    test::paths().ensure();
    // This good save comes first because recovery at the end of the test needs an earlier library
    // to bring back.
    ASSERT_TRUE(saveLinks(test::paths(), {WebLink{"id-1", "One", "https://one.test/", std::nullopt, std::nullopt}}));
    // mkfifo fails when the name is already taken.
    QFile::remove(test::paths().dataFile);
    ASSERT_EQ(mkfifo(QFile::encodeName(test::paths().dataFile).constData(), 0600), 0);
    const Result<QList<WebLink>> fifo = readLinks(test::paths());
    ASSERT_FALSE(fifo);
    EXPECT_EQ(fifo.error().kind, Failure::Kind::NotAFile);
    EXPECT_FALSE(readLibraryRecovering(test::paths()));
    // isFile() is false for a FIFO and would turn true if recovery had put a regular file in its
    // place.
    EXPECT_FALSE(QFileInfo(test::paths().dataFile).isFile()) << "the FIFO is left as it was";

    QFile::remove(test::paths().dataFile);
    QFile huge(test::paths().dataFile);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing gives the file its length, one byte over the limit, without writing that much data.
    ASSERT_TRUE(huge.resize(libraryFileLimit + 1));
    huge.close();
    EXPECT_EQ(readLinks(test::paths()).error().kind, Failure::Kind::TooLarge);
    const Result<LibraryChange> recovered = readLibraryRecovering(test::paths());
    ASSERT_TRUE(recovered) << describe(recovered.error()).toStdString();
    // The recovery is reported, not silent, so a caller can tell restored links from an ordinary
    // reading.
    EXPECT_TRUE(recovered->recovery.happened());
    ASSERT_EQ(recovered->links.size(), 1);
    EXPECT_EQ(recovered->links[0].name, "One");
    // The small size shows that the backup was put back on disk, not just returned in memory.
    EXPECT_LT(QFileInfo(test::paths().dataFile).size(), 1024);
}

// A library kept elsewhere (a synced folder) and linked into place stays linked after a save.
TEST(RegularFile, ASymlinkedLibraryStaysALink)
{
    TempHome::reset();
    test::paths().ensure();
    const QString elsewhere = place("synced/links.json");
    QDir().mkpath(place("synced"));
    // A valid empty library, so the save meets a readable file behind the link and has nothing to
    // set aside.
    test::writeFile(elsewhere, "[]\n");
    QFile::remove(test::paths().dataFile);
    ASSERT_TRUE(QFile::link(elsewhere, test::paths().dataFile));
    ASSERT_TRUE(saveLinks(test::paths(), {WebLink{"id-1", "One", "https://one.test/", std::nullopt, std::nullopt}}));
    // Renaming a new file over the link would replace it and leave the old content elsewhere. So
    // the link must remain and its target must hold the new library.
    EXPECT_TRUE(QFileInfo(test::paths().dataFile).isSymLink());
    EXPECT_TRUE(test::readFile(elsewhere).contains("\"One\""));
}
