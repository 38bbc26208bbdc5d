// Realistic page heads, each served with its icons, and the icon a browser would show at the
// largest size.
#include "../icons/image_fixtures.h"
#include "support/application.h"
#include "support/http_server.h"
#include "support/qt_print.h"
#include "web/favicon.h"
#include "web/icon_ranking.h"
#include "web/page_head.h"

#include <httplib.h>

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vintari;
using test::HttpServer;

namespace {

// One route of the test server. A row that leaves out type serves its bytes as image/png, even a
// manifest such as /m.json, so the manifest has to be read whatever its content type says.
struct Resource {
    std::string path;
    QByteArray bytes;
    std::string type = "image/png";
};

QByteArray png(int size, QColor color) { return test::pngOf(size, size, color); }

// A maskable icon: full-bleed orange, with a blue centre inside the safe zone.
QByteArray maskablePng(int size)
{
    // With size 500 the blue square runs from 100 to 400 on both axes, inside the safe zone from
    // 50 to 450. That zone is 400 pixels wide, the size expected when this icon is chosen.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(255, 128, 0));
    // The painter is a temporary and ends with this statement, so the image is complete before it
    // is encoded.
    QPainter(&image).fillRect(QRect(size / 5, size / 5, size * 3 / 5, size * 3 / 5), QColor(0, 0, 255));
    return test::encode(image);
}

// The rect names no fill, which SVG paints black. Any other colour in the result must come from
// the link's color attribute.
const QByteArray silhouette = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="16" height="16"/></svg>)";

// One case: a page, all that its server offers besides it, and the icon expected. A path missing
// from resources is answered with 404, which is how most rows go without a /favicon.ico.
struct Head {
    const char* what;
    std::string html;
    std::vector<Resource> resources;
    int size;          // pixel size of the icon chosen, 0 for none
    QColor centre;     // its colour in the middle
    QStringList fetched = {}; // the image and manifest requests, when the order matters
};

class PageIcons : public ::testing::TestWithParam<Head> {};

// Serves the page and its resources, fetches the icon, then checks its size, its colour once drawn
// and, where a row gives one, the exact order of requests.
TEST_P(PageIcons, YieldTheIconABrowserWouldShow)
{
    test::ensureApplication<QGuiApplication>();
    const Head& head = GetParam();
    HttpServer server;
    std::string html = head.html;
    server.http().Get("/", [html](const httplib::Request&, httplib::Response& res) { res.set_content(html, "text/html"); });
    for (const Resource& r : head.resources) {
        // Decoded, the address asks for a=1 and b=2. Left as written it would carry a parameter
        // named "amp;b" instead, get the 404 and yield no icon.
        server.http().Get(r.path, [r](const httplib::Request& req, httplib::Response& res) {
            // Character references in an href are decoded before it is requested.
            if (r.path == "/q.png" && req.get_param_value("b") != "2")
                return void(res.status = 404);
            res.set_content(r.bytes.toStdString(), r.type);
        });
    }
    server.start();

    const std::optional<Image> icon = fetchFavicon({}, server.url("/"));
    // Stops the test when presence differs from the row, so the checks below never read a missing
    // icon.
    ASSERT_EQ(icon.has_value(), head.size > 0) << head.what;
    if (icon) {
        EXPECT_EQ(pixelSize(*icon), head.size) << head.what;
        // Each icon is drawn to the same 64 by 64 image, whatever its own size, so one middle
        // pixel at (32, 32) serves for every row. This also runs the drawing code, where the tint
        // of a mask icon and the cropping of a maskable one become visible.
        QImage drawn = makeRep(64);
        QPainter painter(&drawn);
        drawImage(painter, *icon, QRectF(0, 0, 64, 64));
        // Painting has to be finished before the pixel is read.
        painter.end();
        EXPECT_EQ(drawn.pixelColor(32, 32), head.centre) << head.what;
    }
    if (!head.fetched.isEmpty()) {
        // The first hit is the page itself and is left out of the comparison.
        EXPECT_EQ(server.hits().mid(1), head.fetched) << head.what;
    }
}

// Red marks an icon that must lose: no row expects it as the result.
const QColor red(255, 0, 0), green(0, 160, 0), blue(0, 0, 255), grey(90, 90, 90);

