/*
 * Checks how one colour is chosen to stand for an image. Four of the five tests hand a 24-pixel
 * square straight to dominantColorOfSample; the last starts from a larger image and lets
 * dominantColor do the sampling.
 */
#include "icons/dominant_color.h"
#include "icons/icon_render.h"

#include <gtest/gtest.h>

using namespace vintari;

namespace {

QImage filled(QColor c)
{
    QImage img(24, 24, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

std::optional<Rgb> of(QColor c) { return dominantColorOfSample(filled(c)); }

TEST(DominantColor, SkipsTransparentWhiteAndGrey)
{
    EXPECT_FALSE(of(Qt::transparent));
    EXPECT_FALSE(of(Qt::white));
    EXPECT_FALSE(of(QColor(128, 128, 128)));
    EXPECT_FALSE(of(Qt::black));
}

TEST(DominantColor, ThresholdsOnEightBitSamples)
{
    EXPECT_TRUE(of(QColor(200, 0, 0, 128))) << "alpha 128/255 counts";
    EXPECT_FALSE(of(QColor(200, 0, 0, 127)));
    // Spread is the largest channel minus the smallest: 131 - 100 = 31 counts, 30 does not.
    EXPECT_TRUE(of(QColor(100, 100, 131))) << "spread 31/255 counts";
    EXPECT_FALSE(of(QColor(100, 100, 130)));
}

TEST(DominantColor, LightColoursAreDarkenedToTheLumaCap)
{
    // All three channels shrink by the same factor, about 0.8, which keeps the hue: 0.9 becomes
    // 0.72 and 0.2 becomes 0.16.
    const auto yellow = of(QColor::fromRgbF(1.0f, 0.9f, 0.2f));
    ASSERT_TRUE(yellow);
    EXPECT_NEAR(yellow->r, 0.80, 0.01);
    EXPECT_NEAR(yellow->g, 0.72, 0.01);
    EXPECT_NEAR(yellow->b, 0.16, 0.01);

    // Already dark enough, so it must come back unscaled, hence the tight tolerance.
    const auto blue = of(QColor(51, 102, 204)); // (0.2, 0.4, 0.8)
    ASSERT_TRUE(blue);
    EXPECT_NEAR(blue->r, 0.2, 1e-9);
    EXPECT_NEAR(blue->b, 0.8, 1e-9);
}

TEST(DominantColor, HeaviestBucketWinsAndFullChannelsHaveTheirOwnLevel)
{
    // Sharing one bucket would blend the two reds to about 0.995 and miss the exact 1.0.
    QImage img = filled(QColor(255, 0, 0));          // bucket 100
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 24; ++y)
            img.setPixelColor(x, y, QColor(252, 0, 0)); // 0.988: bucket 75
    const auto c = dominantColorOfSample(img);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->r, 1.0) << "14 columns of pure red outweigh 10 of 0.99 red";
}

TEST(DominantColor, OfAnImageSamplesItAt24Pixels)
{
    QImage big(200, 100, QImage::Format_ARGB32_Premultiplied);
    big.fill(QColor(51, 102, 204));
    const auto c = dominantColor(imageFromBitmap(big));
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->b, 0.8, 0.01);
}

} // namespace
