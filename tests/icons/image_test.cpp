/*
 * Follows image bytes through decodeImage: which formats it accepts, which input it refuses, and
 * what the resulting Image holds. A raster becomes pixels, scaled down when huge, while an SVG
 * stays a document that is drawn later. Several tests therefore go on to draw or export the
 * result. The SVG tests also cover references to local files, which must not survive decoding, and
 * limits on the number of elements and attributes.
 */
#include "icons/icon_render.h"
#include "icons/image.h"
#include "icons/svg_clean.h"
#include "image_fixtures.h"
#include "support/temp_home.h"

#include <QPainter>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

TEST(ImageFacility, DecodesCommonFormats)
{
    // JPEG may shift colours slightly, so just the dimensions are compared. pixelSize gives the
    // longer side, 40 of 40 × 20.
    for (const char* format : {"png", "jpg", "bmp", "webp"}) {
        const auto img = decodeImage(test::encode(test::solid(40, 20, Qt::red), format));
        ASSERT_TRUE(img) << format;
        EXPECT_EQ(pixelSize(*img), 40) << format;
        EXPECT_EQ(img->size, QSizeF(40, 20)) << format;
    }
}

TEST(ImageFacility, IcoYieldsItsLargestFrame)
{
    // The largest frame sits in the middle, so taking simply the first or the last one would fail.
    const auto img = decodeImage(test::icoOf({16, 48, 32}));
    ASSERT_TRUE(img);
    EXPECT_EQ(pixelSize(*img), 48);
}

TEST(ImageFacility, SvgStaysAVectorOf1024Pixels)
{
    // The declared 20 × 10 survives as the size and so keeps the proportions, while pixelSize is
    // 1024 whatever the document declares.
    const auto img = decodeImage(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="red"/></svg>)");
    ASSERT_TRUE(img);
    EXPECT_TRUE(img->isVector());
    EXPECT_EQ(pixelSize(*img), 1024);
    EXPECT_EQ(img->size, QSizeF(20, 10));
}

struct Bad {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    QByteArray bytes;
};

class BadImageBytes : public ::testing::TestWithParam<Bad> {};

TEST_P(BadImageBytes, GiveNoImage)
{
    EXPECT_FALSE(decodeImage(GetParam().bytes).has_value());
}

// Some rows are well formed and fail for one reason alone. The nested entities expand to 4 × 16 ×
// 16 × 16 = 16,384 copies of the first one. The claimed 50000 × 50000 pixels would need 10 GB at
// four bytes each. The last row is a proper SVG whose 20 MiB of spaces deflate to a small file, so
// the limit has to act on the inflated size. A gzipped PNG is refused although both layers are
// valid: compression is accepted around an SVG, not around a raster.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadImageBytes,
    ::testing::Values(
        Bad{"empty", {}},
        Bad{"truncated_png", test::pngOf(64, 64, Qt::red).left(60)},
        Bad{"html_error_page", "<!DOCTYPE html><html><body>404 Not Found</body></html>"},
        Bad{"zero_by_zero_png", test::pngClaiming(0, 0)},
        Bad{"decompression_bomb", test::pngClaiming(50000, 50000)},
        Bad{"svg_with_external_entity", R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>&x;</text></svg>)"},
        Bad{"svg_with_public_entity", R"(<!DOCTYPE svg [<!ENTITY x PUBLIC "-//x//EN" "http://127.0.0.1:9/x">]><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>&x;</text></svg>)"},
        Bad{"svg_with_undeclared_entity", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>&x;</text></svg>)"},
        Bad{"svg_billion_laughs", R"(<!DOCTYPE svg [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>&d;&d;&d;&d;</text></svg>)"},
        Bad{"svg_without_size", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)"},
        Bad{"xml_that_is_not_svg", R"(<?xml version="1.0"?><html><svg width="10" height="10"/></html>)"},
        Bad{"svg_text_late_in_binary_junk", QByteArray(100, '\x07') + R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)"},
        Bad{"gzip_of_a_png", test::gzipOf(test::pngOf(16, 16, Qt::red))},
        Bad{"broken_gzip", test::gzipOf(QByteArray(2000, '<')).left(30)},
        Bad{"gzip_bomb", test::gzipOf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\">" + QByteArray(20 * 1024 * 1024, ' ') + "</svg>")}),
    [](const auto& info) { return std::string(info.param.what); });

