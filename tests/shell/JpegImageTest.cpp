#include "platform/ui/JpegImage.h"

#include <QColor>

#include <gtest/gtest.h>

using zx::ui::JpegImage;

struct PictureCase
{
    const char* path;
    int width;
    int height;
};

class ProductPicture : public ::testing::TestWithParam<PictureCase>
{
};

// The pictures are compiled in as resources and decoded by libjpeg.
TEST_P(ProductPicture, DecodesToItsSizeAndColours)
{
    const PictureCase& c = GetParam();
    const QImage image = JpegImage::load(QString::fromUtf8(c.path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    // The emblem's red shield stands in the middle of the product picture, white around it.
    if (c.width == 160) {
        EXPECT_GT(image.pixelColor(80, 150).red(), 120);
        EXPECT_LT(image.pixelColor(80, 150).green(), 60);
        EXPECT_GT(image.pixelColor(2, 2).lightness(), 240);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ProductPicture,
    ::testing::Values(
        PictureCase {":/pictures/product.jpg", 160, 180}, PictureCase {":/pictures/about.jpg", 360, 120}));

TEST(JpegImage, AnythingButAJpegGivesANullImage)
{
    EXPECT_TRUE(JpegImage::decode(QByteArray()).isNull());
    EXPECT_TRUE(JpegImage::decode(QByteArray("GIF89a not a jpeg at all")).isNull());
    EXPECT_TRUE(JpegImage::decode(QByteArray("\xFF\xD8\xFF\xE0 broken", 11)).isNull());
    EXPECT_TRUE(JpegImage::load(QStringLiteral(":/pictures/missing.jpg")).isNull());
}
