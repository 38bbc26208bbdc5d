// Random bookmark trees as a damaged or hostile browser store holds them: parents that point
// anywhere (cycles, self, missing ids, repeated ids), depths past the cap, values of the wrong
// type. Each reader ends with bookmarks or a reason, and never puts a bookmark deeper than the
// cap. A fixed seed, so a failure repeats; VINTARI_FUZZ_ITERATIONS runs longer.
#include "bookmarks/bookmark_file.h"
#include "support/browser_files.h"
#include "support/temp_home.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <random>

using namespace vintari;

namespace {

int iterations(int usual)
{
    const int asked = qEnvironmentVariableIntValue("VINTARI_FUZZ_ITERATIONS");
    return asked > 0 ? asked : usual;
}

void expectWithinCap(const Result<QList<Bookmark>>& read, int round)
{
    if (!read) {
        EXPECT_FALSE(describe(read.error()).isEmpty()) << round;
        return;
    }
    for (const Bookmark& b : *read)
        EXPECT_LE(b.folders.size(), maxFolderDepth) << round;
}

// A Chromium node: a folder of random children, a bookmark, or a value of some other type.
QJsonValue chromiumNode(std::mt19937& rng, int depth)
{
    switch (rng() % (depth > 150 ? 3 : 6)) {
    case 0: return QJsonObject{{"type", "url"}, {"name", "Site"}, {"url", "https://site.test/"}};
    case 1: return QJsonObject{{"type", "url"}, {"name", 42}, {"url", QJsonArray{1}}};
    case 2: return rng() % 2 ? QJsonValue("text") : QJsonValue(QJsonArray{});
    default: {
        QJsonArray children;
        const int count = depth > 20 ? 1 : int(rng() % 4);
        for (int i = 0; i < count; ++i)
            children << chromiumNode(rng, depth + 1);
        QJsonObject folder{{"type", "folder"}, {"name", rng() % 5 ? QJsonValue("f") : QJsonValue(7)}};
        folder["children"] = rng() % 9 ? QJsonValue(children) : QJsonValue("not a list");
        return folder;
    }
    }
}

} // namespace

TEST(Fuzz, ChromiumTreesOfAnyShape)
{
    std::mt19937 rng(20261217);
    const int n = iterations(300);
    for (int round = 0; round < n; ++round) {
        QJsonObject roots;
        for (const char* key : {"bookmark_bar", "other", "custom"})
            if (rng() % 2)
                roots[key] = chromiumNode(rng, 0);
        const QByteArray json = QJsonDocument(QJsonObject{{"roots", roots}, {"version", 1}}).toJson();
        expectWithinCap(parseChromiumBookmarks(json), round);
    }
}

TEST(Fuzz, PlacesTreesOfAnyShape)
{
    std::mt19937 rng(1217);
    const int n = iterations(60);
    for (int round = 0; round < n; ++round) {
        test::TempHome::reset();
        const QString path = test::TempHome::base() + "/places.sqlite";
        const int rows = 5 + int(rng() % 400);
        const bool chain = rng() % 4 == 0; // mostly a chain: deep, past the cap
        QStringList values;
        for (int i = 0; i < rows; ++i) {
            const int id = 3 + int(rng() % quint32(rows)); // ids repeat
            const int parent = chain ? id - 1 : int(rng() % quint32(rows + 3)); // anything, itself included
            const int type = 1 + int(rng() % 3);
            values << QStringLiteral("(%1, %2, %3, %4, %5, 'r%1', 'g%6')")
                          .arg(id).arg(type).arg(rng() % 3).arg(parent).arg(rng() % 5).arg(i);
        }
        test::sql(path, {"CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR)",
                         "CREATE TABLE moz_bookmarks (id INTEGER, type INTEGER, fk INTEGER, parent INTEGER, "
                         "position INTEGER, title LONGVARCHAR, guid TEXT)",
                         "INSERT INTO moz_places VALUES (1, 'https://a.test/', 'A'), (2, 'https://b.test/', 'B')",
                         "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'), "
                         "(2, 2, NULL, 1, 0, 'menu', 'menu________'), " + values.join(", ")});
        expectWithinCap(readFirefoxPlaces(path), round);
    }
}
