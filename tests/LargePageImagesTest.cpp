#include "view/LargePageImages.h"

#include <gtest/gtest.h>

#include "mapdata/MapImageSize.h"

namespace maputil {
namespace {

bool AllOf(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != colour) {
                return false;
            }
        }
    }
    return true;
}

TEST(LargePageImages, TwoMapSizedImagesThatShareNoPixel) {
    auto [first, second] = MapSizedImagesOnOneLargePage();
    for (const QImage* image : {&first, &second}) {
        EXPECT_EQ(image->size(), QSize(MapImageSize.width, MapImageSize.height));
        EXPECT_EQ(image->format(), QImage::Format_RGB32);
    }
    first.fill(0xFF'102030);
    second.fill(0xFF'405060);
    EXPECT_TRUE(AllOf(first, 0xFF'102030));
    EXPECT_TRUE(AllOf(second, 0xFF'405060));
}

// The block is given back with the last image that uses it, whichever that is and whatever
// copies were made: reading pixels given back would crash the test.
TEST(LargePageImages, EachImageAndItsCopiesOutliveTheOther) {
    constexpr QRgb kColours[] = {0xFF'102030, 0xFF'405060};
    for (const int kept : {0, 1}) {
        QImage copy;
        {
            auto images = MapSizedImagesOnOneLargePage();
            images[0].fill(kColours[0]);
            images[1].fill(kColours[1]);
            copy = images[kept];
            images[1 - kept] = QImage();
            EXPECT_TRUE(AllOf(images[kept], kColours[kept])) << kept;
            images[kept].fill(0xFF'708090);  // on pixels of its own: the copy keeps these
        }
        EXPECT_TRUE(AllOf(copy, kColours[kept])) << kept;
    }
}

}  // namespace
}  // namespace maputil
