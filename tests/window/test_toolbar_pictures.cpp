// The toolbar's button pictures on the real main window: the strip's pixels, cut into buttons,
// with the strip's grey in the button face's colour and nothing else changed.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/toolbar.h>

#include <cstddef>

#include "WindowTest.h"
#include "platform/CommandIds.h"
#include "res/Resources.h"
#include "res/ToolbarBitmap.h"

namespace {

using ToolbarPictures = WindowTest;

TEST_F(ToolbarPictures, AreTheStripsWithTheGreyInTheFaceColour) {
    auto* pBar = dynamic_cast<wxToolBar*>(theDlg.m_wndToolBar.GetWxWindow());
    ASSERT_NE(pBar, nullptr);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // GetSysColor packs the three channels into one COLORREF, while wxImage hands them out one at
    // a time, so the face colour is split into bytes in the strip's own red, green, blue order.
    const unsigned char faceRgb[] = {static_cast<unsigned char>(GetRValue(face)),
                                     static_cast<unsigned char>(GetGValue(face)),
                                     static_cast<unsigned char>(GetBValue(face))};
    const std::vector<unsigned char>& strip = LoadToolbarBitmap();
    const int buttons[] = {ID_FILE_NEW_BANK, ID_FILE_OPEN, ID_MODE_ANSWER, ID_VIEW_COMMENT};
    // Matched with buttons by position: pictures[n] is the place in the strip of the picture that
    // buttons[n] must show, so the third button, ID_MODE_ANSWER, takes picture 3. An entry added
    // to one array needs its partner in the other.
    const int pictures[] = {0, 1, 3, 6};
    for (std::size_t n = 0; n < std::size(buttons); ++n) {
        SCOPED_TRACE(buttons[n]);
        const wxToolBarToolBase* pTool = pBar->FindById(CommandIds::ToWx(buttons[n]));
        ASSERT_NE(pTool, nullptr);
        const wxImage image = pTool->GetNormalBitmap().ConvertToImage();
        ASSERT_EQ(image.GetWidth(), kToolbarImageWidth);
        ASSERT_EQ(image.GetHeight(), kToolbarImageHeight);
        int nFace = 0;
        for (int y = 0; y < kToolbarImageHeight; ++y) {
            for (int x = 0; x < kToolbarImageWidth; ++x) {
                // A row of the strip runs through all kToolbarImageCount pictures, so y steps over
                // whole strip rows and the picture's number over picture widths; the 3 is the
                // bytes per pixel. For picture 1 at x = 2, y = 0 this gives (kToolbarImageWidth +
                // 2) * 3.
                const std::size_t i =
                    (static_cast<std::size_t>(y) * kToolbarImageWidth * kToolbarImageCount +
                     static_cast<std::size_t>(pictures[n] * kToolbarImageWidth + x)) *
                    3;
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
        // Without a grey pixel in the picture, the loops would pass and the change of colour would
        // go untested.
        EXPECT_GT(nFace, 0);
    }
}

}  // namespace
