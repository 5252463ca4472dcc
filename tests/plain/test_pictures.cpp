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

constexpr int kStripWidth = kToolbarImageWidth * kToolbarImageCount;
constexpr unsigned char kGrey = 192;

struct Bgr {
    unsigned char b, g, r;
    bool operator==(const Bgr& o) const { return b == o.b && g == o.g && r == o.r; }
    bool operator<(const Bgr& o) const { return std::tie(b, g, r) < std::tie(o.b, o.g, o.r); }
};

Bgr PixelAt(const std::vector<unsigned char>& strip, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kStripWidth + x) * 3;
    return {strip[i], strip[i + 1], strip[i + 2]};
}

bool IsGrey(Bgr p) { return p == Bgr{kGrey, kGrey, kGrey}; }

// Pixel of picture `image` at its own (x, y).
Bgr ImagePixel(const std::vector<unsigned char>& strip, int image, int x, int y) {
    return PixelAt(strip, image * kToolbarImageWidth + x, y);
}

TEST(ToolbarBitmap, StripIsSevenPicturesOf16By15In24Bit) {
    EXPECT_EQ(kToolbarImageWidth, 16);
    EXPECT_EQ(kToolbarImageHeight, 15);
    EXPECT_EQ(kToolbarImageCount, 7);
    const std::vector<unsigned char> strip = LoadToolbarBitmap();
    ASSERT_EQ(strip.size(), 112U * 15U * 3U);
    EXPECT_EQ(kStripWidth * 3 % 4, 0) << "rows need no padding";
}

TEST(ToolbarBitmap, EveryPictureHasGreyCornersAndADrawing) {
    const std::vector<unsigned char> strip = LoadToolbarBitmap();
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

        std::set<Bgr> inks;
        int drawn = 0;
        for (int y = 0; y < kToolbarImageHeight; ++y) {
            for (int x = 0; x < kToolbarImageWidth; ++x) {
                const Bgr p = ImagePixel(strip, image, x, y);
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

TEST(ToolbarBitmap, PicturesDifferFromEachOther) {
    const std::vector<unsigned char> strip = LoadToolbarBitmap();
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

TEST(ToolbarBitmap, CallersGetTheirOwnCopy) {
    // The window fills three image lists, replacing the grey in each copy it loads.
    std::vector<unsigned char> first = LoadToolbarBitmap();
    const std::vector<unsigned char> untouched = first;
    ReplaceColour(first, kGrey, kGrey, kGrey, 1, 2, 3);
    ASSERT_NE(first, untouched);
    EXPECT_EQ(LoadToolbarBitmap(), untouched);
}

TEST(ReplaceColour, ChangesExactlyTheGreyPixelsOfTheStrip) {
    const std::vector<unsigned char> original = LoadToolbarBitmap();
    std::vector<unsigned char> face = original;
    // A face colour whose channels differ, so a swapped byte order shows.
    ReplaceColour(face, kGrey, kGrey, kGrey, 236, 233, 216);
    ASSERT_EQ(face.size(), original.size());
    int replaced = 0;
    for (int y = 0; y < kToolbarImageHeight; ++y) {
        for (int x = 0; x < kStripWidth; ++x) {
            const Bgr before = PixelAt(original, x, y);
            const Bgr after = PixelAt(face, x, y);
            if (IsGrey(before)) {
                EXPECT_EQ(after, (Bgr{216, 233, 236})) << x << "," << y;
                ++replaced;
            } else {
                EXPECT_EQ(after, before) << x << "," << y;
            }
        }
    }
    EXPECT_GT(replaced, 0);
}

TEST(ReplaceColour, MatchesWholePixelsInBlueGreenRedOrder) {
    struct Case {
        std::vector<unsigned char> in;  // b, g, r triples
        std::vector<unsigned char> out;
    };
    // Replace red 10, green 20, blue 30 by red 1, green 2, blue 3.
    const Case cases[] = {
        {{30, 20, 10}, {3, 2, 1}},                       // the colour itself
        {{10, 20, 30}, {10, 20, 30}},                    // same bytes, channels swapped
        {{30, 20, 11}, {30, 20, 11}},                    // one channel off by one
        {{30, 21, 10}, {30, 21, 10}},                    //
        {{31, 20, 10}, {31, 20, 10}},                    //
        {{0, 30, 20, 10, 0, 0}, {0, 30, 20, 10, 0, 0}},  // straddles two pixels
        {{30, 20, 10, 30, 20, 10}, {3, 2, 1, 3, 2, 1}},  // every match
        {{30, 20, 10, 30, 20}, {3, 2, 1, 30, 20}},       // trailing bytes left alone
        {{}, {}},                                        //
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bgr = c.in;
        ReplaceColour(bgr, 10, 20, 30, 1, 2, 3);
        EXPECT_EQ(bgr, c.out) << ::testing::PrintToString(c.in);
    }
}

// ---- Application icon ----

unsigned char Alpha(const std::vector<unsigned char>& rgba, int size, int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
}

class AppIconSize : public ::testing::TestWithParam<int> {};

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
            if (p[3] == 255) {
                ++opaque;
                if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++letter;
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

INSTANTIATE_TEST_SUITE_P(Sizes, AppIconSize, ::testing::ValuesIn(kAppIconSizes));

TEST(AppIcon, OtherSizesAreNotDrawn) {
    for (int size : {0, -16, 1, 15, 24, 80, 512}) {
        EXPECT_TRUE(LoadAppIconRgba(size).empty()) << size;
        EXPECT_TRUE(DrawAppIconRgba(size).empty()) << size;
    }
    for (int size : {64, 128, 256}) EXPECT_TRUE(LoadAppIconRgba(size).empty()) << size;
}

TEST(AppIcon, PixelsFromTheBuildAreTheDrawingsOwn) {
    for (int size : kWindowIconSizes) EXPECT_EQ(LoadAppIconRgba(size), DrawAppIconRgba(size)) << size;
}

}  // namespace
