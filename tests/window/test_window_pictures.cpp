// The pictures of the real main window: the toolbar's buttons are the strip's pixels, cut into
// buttons, with the strip's grey in the button face's colour and nothing else changed; the
// window's icons are the icon's pixels.

#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <cstddef>

#include "WindowTest.h"
#include "platform/CommandIds.h"
#include "res/AppIcon.h"
#include "res/Resources.h"
#include "res/ToolbarBitmap.h"

namespace {

using WindowPictures = WindowTest;

TEST_F(WindowPictures, ToolbarButtonsAreTheStripWithTheGreyInTheFaceColour) {
    // The cast gives null if the window behind the toolbar is not a wxToolBar, and the test then
    // stops before using it.
    auto* pBar = dynamic_cast<wxToolBar*>(theDlg.ToolBar().GetWxWindow());
    ASSERT_NE(pBar, nullptr);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const unsigned char faceRgb[] = {static_cast<unsigned char>(GetRValue(face)),
                                     static_cast<unsigned char>(GetGValue(face)),
                                     static_cast<unsigned char>(GetBValue(face))};
    const std::vector<unsigned char>& strip = LoadToolbarBitmap();
    const int buttons[] = {ID_FILE_NEW_BANK, ID_FILE_OPEN, ID_MODE_ANSWER, ID_VIEW_COMMENT};
    // Goes by position with buttons, and the numbers count pictures in the strip, not tools on the
    // bar: ID_VIEW_COMMENT, fourth here, is checked against picture 6.
    const int pictures[] = {0, 1, 3, 6};
    for (std::size_t n = 0; n < std::size(buttons); ++n) {
        SCOPED_TRACE(buttons[n]);
        const wxToolBarToolBase* pTool = pBar->FindById(CommandIds::ToWx(buttons[n]));
        ASSERT_NE(pTool, nullptr);
        const wxImage image = pTool->GetNormalBitmap().ConvertToImage();
        // The size comes before the pixels, since the loops below read the image at every place up
        // to these limits.
        ASSERT_EQ(image.GetWidth(), kToolbarImageWidth);
        ASSERT_EQ(image.GetHeight(), kToolbarImageHeight);
        int nFace = 0;
        for (int y = 0; y < kToolbarImageHeight; ++y) {
            for (int x = 0; x < kToolbarImageWidth; ++x) {
                // Offset of the pixel's red byte; green and blue follow it. The strip is stored
                // row by row across all its pictures, so one row down is kToolbarImageWidth *
                // kToolbarImageCount pixels further on, not one picture's width.
                const std::size_t i =
                    (static_cast<std::size_t>(y) * kToolbarImageWidth * kToolbarImageCount +
                     static_cast<std::size_t>(pictures[n] * kToolbarImageWidth + x)) *
                    3;
                // All three channels must match; a pixel that shares only one or two of them with
                // the grey is expected unchanged.
                const bool bGrey = strip[i] == kToolbarFaceGrey &&
                                   strip[i + 1] == kToolbarFaceGrey &&
                                   strip[i + 2] == kToolbarFaceGrey;
                const unsigned char* want = bGrey ? faceRgb : &strip[i];
                nFace += bGrey;
                ASSERT_EQ(image.GetRed(x, y), want[0]) << x << "," << y;
                ASSERT_EQ(image.GetGreen(x, y), want[1]) << x << "," << y;
                ASSERT_EQ(image.GetBlue(x, y), want[2]) << x << "," << y;
            }
        }
        EXPECT_GT(nFace, 0);
    }
}

TEST_F(WindowPictures, WindowIconsAreTheIconsPixels) {
    auto* pTop = dynamic_cast<wxTopLevelWindow*>(theDlg.GetWxWindow());
    ASSERT_NE(pTop, nullptr);
    const wxIconBundle& icons = pTop->GetIcons();
    // Together with the lookup of each size below, the equal count shows that the bundle holds no
    // icon of a further size.
    ASSERT_EQ(icons.GetIconCount(), std::size(kWindowIconSizes));
    for (int size : kWindowIconSizes) {
        SCOPED_TRACE(size);
        // An exact lookup gives an invalid icon when the size is missing, where a looser one could
        // hand back a neighbouring size; IsOk then reports it.
        const wxIcon icon = icons.GetIconOfExactSize(size);
        ASSERT_TRUE(icon.IsOk());
        const wxImage image = icon.ConvertToImage();
        // GetAlpha may only be called on an image that has an alpha channel.
        ASSERT_TRUE(image.HasAlpha());
        const std::vector<unsigned char> rgba = LoadAppIconRgba(size);
        // wxImage keeps alpha apart from the colours, so the pixels are put together again as four
        // bytes each, row by row, to match the layout of rgba. An icon of size 16 would give 16 *
        // 16 * 4 = 1024 bytes.
        std::vector<unsigned char> shown;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                shown.insert(shown.end(), {image.GetRed(x, y), image.GetGreen(x, y),
                                           image.GetBlue(x, y), image.GetAlpha(x, y)});
            }
        }
        // Comparing the vectors checks their length too, and a mismatch lets the remaining sizes
        // still be tried.
        EXPECT_EQ(shown, rgba);
    }
}

}  // namespace
