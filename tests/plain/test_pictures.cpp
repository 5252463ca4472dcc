// The toolbar strip and the application icon: sizes, the face grey, and the icon's alpha.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "res/AppIcon.h"
#include "res/ToolbarBitmap.h"

namespace {

// 7 pictures of 16 pixels side by side make rows of 112 pixels.
constexpr int kStripWidth = kToolbarImageWidth * kToolbarImageCount;
// The background of the strip, in all three channels. The tests count every other colour as
// drawing.
constexpr unsigned char kGrey = 192;

// The ordering has no meaning as a colour; std::set needs it to tell distinct inks apart.
struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

// Rows run from y = 0 without padding, three bytes a pixel: (34, 6) starts at byte (6 * 112 + 34)
// * 3 = 2118. The position is not checked, so callers first assert the size of the strip.
Rgb PixelAt(const std::vector<unsigned char>& strip, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kStripWidth + x) * 3;
    return {strip[i], strip[i + 1], strip[i + 2]};
}

bool IsGrey(Rgb p) { return p == Rgb{kGrey, kGrey, kGrey}; }

// Pixel of picture `image` at its own (x, y).
Rgb ImagePixel(const std::vector<unsigned char>& strip, int image, int x, int y) {
    // Pixel 2 of picture 2 is column 2 * 16 + 2 = 34 of the strip.
    return PixelAt(strip, image * kToolbarImageWidth + x, y);
}

TEST(ToolbarBitmap, StripIsSevenPicturesOf16By15In24Bit) {
    EXPECT_EQ(kToolbarImageWidth, 16);
    EXPECT_EQ(kToolbarImageHeight, 15);
    EXPECT_EQ(kToolbarImageCount, 7);
    const std::vector<unsigned char>& strip = LoadToolbarBitmap();
    ASSERT_EQ(strip.size(), 112U * 15U * 3U);
    // Windows bitmaps start each row on a multiple of 4 bytes. A row here takes 336, so the packed
    // pixels already fit; another picture width or count could break that.
    EXPECT_EQ(kStripWidth * 3 % 4, 0) << "rows need no padding";
}

TEST(ToolbarBitmap, EveryPictureHasGreyCornersAndADrawing) {
    const std::vector<unsigned char>& strip = LoadToolbarBitmap();
    ASSERT_EQ(strip.size(), static_cast<std::size_t>(kStripWidth) * kToolbarImageHeight * 3);
    constexpr int kRight = kToolbarImageWidth - 1;
    constexpr int kBottom = kToolbarImageHeight - 1;
    for (int image = 0; image < kToolbarImageCount; ++image) {
        SCOPED_TRACE(image);
        // The corners show the button face, so the face replacement matters for each.
        EXPECT_TRUE(IsGrey(ImagePixel(strip, image, 0, 0)));
        EXPECT_TRUE(IsGrey(ImagePixel(strip, image, kRight, 0)));
        EXPECT_TRUE(IsGrey(ImagePixel(strip, image, 0, kBottom)));
        EXPECT_TRUE(IsGrey(ImagePixel(strip, image, kRight, kBottom)));

        // Collects each colour other than the background once, while drawn counts every pixel that
        // has one.
        std::set<Rgb> inks;
        int drawn = 0;
        for (int y = 0; y < kToolbarImageHeight; ++y) {
            for (int x = 0; x < kToolbarImageWidth; ++x) {
                const Rgb p = ImagePixel(strip, image, x, y);
                if (!IsGrey(p)) {
                    ++drawn;
                    inks.insert(p);
                }
            }
        }
        EXPECT_GE(drawn, 30) << "a picture, not a speck";
        EXPECT_GE(inks.size(), 2U) << "an outline and a fill at least";
    }
}

// Compares each pair once. More than 20 of the 240 pixels must differ, so a picture copied with
// only a small touch-up fails.
TEST(ToolbarBitmap, PicturesDifferFromEachOther) {
    const std::vector<unsigned char>& strip = LoadToolbarBitmap();
    ASSERT_EQ(strip.size(), static_cast<std::size_t>(kStripWidth) * kToolbarImageHeight * 3);
    for (int a = 0; a < kToolbarImageCount; ++a) {
        for (int b = a + 1; b < kToolbarImageCount; ++b) {
            int differing = 0;
            for (int y = 0; y < kToolbarImageHeight; ++y) {
                for (int x = 0; x < kToolbarImageWidth; ++x) {
                    if (!(ImagePixel(strip, a, x, y) == ImagePixel(strip, b, x, y))) ++differing;
                }
            }
            EXPECT_GT(differing, 20) << "pictures " << a << " and " << b;
        }
    }
}