// Every image is sniffed by its content: text inside a raster never makes it an SVG, and an
// SVG may open with a declaration, a comment or a document type.
TEST(ImageFacility, KindComesFromTheContentSignature)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="red"/></svg>)";
    // The PNG carries SVG markup in a text chunk right behind its header, so a search for the tag
    // near the start would misjudge it; 30 pixels instead of 1024 shows it stayed a raster.
    // Entities declared inside the document are fine, unlike the external ones refused above.
    const struct {
        const char* what;
        QByteArray bytes;
        bool vector;
        int pixels;
    } cases[] = {
        {"png_with_svg_text", test::pngWithText(test::pngOf(30, 30, Qt::red), "<svg width='1' height='1'/>"), false, 30},
        {"gif", QByteArray::fromHex("47494638396101000100800000ff000000000021f90401000000002c00000000010001000002024401003b"), false, 1},
        {"svg_with_bom_and_space", "\xEF\xBB\xBF \n" + svg, true, 1024},
        {"svg_after_comment_and_doctype", R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- exported -->
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
)" + svg, true, 1024},
        {"svg_with_internal_entities", R"(<!DOCTYPE svg [<!ENTITY ns_svg "http://www.w3.org/2000/svg"><!ENTITY red "#ff0000">]><svg xmlns="&ns_svg;" width="20" height="10"><rect width="20" height="10" fill="&red;"/></svg>)", true, 1024},
        {"svgz", test::gzipOf(svg), true, 1024},
    };
    for (const auto& c : cases) {
        const auto img = decodeImage(c.bytes);
        ASSERT_TRUE(img) << c.what;
        EXPECT_EQ(img->isVector(), c.vector) << c.what;
        EXPECT_EQ(pixelSize(*img), c.pixels) << c.what;
    }
}

// An SVG icon never shows a file of this machine, however the reference is hidden.
TEST(ImageFacility, SvgNeverDrawsALocalFile)
{
    test::TempHome::reset();
    // The file name doubles as the marker searched for in the decoded SVG below.
    const QString secret = test::TempHome::base() + "/secret.png";
    test::writeFile(secret, test::pngOf(10, 10, Qt::red));
    const QString url = QUrl::fromLocalFile(secret).toString();
    // The blue rectangle lies beneath whatever is passed in, so a red pixel in the drawing would
    // mean the file was loaded.
    auto svgWith = [](const QString& inner) {
        return (R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10"><rect width="10" height="10" fill="#00f"/>)"
                + inner + "</svg>").toUtf8();
    };
    const QByteArray plain = svgWith(R"(<image xlink:href=")" + secret + R"(" width="10" height="10"/>)");
    // The rows vary the attribute name, path or URL, a leading space, nesting, compression and a
    // stylesheet instruction. The long comment pushes the reference some 5000 bytes into the
    // document; its hyphens are spaced out because XML forbids a double hyphen inside a comment.
    // The last three wrap the document in inline data, one of them gzipped and labelled as PNG.
    const QByteArray hidden[] = {
        plain,
        svgWith(R"(<image href=")" + url + R"(" width="10" height="10"/>)"),
        svgWith(R"(<g><image xlink:href=" )" + secret + R"(" width="10" height="10"><title>x</title></image></g>)"),
        "<!--" + QByteArray(5000, '-').replace("--", "- ") + "-->" + plain,
        test::gzipOf(plain),
        ("<?xml-stylesheet type=\"text/css\" href=\"" + secret + "\"?>").toUtf8() + plain,
        // An SVG inside the SVG, as inline data, whose own <image> names the file.
        svgWith(R"(<image href="data:image/svg+xml;base64,)" + QString::fromLatin1(plain.toBase64())
                + R"(" width="10" height="10"/>)"),
        svgWith(R"(<image href="data:image/svg+xml,)" + QString::fromLatin1(plain.toPercentEncoding())
                + R"(" width="10" height="10"/>)"),
        svgWith(R"(<image href="data:image/png;base64,)" + QString::fromLatin1(test::gzipOf(plain).toBase64())
                + R"(" width="10" height="10"/>)"),
    };
    for (const QByteArray& bytes : hidden) {
        const auto img = decodeImage(bytes);
        // The document must still decode: the reference is dropped, not the whole icon.
        ASSERT_TRUE(img) << bytes.left(120).toStdString();
        // Encoded inline data would not show the name as plain text, so this check alone proves
        // little for those rows; the pixel drawn below settles them.
        EXPECT_FALSE(img->svg.contains("secret")) << bytes.left(120).toStdString();
        QImage drawn = makeRep(10);
        QPainter p(&drawn);
        drawImage(p, *img, QRectF(0, 0, 10, 10));
        p.end();
        EXPECT_EQ(drawn.pixelColor(5, 5), QColor(Qt::blue)) << bytes.left(120).toStdString();
    }
    // Inline data stays: it is part of the document itself.
    const QByteArray inlineImage = svgWith(R"(<image href="data:image/png;base64,)"
                                           + QString::fromLatin1(test::pngOf(10, 10, Qt::green).toBase64())
                                           + R"(" width="10" height="10"/>)");
    // The counterpart to the rows above: removing every image reference would pass them but fail
    // here.
    EXPECT_TRUE(decodeImage(inlineImage)->svg.contains("data:image/png"));
}

