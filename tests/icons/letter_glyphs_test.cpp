#include "icons/letter_glyphs.h"
#include "support/application.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

// Where white ink lands on a 1024 canvas, and how much of it.
struct Ink {
    QRect box;
    int pixels = 0;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
    return ink;
}

QImage canvas()
{
    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Centred and raised by 8, measured as each way measures its own text.
Ink byTextEngine(const QString& text, int pixels)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF((1024 - metrics.horizontalAdvance(text)) / 2, (1024 - metrics.height()) / 2 - 8 + metrics.ascent()), text);
    p.end();
    return inkOf(image);
}

Ink byGlyphs(const LetterGlyphs& glyphs)
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double top = (1024 - (glyphs.ascent + glyphs.descent)) / 2 - 8;
    p.fillPath(glyphs.path.translated((1024 - glyphs.advance) / 2, top + glyphs.ascent), Qt::white);
    p.end();
    return inkOf(image);
}

class LetterGlyphsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureApplication<QGuiApplication>(); }
};

// The letters from the font file land where Qt's text engine put them, in the family's own
// font and in the fallback that has the Han, kana and Hangul characters.
TEST_F(LetterGlyphsTest, SitWhereTheTextEngineDrawsThem)
{
    const struct {
        QString text;
        int pixels;
    } cases[] = {{"V", 460}, {"GH", 360}, {"Æ", 460}, {"招", 460}, {"ひ", 460}, {"한", 460}, {"42", 360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<LetterGlyphs> glyphs = letterGlyphs(c.text, c.pixels);
        ASSERT_TRUE(glyphs);
        const Ink expected = byTextEngine(c.text, c.pixels), got = byGlyphs(*glyphs);
        ASSERT_GT(expected.pixels, 1000);
        EXPECT_LE(std::abs(got.box.left() - expected.box.left()), 1);
        EXPECT_LE(std::abs(got.box.top() - expected.box.top()), 1);
        EXPECT_LE(std::abs(got.box.right() - expected.box.right()), 1);
        EXPECT_LE(std::abs(got.box.bottom() - expected.box.bottom()), 1);
        EXPECT_NEAR(got.pixels, expected.pixels, expected.pixels / 50);
    }
}

// What needs shaping, or is no character at all, is left to the text engine.
TEST_F(LetterGlyphsTest, LeaveClustersToTheTextEngine)
{
    for (const QString& text : {QStringLiteral("e\u0301"), QStringLiteral("🇨🇳"), QStringLiteral("👍🏽"), QString()})
        EXPECT_FALSE(letterGlyphs(text, 460)) << text.toStdString();
}

} // namespace