// The request lists show the rules at work. One image of 180 pixels or more ends the search, while
// 64 does not: the last row goes on to /favicon.ico and the AVIF file after finding 64. A mask
// icon is not even requested once a 32 pixel /favicon.ico has been found. The maskable file is
// declared as 512 but holds 500 pixels, and the expected 400 is four fifths of its real size.
INSTANTIATE_TEST_SUITE_P(
    Heads, PageIcons,
    ::testing::Values(
        Head{"mask icon first, then a touch icon: never the silhouette",
             R"(<head><link rel="mask-icon" href="/pin.svg" color="#ff0000"><link rel="apple-touch-icon" href="/touch.png">)",
             {{"/pin.svg", silhouette, "image/svg+xml"}, {"/touch.png", png(180, green)}},
             180, green, {"/touch.png"}},
        Head{"a mask icon alone is drawn in its colour",
             R"(<link rel="mask-icon" href="/pin.svg" color="#0000ff">)",
             {{"/pin.svg", silhouette, "image/svg+xml"}},
             1024, blue},
        Head{"a mask icon loses to a small favicon.ico",
             R"(<link rel="mask-icon" href="/pin.svg" color="#0000ff">)",
             {{"/pin.svg", silhouette, "image/svg+xml"}, {"/favicon.ico", png(32, grey)}},
             32, grey, {"/favicon.ico"}},
        Head{"manifest only: its largest icon, after one image",
             R"(<html><head><link rel="manifest" href="/site.webmanifest"></head></html>)",
             {{"/site.webmanifest",
               R"({"name":"Site","icons":[{"src":"/i192.png","sizes":"192x192","type":"image/png"},
                  {"src":"i512.png","sizes":"512x512","type":"image/png"}]})",
               "application/manifest+json"},
              {"/i192.png", png(192, red)}, {"/i512.png", png(512, green)}},
             512, green, {"/site.webmanifest", "/i512.png"}},
        Head{"a maskable icon waits for an ordinary large one",
             R"(<link rel=manifest href=/m.json><link rel=icon sizes=32x32 href=/f32.png>)",
             {{"/m.json",
               R"({"icons":[{"src":"/mask.png","sizes":"512x512","purpose":"maskable"},
                  {"src":"/any.png","sizes":"192x192","purpose":"any"}]})"},
              {"/mask.png", maskablePng(512)}, {"/any.png", png(192, green)}, {"/f32.png", png(32, grey)}},
             192, green, {"/m.json", "/any.png"}},
        Head{"the only large icon is maskable: its safe zone is drawn",
             R"(<link rel=manifest href=/m.json><link rel=icon sizes=32x32 href=/f32.png>)",
             {{"/m.json", R"({"icons":[{"src":"/mask.png","sizes":"512x512","purpose":"maskable"}]})"},
              {"/mask.png", maskablePng(500)}, {"/f32.png", png(32, grey)}},
             400, blue, {"/m.json", "/mask.png"}},
        Head{"base href moves every relative icon",
             R"(<head><base href="/static/"><link rel=apple-touch-icon href="touch.png"></head>)",
             {{"/static/touch.png", png(180, green)}, {"/touch.png", png(180, red)}},
             180, green, {"/static/touch.png"}},
        Head{"character references in an href are decoded",
             R"(<link rel="icon" sizes="192x192" href="/q.png?a=1&amp;b=2">)",
             {{"/q.png", png(192, green)}},
             192, green},
        Head{"links in comments and script strings are no links",
             R"(<head><!-- <link rel=apple-touch-icon href=/old.png> --><script>var s = '<link rel="icon" href="/js.png">';</script>
                <link rel=icon href=/real.png></head>)",
             {{"/old.png", png(180, red)}, {"/js.png", png(512, red)}, {"/real.png", png(48, green)}},
             48, green},
        Head{"declared sizes: the largest is tried first",
             R"(<link rel=icon type="image/png" sizes="16x16" href=/16.png><link rel=icon type="image/png" sizes="32x32" href=/32.png>
                <link rel=apple-touch-icon sizes="152x152" href=/152.png><link rel=icon sizes="196x196" href=/196.png>)",
             {{"/16.png", png(16, red)}, {"/32.png", png(32, red)}, {"/152.png", png(152, red)}, {"/196.png", png(196, green)}},
             196, green, {"/196.png"}},
        Head{"upper-case tags and attributes, a > inside another attribute",
             R"(<HEAD><LINK TITLE="a > b" REL="Apple-Touch-Icon" HREF="/UP.png"></HEAD>)",
             {{"/UP.png", png(180, green)}},
             180, green},
        Head{"a link in the body counts, one in noscript does not",
             R"(<body><noscript><link rel=apple-touch-icon href=/ns.png></noscript><p>text</p><link rel=icon href=/body.png></body>)",
             {{"/ns.png", png(180, red)}, {"/body.png", png(64, green)}},
             64, green},
        Head{"an icon inlined as a data address",
             "<link rel=icon href=\"data:image/png;base64," + png(96, green).toBase64().toStdString() + "\">",
             {},
             96, green},
        Head{"a type that cannot be decoded is tried last",
             R"(<link rel=icon type="image/avif" sizes="512x512" href=/i.avif><link rel=icon sizes="64x64" href=/64.png>)",
             {{"/i.avif", "not an image", "image/avif"}, {"/64.png", png(64, green)}},
             64, green, {"/64.png", "/favicon.ico", "/i.avif"}}));

