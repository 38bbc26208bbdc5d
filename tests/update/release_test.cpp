/*
 * Checks the rules that lead from a release manifest to what a user is offered, with tables of
 * plain values and no window or server. Bytes are parsed into a LatestRelease or refused whole,
 * and version strings are split into numbers to decide whether one is newer. The chosen language
 * then selects the notes and, together with the machine's download key, the address to open. The
 * tests share no state, so they can run in any order.
 */
#include "support/qt_print.h"
#include "language/ui_language.h"
#include "update/release.h"

#include <gtest/gtest.h>

using namespace vintari;

TEST(VersionRules, Parts)
{
    // Outer white space and one leading v or V are dropped, then each piece between dots gives its
    // leading digits. "2-beta" gives 2 and "10rc1" gives 10, while "x" gives 0 and empty pieces
    // vanish. "vv1" loses one v, and the remaining "v1" has no leading digit, so it gives 0. The
    // twenty-digit number does not fit in qint64 and counts as 0, without spoiling the 1 after it.
    const std::pair<QString, QList<qint64>> rows[] = {
        {"v1.2.3", {1, 2, 3}}, {" V2.0\t", {2, 0}}, {"1.2-beta.3", {1, 2, 3}}, {"1.x.5", {1, 0, 5}},
        {"1..2", {1, 2}}, {".1.2.", {1, 2}}, {"", {}}, {"v", {}}, {"vv1", {0}},
        {"99999999999999999999.1", {0, 1}}, {"10rc1", {10}},
    };
    for (const auto& [version, parts] : rows)
        EXPECT_EQ(versionParts(version), parts) << version.toStdString();
}

TEST(VersionRules, Newer)
{
    // Parts are compared as numbers, so 10 beats 9, and missing parts count as zero, so 1.2 equals
    // 1.2.0 whichever way round they are given.
    const std::tuple<QString, QString, bool> rows[] = {
        {"1.2.10", "1.2.9", true}, {"1.2", "1.2.0", false}, {"1.2.0", "1.2", false}, {"1.2.0.1", "1.2", true},
        {"v2", "1.9.9", true},     {"1.0", "1.0", false},   {"0.0.1", "0", true},     {"1.9", "1.10", false},
    };
    for (const auto& [candidate, reference, newer] : rows)
        EXPECT_EQ(isNewerVersion(candidate, reference), newer) << candidate.toStdString() << " vs " << reference.toStdString();
}

