/*
 * Renders whole icons and probes single pixels of the 1024-pixel result. A source image is either
 * drawn on a white tile or, when too small, replaced by letters on a coloured tile; with no source
 * the letters are drawn as well. The last test exports such an icon as PNG at several sizes.
 */
#include "icons/icon_render.h"
#include "icons/letters.h"
#include "image_fixtures.h"
#include "support/application.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

QColor at(const Image& icon, int x, int y) { return icon.raster.pixelColor(x, y); }

// Alpha is compared too, so a transparent pixel never passes for an opaque colour.
bool near(QColor a, QColor b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QColor qcolor(const Rgb& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b)); }

class IconRender : public ::testing::Test {
protected:
    // Qt's font classes need a QGuiApplication, so one must exist before any letters are drawn.
    static void SetUpTestSuite() { test::ensureApplication<QGuiApplication>(); }
};

TEST_F(IconRender, WideSourceIsScaledToTheContentSideAndCentred)
{
    // Each pair of probes straddles an edge by a few pixels. The left edge is (1024 - 543.84) / 2
    // = 240.08, so x = 244 is red and 236 white; the right edge is 783.92, between 782 and 786.
    const Image source = *decodeImage(test::pngOf(200, 100, Qt::red));
    const Image icon = renderIcon(source, "x");
    ASSERT_EQ(icon.raster.size(), QSize(1024, 1024));
    // 543.84 × 271.92 at (240.08, 376.04).
    EXPECT_TRUE(near(at(icon, 512, 380), Qt::red));
    EXPECT_TRUE(near(at(icon, 512, 372), Qt::white));
    EXPECT_TRUE(near(at(icon, 244, 512), Qt::red));
    EXPECT_TRUE(near(at(icon, 236, 512), Qt::white));
    EXPECT_TRUE(near(at(icon, 782, 512), Qt::red));
    EXPECT_TRUE(near(at(icon, 786, 512), Qt::white));
}

TEST_F(IconRender, SmallSourceLendsItsColourLargeOneIsDrawn)
{
    // The probe at x = 200 lies left of the drawn content, which starts at about 240, so it shows
    // the tile's own colour. The switch falls between 63 and 64 pixels.
    const QColor blue(51, 102, 204);
    const Image small = renderIcon(*decodeImage(test::pngOf(63, 63, blue)), "x");
    EXPECT_TRUE(near(at(small, 200, 512), blue)) << "letter icon on the dominant colour";

    const Image large = renderIcon(*decodeImage(test::pngOf(64, 64, blue)), "x");
    EXPECT_TRUE(near(at(large, 200, 512), Qt::white)) << "drawn on white";
    EXPECT_TRUE(near(at(large, 512, 512), blue));

    const Image grey = renderIcon(*decodeImage(test::pngOf(16, 16, Qt::gray)), "abc");
    EXPECT_TRUE(near(at(grey, 200, 512), qcolor(paletteColor("abc")))) << "no dominant colour: palette";
}

TEST_F(IconRender, VectorSourceCountsAs1024Pixels)
{
    // Its declared 8 pixels would be far below the 64 a raster needs, yet the green centre and
    // white side show that it is drawn.
    const auto svg = decodeImage(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#00ff00"/></svg>)");
    ASSERT_TRUE(svg);
    const Image icon = renderIcon(*svg, "x");
    EXPECT_TRUE(near(at(icon, 512, 512), QColor(0, 255, 0)));
    EXPECT_TRUE(near(at(icon, 200, 512), Qt::white));
}

TEST_F(IconRender, LetterIconHasShadowBelowTransparentCornersAndWhiteLetters)
{
    const Image icon = renderIcon(std::nullopt, "V");
    EXPECT_EQ(at(icon, 5, 5).alpha(), 0);
    EXPECT_EQ(at(icon, 1018, 1018).alpha(), 0);
    EXPECT_TRUE(near(at(icon, 150, 512), qcolor(paletteColor("V"))));
    // Rows 930 and 94 mirror each other about the middle, so a shadow without an offset would give
    // them about equal alpha.
    const int below = at(icon, 512, 930).alpha();
    const int above = at(icon, 512, 94).alpha();
    EXPECT_GT(below, 20) << "the shadow falls 12 points down";
    EXPECT_GT(below, above);
    EXPECT_LT(below, 80);
    int white = 0;
    for (int x = 300; x < 724; ++x)
        white += near(at(icon, x, 420), Qt::white, 10) ? 1 : 0;
    EXPECT_GT(white, 40) << "strokes of a bold V cross the middle";
}

TEST_F(IconRender, PngExportAtAnySquareSize)
{
    const Image icon = renderIcon(std::nullopt, "QQ");
    const QImage small = QImage::fromData(*pngData(icon, 16));
    EXPECT_EQ(small.size(), QSize(16, 16));
    const QImage full = QImage::fromData(*pngData(icon, 1024));
    EXPECT_EQ(full.size(), QSize(1024, 1024));
    EXPECT_TRUE(full.hasAlphaChannel());
    EXPECT_EQ(full.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(full.pixelColor(1023, 0).alpha(), 0);
    // A size of zero gives a failure, not empty data.
    EXPECT_FALSE(pngData(icon, 0));
}

} // namespace