// A document that would keep a parser busy for minutes is refused before any parser sees it,
// with the reason.
TEST(ImageFacility, SvgOverItsBudgetIsRefusedAtOnce)
{
    QByteArray attributes;
    for (int i = 0; i < 50000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    QByteArray elements;
    for (int i = 0; i < 30000; ++i)
        elements += "<g/>";
    QByteArray manyAttributes; // 60 a element, few enough each, too many in all
    // That makes 60,000 attributes on 1,000 elements, far fewer elements than the 30,000 of the
    // previous document, so the total is what gets refused.
    for (int i = 0; i < 1000; ++i) {
        manyAttributes += "<g";
        for (int a = 0; a < 60; ++a)
            manyAttributes += " a" + QByteArray::number(a) + "=\"1\"";
        manyAttributes += "/>";
    }
    // Left without its closing bracket, so that each row can add attributes to the root element or
    // close it.
    const QByteArray svgStart = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10")";
    // Rows and kinds are matched by index. The gzipped row repeats the first one and expects the
    // same reason, so the budget applies to the inflated text.
    const QByteArray rows[] = {svgStart + attributes + "/>", svgStart + ">" + elements + "</svg>",
                               svgStart + ">" + manyAttributes + "</svg>", test::gzipOf(svgStart + attributes + "/>")};
    const Failure::Kind kinds[] = {Failure::Kind::TooManyAttributesOnOne, Failure::Kind::TooManyElements,
                                   Failure::Kind::TooManyAttributes, Failure::Kind::TooManyAttributesOnOne};
    for (int i = 0; i < 4; ++i) {
        const Result<Image> image = decodeImage(rows[i]);
        ASSERT_FALSE(image);
        EXPECT_EQ(image.error().kind, kinds[i]) << i;
    }
    // Quotes hide what looks like attributes and tags.
    EXPECT_TRUE(checkSvgBudget(svgStart + " title=\"" + QByteArray(5000, '=') + "<<>>\"/>"));
}

TEST(ImageFacility, HugeRasterIsDecodedScaledDown)
{
    // The longer side is brought to 2048 and the other follows in proportion: 4000 × 2048 / 9000 =
    // 910.2, hence 910 for the panorama.
    const auto photo = decodeImage(test::encode(test::solid(6000, 6000, Qt::darkGreen), "jpg"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->raster.size(), QSize(2048, 2048));
    const auto panorama = decodeImage(test::encode(test::solid(9000, 4000, Qt::darkGreen), "png"));
    ASSERT_TRUE(panorama);
    EXPECT_EQ(panorama->raster.size(), QSize(2048, 910));
}

TEST(ImageFacility, NonSquareImageIsFittedCentredWithTransparentPadding)
{
    // At 64 pixels the 40 × 20 picture becomes 64 × 32, leaving 16 transparent rows above and
    // below. Rows 4 and 60 fall in those bands, while column 1 is still red because the width is
    // filled.
    const Image wide = *decodeImage(test::pngOf(40, 20, Qt::red));
    const QImage square = QImage::fromData(*pngData(wide, 64));
    ASSERT_EQ(square.size(), QSize(64, 64));
    EXPECT_EQ(square.pixelColor(32, 32), QColor(Qt::red));
    EXPECT_EQ(square.pixelColor(32, 4).alpha(), 0);
    EXPECT_EQ(square.pixelColor(32, 60).alpha(), 0);
    EXPECT_EQ(square.pixelColor(1, 32), QColor(Qt::red));
}

TEST(ImageFacility, UnreadableFilesGiveNoImage)
{
    const Result<Image> missing = readImageFile("/nonexistent/x.png");
    ASSERT_FALSE(missing);
    EXPECT_EQ(describe(missing.error()), QStringLiteral("/nonexistent/x.png：文件不存在"));
    test::TempHome::reset();
    const QString path = test::TempHome::base() + "/favicon.ico";
    // The .ico name does not help: the content decides.
    test::writeFile(path, "<html>not an icon</html>");
    const Result<Image> notImage = readImageFile(path);
    ASSERT_FALSE(notImage);
    // The error must carry the path so that a message can name the file.
    EXPECT_EQ(notImage.error().subject, path);
}

} // namespace
