// A bounded random loop over the parsers that read what servers and files send: the image
// sniffing and decoding (SVG cleaning and gzip included) the page head reader, the manifest
// reader and the bookmark files' attribute reader. Each run
// mutates small valid seeds with a fixed seed, so a failure repeats; set
// VINTARI_FUZZ_ITERATIONS to run longer. Under the sanitizers (scripts/test --asan) this is
// where a memory error would show.
#include "../icons/image_fixtures.h"
#include "icons/icon_render.h"
#include "icons/image.h"
#include "icons/png_decode.h"
#include "support/application.h"
#include "bookmarks/html_attr.h"
#include "web/page_head.h"
#include "web/site_name.h"
#include "web/web_manifest.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>

using namespace vintari;

namespace {

// An unset or non-numeric variable reads as 0 and, like a negative one, falls back to the usual
// count. A positive value replaces the count of each test here, so it can also shorten the longest
// loop.
int iterations(int usual)
{
    const int asked = qEnvironmentVariableIntValue("VINTARI_FUZZ_ITERATIONS");
    return asked > 0 ? asked : usual;
}

// Flips, inserts, deletes, duplicates and truncates, a few times over.
QByteArray mutate(QByteArray data, std::mt19937& rng, const QList<QByteArray>& dictionary)
{
    // Both ends are included, so 6 is drawn too and lands in the default case. data is a copy,
    // which leaves the caller's seed intact for later rounds.
    std::uniform_int_distribution<int> op(0, 6);
    const int rounds = 1 + int(rng() % 4);
    for (int r = 0; r < rounds; ++r) {
        // The position is that of an existing byte, so insertions land before the last byte at the
        // latest. Empty data gets 0, which avoids a modulo by zero and still lets the inserting
        // cases work.
        const qsizetype at = data.isEmpty() ? 0 : qsizetype(rng() % quint32(data.size()));
        switch (op(rng)) {
        case 0:
            if (!data.isEmpty())
                data[at] = char(data[at] ^ (1 << (rng() % 8)));
            break;
        case 1:
            data.insert(at, char(rng() % 256));
            break;
        case 2:
            // Takes out 0 to 15 bytes; a count that runs past the end removes just what is there.
            data.remove(at, qsizetype(rng() % 16));
            break;
        case 3:
            // Position 0 empties the data, which is why the cases that index into it check for
            // that first.
            data.truncate(at);
            break;
        case 4:
            // The dictionary must not be empty, as its size is the divisor.
            data.insert(at, dictionary[qsizetype(rng() % quint32(dictionary.size()))]);
            break;
        case 5:
            if (!data.isEmpty())
                data.insert(at, data.mid(qsizetype(rng() % quint32(data.size())), 64));
            break;
        default:
            if (!data.isEmpty())
                data[at] = char(rng() % 256);
            break;
        }
    }
    return data;
}

// A refusal is as good a result as an image: the run fails on a crash, an empty width, a local
// path left in an SVG, or too few inputs decoded.
TEST(Fuzz, ImageDecodingNeverCrashes)
{
    test::ensureApplication<QGuiApplication>(); // SVG text needs the font database
    // The rules hold for the whole process and keep Qt's warnings about thousands of broken images
    // out of the log.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false\nqt.svg*=false"));
    // One small drawing that gives the SVG cleaning much to do: an entity used in a colour and in
    // text, a gradient, an internal reference and an embedded image.
    const QByteArray svg = R"svg(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY c "#123456">]><svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="16" height="8" viewBox="0 0 16 8"><defs><linearGradient id="g"><stop offset="0" stop-color="&c;"/></linearGradient></defs><rect width="16" height="8" fill="url(#g)"/><use xlink:href="#g"/><image href="data:image/png;base64,AAAA" width="1" height="1"/><text>&c;</text></svg>)svg";
    const QList<QByteArray> seeds = {
        test::pngOf(12, 7, Qt::red),
        test::icoOf({16, 32}),
        test::encode(test::solid(9, 5, Qt::blue), "jpg"),
        test::encode(test::solid(9, 5, Qt::green), "bmp"),
        test::encode(test::solid(9, 5, Qt::yellow), "webp"),
        QByteArray::fromHex("47494638396101000100800000ff000000000021f90401000000002c00000000010001000002024401003b"),
        svg,
        test::gzipOf(svg),
        test::pngClaiming(4000, 4000),
    };
    // Splices in format markers and references to local files. The seeds hold no /etc/ path, so
    // these entries give the check on the cleaned SVG something to catch.
    const QList<QByteArray> dictionary = {"<svg", "<!ENTITY x SYSTEM \"file:///etc/passwd\">", "&x;", "<image href=\"/etc/hosts\"/>",
                                          "\x89PNG\r\n\x1a\n", "IHDR", "\xff\xff\xff\x7f", "]]>", "<!--", "\x1f\x8b",
                                          "xlink:href=\"file:///\"", "<?xml-stylesheet href=\"/x.css\"?>"};
    std::mt19937 rng(20261216);
    // One canvas serves the whole run. Its pixels are never compared; painting is there to run the
    // drawing code on whatever was accepted.
    QImage canvas = makeRep(32);
    const int n = iterations(3000);
    int decoded = 0;
    for (int i = 0; i < n; ++i) {
        // Seeds take turns, so each of the nine gets about 333 of the usual 3000 rounds.
        const QByteArray input = mutate(seeds[i % seeds.size()], rng, dictionary);
        const Result<Image> image = decodeImage(input);
        if (!image)
            continue;
        ++decoded;
        EXPECT_GT(image->size.width(), 0);
        EXPECT_FALSE(image->svg.contains("/etc/")) << "a cleaned SVG never names a local file";
        QPainter p(&canvas);
        drawImage(p, *image, QRectF(0, 0, 32, 32));
    }
    // With 3000 rounds more than 150 must decode, so a decoder that refused nearly everything
    // could not pass unnoticed.
    EXPECT_GT(decoded, n / 20) << "the mutations should leave many inputs decodable";
}

// Mutations of the stored rows behind valid checksums, where a byte flip in the file itself
// rarely gets: unfiltering, row lengths and the size checks. What our decoder accepts must be
// what Qt's reader shows.
TEST(Fuzz, PngRowsBehindValidChecksums)
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    struct Seed {
        // The size given to pngFromRows stays the seed's while the rows change, so an inserted or
        // removed byte leaves the rows too long or too short for it.
        quint32 width, height;
        QByteArray rows;
    };
    const QImage picture = test::solid(9, 4, Qt::blue).convertToFormat(QImage::Format_ARGB32);
    // A PNG row is a filter byte followed by its pixels, so one pixel of four bytes takes 5. The
    // length is spelled out because the data starts with a zero byte, which would end a plain C
    // string.
    const QList<Seed> seeds = {{9, 4, test::unfilteredRows(picture)}, {1, 1, QByteArray("\0\1\2\3\4", 5)}};
    // Filter types run from 0 to 4, so 5 and 0xff are invalid ones. The 37 zeros are one full
    // unfiltered row of the 9-pixel seed: 1 + 9 * 4.
    const QList<QByteArray> dictionary = {"\x01", "\x02", "\x03", "\x04", "\x05", "\xff", QByteArray(37, '\0')};
    std::mt19937 rng(20261217);
    const int n = iterations(3000);
    int ours = 0;
    for (int i = 0; i < n; ++i) {
        const Seed& seed = seeds[i % seeds.size()];
        // Mutating comes before the file is built, so the checksums are computed over the changed
        // rows and match them.
        const QByteArray png = test::pngFromRows(seed.width, seed.height, 6, mutate(seed.rows, rng, dictionary));
        // The comparison goes one way: Qt must read whatever this decoder accepts, but the decoder
        // may refuse what Qt reads.
        const std::optional<CommonPng> decoded = decodeCommonPng(png, 1 << 20);
        (void)decodeImage(png);
        if (!decoded)
            continue;
        ++ours;
        QImage qt;
        ASSERT_TRUE(qt.loadFromData(png, "PNG")) << i;
        // QImage equality also needs equal formats, so Qt's picture is brought to the
        // premultiplied one first.
        EXPECT_EQ(decoded->image, qt.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << i;
    }
    EXPECT_GT(ours, n / 20) << "many mutations keep rows a decoder reads";
}

// Every input goes to both the page head reader and the manifest reader, so each also meets the
// other's format. Most results are dropped, as surviving the call is the point.
TEST(Fuzz, PageHeadReadersNeverCrash)
{
    // The seeds mix unquoted, single-quoted and double-quoted attributes, upper and lower case,
    // and links inside a comment and a script.
    const QList<QByteArray> seeds = {
        "<html><head><base href=/b/><link rel=\"apple-touch-icon\" href=\"/t.png\" sizes=180x180><link REL=icon HREF=/i.png>"
        "<link href='//cdn.test/x.ico' rel='shortcut icon'><link rel=manifest href=m.json><title>A - B</title></head>",
        "<meta charset=gbk><!-- <link rel=icon href=/c.png> --><script>'<link rel=icon href=/s.png>'</script>"
        "<link rel=icon href=\"\xe4\xb8\xad.png?a=1&amp;b=2\"><link rel=mask-icon color=#f00 href=\"  /a b.svg  \">",
        "{\"name\":\"A\",\"short_name\":\"B\",\"icons\":[{\"src\":\"/i.png\",\"sizes\":\"192x192 any\",\"purpose\":\"maskable\"}]}",
    };
    const QList<QByteArray> dictionary = {"<link", " rel=", "icon", " href=", "\"", "'", ">", "=", "\xff\xfe", "%zz",
                                          "http://[::1", "//", "\x00", "data-", "apple-touch", "<!--", "<script>",
                                          "&#", "&amp", "<base href=", "sizes=", "<title>", " - ", "\":", "[{", "}"};
    std::mt19937 rng(1216);
    const QUrl base("https://page.test/dir/index.html");
    const int n = iterations(20000);
    for (int i = 0; i < n; ++i) {
        const QByteArray html = mutate(seeds[i % seeds.size()], rng, dictionary);
        const PageHead head = readPageHead(html, base);
        // Spliced and repeated link tags must not grow the icon list past 64.
        EXPECT_LE(head.icons.size(), 64);
        for (const DeclaredIcon& icon : head.icons)
            EXPECT_TRUE(icon.url.isValid());
        (void)siteNameFromTitle(head.title, base.host());
        (void)readWebManifest(html, base);
        // The cut at 200 bytes may split a character, and fromUtf8 replaces what is invalid, so
        // htmlAttr gets arbitrary text rather than one tidy tag.
        const QString tag = QString::fromUtf8(html.left(200));
        (void)htmlAttr(tag, QStringLiteral("href"));
        (void)htmlAttr(tag, QStringLiteral("rel"));
    }
}

} // namespace