TEST(Manifest, ValidationRules)
{
    // The manifest is stricter than versionParts(): a capital V or a leading space is refused
    // here. At least one part must be positive, which rules out "0.0". Unknown keys are ignored
    // and a null field counts as absent, but an optional field of the wrong type makes the whole
    // manifest invalid.
    const std::pair<QByteArray, bool> rows[] = {
        {R"({"version":"1.0"})", true},
        {R"({"version":"v1.0","other":5,"notes":null})", true},
        {R"({"version":"²"})", false}, // numeric first character, but no ASCII digits: no positive part
        {R"({"version":"2.0-beta"})", true},
        {R"({"version":"V1.0"})", false},
        {R"({"version":" 1.0"})", false},
        {R"({"version":"0.0"})", false},
        {R"({"version":"beta"})", false},
        {R"({"version":""})", false},
        {R"({"notes":{}})", false},
        {R"({"version":1.0})", false},
        {R"({"version":null})", false},
        {R"({"version":"1.0","notes":{"en":"text"}})", false},
        {R"({"version":"1.0","page":{"zh":3}})", false},
        {R"({"version":"1.0","downloads":[]})", false},
        {R"(["version"])", false},
        {"not json", false},
    };
    for (const auto& [bytes, valid] : rows)
        EXPECT_EQ(parseLatestRelease(bytes).has_value(), valid) << bytes.toStdString();

    const auto full = parseLatestRelease(R"({"version":"1.4.2","notes":{"zh":["a"]},"page":{"en":"https://x.test/"}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->notes->value("zh"), QStringList{"a"});
    EXPECT_EQ(full->page->value("en"), "https://x.test/");
    EXPECT_FALSE(full->downloads);
}

TEST(LanguageRule, FirstPreferredLanguageOnly)
{
    // The first entry alone decides: French followed by English gives "zh", not "en". Region and
    // script are ignored, as is case.
    const std::pair<QStringList, QString> rows[] = {
        {{}, "zh"}, {{"ZH-Hant-TW"}, "zh"}, {{"en-GB", "zh-Hans"}, "en"}, {{"ja-JP"}, "ja"},
        {{"fr-FR", "en-US"}, "zh"}, {{"de"}, "zh"},
    };
    for (const auto& [languages, lang] : rows)
        EXPECT_EQ(updateLanguage(languages), lang) << languages.join(',').toStdString();
}

TEST(ReleaseNotes, ChosenLanguageElseChineseAtMostThree)
{
    LatestRelease r{"1.0", QMap<QString, QStringList>{{"en", {"a", "b", "c", "d"}}}, std::nullopt, std::nullopt};
    EXPECT_EQ(releaseNotes(r, "en"), (QStringList{"a", "b", "c"}));
    // An empty list counts as no notes, so Chinese steps in. Japanese below is no such fallback.
    r.notes = QMap<QString, QStringList>{{"en", {}}, {"zh", {"x"}}};
    EXPECT_EQ(releaseNotes(r, "en"), QStringList{"x"});
    r.notes = QMap<QString, QStringList>{{"ja", {"y"}}};
    EXPECT_TRUE(releaseNotes(r, "en").isEmpty());
    r.notes.reset();
    EXPECT_TRUE(releaseNotes(r, "zh").isEmpty());
}

TEST(ReleaseAddress, ThisMachinesDownloadThenPagesThenTheProductPage)
{
    LatestRelease r{"1.0", std::nullopt, QMap<QString, QString>{{"en", "https://x.test/en"}, {"zh", "http://x.test/zh"}},
                    QMap<QString, QString>{{"mac-arm64", "https://x.test/arm.dmg"},
                                           {"mac-x64", "https://x.test/x64.dmg"},
                                           {"linux-arm64", "https://x.test/arm64.deb"},
                                           {"linux-x64", "https://x.test/amd64.deb"}}};
    EXPECT_EQ(releaseURL(r, "en", downloadKey("x86_64"), "quenmoor"), QUrl("https://x.test/amd64.deb"));
    EXPECT_EQ(releaseURL(r, "en", downloadKey("arm64"), "quenmoor"), QUrl("https://x.test/arm64.deb"));
    // A machine no download is made for gets the release page, never another system's file.
    EXPECT_EQ(releaseURL(r, "en", downloadKey("i386"), "quenmoor"), QUrl("https://x.test/en"));
    // With only mac downloads left, the x86_64 key finds nothing and the page is used.
    r.downloads = QMap<QString, QString>{{"mac-arm64", "https://x.test/arm.dmg"}, {"mac-x64", "https://x.test/x64.dmg"}};
    EXPECT_EQ(releaseURL(r, "en", downloadKey("x86_64"), "quenmoor"), QUrl("https://x.test/en"));
    // There is no Japanese page, so the Chinese one serves; plain http is accepted.
    EXPECT_EQ(releaseURL(r, "ja", downloadKey("x86_64"), "quenmoor"), QUrl("http://x.test/zh"));
    r.downloads = QMap<QString, QString>{{"linux-x64", "ftp://x.test/amd64.deb"}};
    r.page = QMap<QString, QString>{{"en", "not an address"}};
    // Neither the ftp download nor the malformed page is usable, which leaves the address built
    // from the product name.
    EXPECT_EQ(releaseURL(r, "en", "linux-x64", "quenmoor"), QUrl(releaseServerBase() + "/apps/quenmoor/"));
    // The .invalid domain is reserved and does not resolve.
    EXPECT_TRUE(releaseServerBase().contains(".invalid")) << "no real third party by default";
}