TEST(PageHead, ReadsRelAsTokensAndResolvesAgainstTheBase)
{
    // The second rel holds two tokens parted by two spaces, and the touch token decides its kind.
    // "iconic" and "icon-mask" contain the word icon but are other tokens, so only two icons
    // remain. The title's line break and indentation have to shrink to single spaces.
    const PageHead head = readPageHead(
        R"(<html><head><title> 招商银行
           - 首页 </title><base href="https://cdn.test/a/"><link rel="shortcut icon" href="f.ico">
           <link rel="ICON  apple-touch-icon-precomposed" href="t.png" sizes="57x57 114X114">
           <link rel="iconic" href="no.png"><link rel="icon-mask" href="no2.png"><link rel=manifest href="/m.json">
           <meta property="og:site_name" content="CMB"><meta name="application-name" content="招行"></head></html>)",
        QUrl("https://page.test/x/y.html"));
    // The list is indexed below, so a wrong count must end the test here.
    ASSERT_EQ(head.icons.size(), 2);
    EXPECT_EQ(head.icons[0].url, QUrl("https://cdn.test/a/f.ico"));
    EXPECT_EQ(head.icons[0].kind, DeclaredIcon::Kind::Icon);
    EXPECT_EQ(head.icons[1].kind, DeclaredIcon::Kind::Touch);
    EXPECT_EQ(head.icons[1].sizes, (QList<int>{57, 114}));
    // A path with a leading slash keeps the host of the base but not its /a/ directory, unlike
    // f.ico above.
    EXPECT_EQ(head.manifest, QUrl("https://cdn.test/m.json"));
    EXPECT_EQ(head.title, "招商银行 - 首页");
    EXPECT_EQ(head.siteName, "CMB");
    EXPECT_EQ(head.applicationName, "招行");
}

TEST(PageHead, DecodesTheDeclaredOrLikelyCharacterSet)
{
    const QByteArray gbkTitle = "<title>\xd5\xd0\xc9\xcc\xd2\xf8\xd0\xd0</title>"; // 招商银行 in GBK
    // Each row pairs a page with the Content-Type header it came with. The first four hold the
    // same GBK bytes, declared in a meta tag, in the header or nowhere; the last two are UTF-8,
    // and in the final one the header contradicts the bytes.
    const struct {
        QByteArray html;
        QByteArray contentType;
    } rows[] = {
        {"<meta charset=\"gb2312\">" + gbkTitle, "text/html"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\">" + gbkTitle, {}},
        {gbkTitle, "text/html; charset=gbk"},
        {gbkTitle, {}}, // undeclared and not UTF-8
        {"<meta charset=utf-8><title>招商银行</title>", "text/html"},
        {"\xEF\xBB\xBF<title>招商银行</title>", "text/html; charset=gbk"}, // the byte order mark wins
    };
    for (const auto& row : rows)
        EXPECT_EQ(readPageHead(row.html, QUrl("https://a.test/"), row.contentType).title, "招商银行") << row.html.toStdString();
}

TEST(PageHead, DeepOrHugePagesAreReadWithinLimits)
{
    // With 100000 open elements around the link, the reader may either reach it or give up before
    // it. The test accepts both and asks only that it returns with at most that one icon.
    const QByteArray deep = QByteArray("<div>").repeated(100000) + "<link rel=icon href=/deep.png>";
    EXPECT_LE(readPageHead(deep, QUrl("https://a.test/")).icons.size(), 1);
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += "<link rel=icon href=/i" + QByteArray::number(i) + ".png>";
    // Links beyond the 64th are dropped, which also bounds the requests a favicon search can make
    // for one page.
    EXPECT_EQ(readPageHead(many, QUrl("https://a.test/")).icons.size(), 64);
}

