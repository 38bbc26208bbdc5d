#include "icons/image.h"
#include "image_fixtures.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace vintari;

namespace {

TEST(ImageFacility, DecodesCommonFormats)
{
    for (const char* format : {"png", "jpg", "bmp", "webp"}) {
        const auto img = decodeImage(test::encode(test::solid(40, 20, Qt::red), format));
        ASSERT_TRUE(img) << format;
        EXPECT_EQ(pixelSize(*img), 40) << format;
        EXPECT_EQ(img->size, QSizeF(40, 20)) << format;
    }
}

TEST(ImageFacility, IcoYieldsItsLargestFrame)
{
    const auto img = decodeImage(test::icoOf({16, 48, 32}));
    ASSERT_TRUE(img);
    EXPECT_EQ(pixelSize(*img), 48);
}

TEST(ImageFacility, SvgStaysAVectorOf1024Pixels)
{
    const auto img = decodeImage(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="red"/></svg>)");
    ASSERT_TRUE(img);
    EXPECT_TRUE(img->isVector());
    EXPECT_EQ(pixelSize(*img), 1024);
    EXPECT_EQ(img->size, QSizeF(20, 10));
}

struct Bad {
    const char* what;
    QByteArray bytes;
};

class BadImageBytes : public ::testing::TestWithParam<Bad> {};

TEST_P(BadImageBytes, GiveNoImage)
{
    EXPECT_FALSE(decodeImage(GetParam().bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadImageBytes,
    ::testing::Values(
        Bad{"empty", {}},
        Bad{"truncated_png", test::pngOf(64, 64, Qt::red).left(60)},
        Bad{"html_error_page", "<!DOCTYPE html><html><body>404 Not Found</body></html>"},
        Bad{"zero_by_zero_png", test::pngClaiming(0, 0)},
        Bad{"decompression_bomb", test::pngClaiming(50000, 50000)},
        Bad{"svg_with_outside_image", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10"><image xlink:href="/etc/hosts.png" width="10" height="10"/></svg>)"},
        Bad{"svg_with_entity", R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>&x;</text></svg>)"},
        Bad{"svg_without_size", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ImageFacility, UnreadableFilesGiveNoImage)
{
    EXPECT_FALSE(readImageFile("/nonexistent/x.png"));
    test::TempHome::reset();
    const QString path = test::TempHome::base() + "/favicon.ico";
    test::writeFile(path, "<html>not an icon</html>");
    EXPECT_FALSE(readImageFile(path));
}

} // namespace