// The chosen colours have unequal red and blue, so swapped channels would show: the first would
// read 168, 72, 32.
TEST(ToolbarBitmap, InksAreInRedGreenBlueOrder) {
    const std::vector<unsigned char>& strip = LoadToolbarBitmap();
    ASSERT_EQ(strip.size(), static_cast<std::size_t>(kStripWidth) * kToolbarImageHeight * 3);
    // The Save picture's body is blue: its blue byte is the last of the three.
    EXPECT_EQ(ImagePixel(strip, 2, 2, 6), (Rgb{32, 72, 168}));
    // The Test picture's hand is red.
    EXPECT_EQ(ImagePixel(strip, 5, 10, 6), (Rgb{208, 32, 32}));
}

// ---- Application icon ----

unsigned char Alpha(const std::vector<unsigned char>& rgba, int size, int x, int y) {
    // Icon pixels take four bytes, with alpha as the last; the strip above has three and no alpha.
    return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
}

// The parameter is the side length of a square icon in pixels.
class AppIconSize : public ::testing::TestWithParam<int> {};

// The limits grow with the area, so one test serves each size. At size 64, for instance, more than
// 2048 of the 4096 pixels must be opaque, more than 256 near white and more than 1024 clearly
// blue.
TEST_P(AppIconSize, IsAnOpaqueShapeWithSmoothEdgesAndClearCorners) {
    const int size = GetParam();
    const std::vector<unsigned char> rgba = DrawAppIconRgba(size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);

    EXPECT_EQ(Alpha(rgba, size, 0, 0), 0);
    EXPECT_EQ(Alpha(rgba, size, size - 1, 0), 0);
    EXPECT_EQ(Alpha(rgba, size, 0, size - 1), 0);
    EXPECT_EQ(Alpha(rgba, size, size - 1, size - 1), 0);
    EXPECT_EQ(Alpha(rgba, size, size / 2, size / 2), 255);

    int opaque = 0;
    int partial = 0;
    int letter = 0;
    int ground = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            // Colour is judged only where alpha is full, so the smoothed edge pixels count as
            // partial and never as letter or ground.
            if (p[3] == 255) {
                ++opaque;
                if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++letter;
                // Blue must exceed red by more than 80. The sum is an int, so it cannot wrap round
                // at 255.
                if (p[2] > p[0] + 80) ++ground;
            } else if (p[3] > 0) {
                ++partial;
            }
        }
    }
    EXPECT_GT(opaque, size * size / 2);
    EXPECT_GT(partial, 0) << "rounded corners are smoothed";
    EXPECT_GT(letter, size * size / 16) << "the white letter shows";
    EXPECT_GT(ground, size * size / 4) << "on a coloured ground";
}

// Column x is held against size - 1 - x, and x stops at the middle so that each pair is compared
// once. A difference of up to 4 in a channel is allowed, alpha included.
TEST_P(AppIconSize, IsMirrorSymmetric) {
    const int size = GetParam();
    const std::vector<unsigned char> rgba = DrawAppIconRgba(size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size / 2; ++x) {
            for (int c = 0; c < 4; ++c) {
                const int left = rgba[(static_cast<std::size_t>(y) * size + x) * 4 + c];
                const int right = rgba[(static_cast<std::size_t>(y) * size + size - 1 - x) * 4 + c];
                EXPECT_LE(std::abs(left - right), 4) << x << "," << y << " channel " << c;
            }
        }
    }
}

// Runs both tests above once for each entry of kAppIconSizes, so a size added there is tested
// without a change here.
INSTANTIATE_TEST_SUITE_P(Sizes, AppIconSize, ::testing::ValuesIn(kAppIconSizes));

// An empty vector is the answer to a size that is not offered, zero and negative ones included, so
// callers can test for it before reading pixels.
TEST(AppIcon, OtherSizesAreNotDrawn) {
    for (int size : {0, -16, 1, 15, 24, 80, 512}) {
        EXPECT_TRUE(LoadAppIconRgba(size).empty()) << size;
        EXPECT_TRUE(DrawAppIconRgba(size).empty()) << size;
    }
    // These sizes are refused by LoadAppIconRgba alone; nothing is asked of DrawAppIconRgba for
    // them here.
    for (int size : {64, 128, 256}) EXPECT_TRUE(LoadAppIconRgba(size).empty()) << size;
}

// Compared byte for byte, so a change to the drawing must reach the stored pixels as well.
TEST(AppIcon, PixelsFromTheBuildAreTheDrawingsOwn) {
    for (int size : kWindowIconSizes)
        EXPECT_EQ(LoadAppIconRgba(size), DrawAppIconRgba(size)) << size;
}

}  // namespace