// The HTML parser compares each attribute name with the element's earlier ones: the page is
// read up to the first tag with a thousand or more, so one such tag cannot cost seconds.
TEST(PageHead, ATagWithTooManyAttributesEndsThePage)
{
    // All 78000 names differ, so comparing each with those before it would take about 3 billion
    // comparisons.
    QByteArray crowded = "<link";
    for (int i = 0; i < 78000; ++i)
        crowded += " a" + QByteArray::number(i);
    crowded += ">";
    // What precedes the crowded tag has to survive, and the link after it must not appear: reading
    // stops there instead of skipping the tag.
    const QByteArray page = "<html><head><title>Crowded</title><link rel=icon href=/before.png>" + crowded
                            + "<link rel=icon href=/after.png></head></html>";
    const PageHead head = readPageHead(page, QUrl("https://a.test/"));
    EXPECT_EQ(head.title, "Crowded");
    ASSERT_EQ(head.icons.size(), 1);
    EXPECT_EQ(head.icons[0].url, QUrl("https://a.test/before.png"));

    // Values, quoted or not, are no names: an ordinary tag with many of them is read whole.
    QByteArray valued = "<link rel=icon href=/valued.png";
    // There are 602 names here, below the limit. Half of the added values contain spaces, so
    // counting pieces between spaces would give 1200 for the added attributes alone and wrongly
    // cut the page.
    for (int i = 0; i < 600; ++i)
        valued += " data-a" + QByteArray::number(i) + (i % 2 ? "=x" : "='x y z'");
    EXPECT_EQ(readPageHead(valued + ">", QUrl("https://a.test/")).icons.size(), 1);
}

TEST(IconSizes, ParsesTheSizesAttribute)
{
    // "any" is returned as 0, and 64x48 counts as 64. Entries with a missing number, a zero or a
    // sign are skipped without spoiling the rest, so text with nothing valid gives an empty list.
    const std::pair<QString, QList<int>> rows[] = {
        {"16x16", {16}},           {"16x16 32X32\t64x48", {16, 32, 64}}, {"any", {0}},
        {"ANY 192x192", {0, 192}}, {"x16 16x 0x0 -1x-1 axb +5x5", {}},  {"", {}},
    };
    for (const auto& [text, sizes] : rows)
        EXPECT_EQ(parseIconSizes(text), sizes) << text.toStdString();
}

TEST(IconRanking, LargeFirstMaskableAfterSilhouettesLast)
{
    const auto icon = [](const char* url, DeclaredIcon::Kind kind, QList<int> sizes = {}, bool maskable = false,
                         QString type = {}) {
        DeclaredIcon d{QUrl(url), kind, sizes, type};
        d.maskable = maskable;
        return d;
    };
    using K = DeclaredIcon::Kind;
    // Ten addresses go in and nine come out, because /16.png is given twice. The SVG leads without
    // any declared size, and a touch icon without one comes after the declared 192 but before the
    // maskable 512. The AVIF file falls behind /favicon.ico despite its 1024, as its type cannot
    // be decoded.
    const QList<IconCandidate> ranked = rankIcons(
        {icon("https://a.test/pin.svg", K::Mask), icon("https://a.test/16.png", K::Icon, {16}),
         icon("https://a.test/plain.png", K::Icon), icon("https://a.test/touch.png", K::Touch),
         icon("https://a.test/mask512.png", K::Manifest, {512}, true), icon("https://a.test/192.png", K::Manifest, {192}),
         icon("https://a.test/logo.svg", K::Icon), icon("https://a.test/big.avif", K::Icon, {1024}, false, "image/avif"),
         icon("https://a.test/16.png", K::Icon, {16})},
        {QUrl("https://a.test/favicon.ico")});
    QStringList order;
    for (const IconCandidate& c : ranked)
        order << c.url.path();
    EXPECT_EQ(order, (QStringList{"/logo.svg", "/192.png", "/touch.png", "/mask512.png", "/plain.png", "/16.png",
                                  "/favicon.ico", "/big.avif", "/pin.svg"}));
    EXPECT_EQ(ranked.last().tint, QColor(Qt::black)) << "a mask icon without a colour is black";
}

} // namespace
