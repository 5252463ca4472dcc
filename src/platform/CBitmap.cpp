/*
 * Splits packed pixel bytes into the separate colour and alpha buffers that a wxImage owns. Input
 * that doesn't fit leaves the image invalid, which ReplaceColour then ignores.
 */
#include "platform/CBitmap.h"

#include <cstdlib>
#include <cstring>

CBitmap::CBitmap(int nWidth, int nHeight, const std::vector<unsigned char>& pixels, bool bAlpha) {
    const std::size_t nPixels =
        static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight);
    // The sizes are tested first, as a negative one has already turned into a huge unsigned count
    // in nPixels. A 2 x 2 picture needs 12 bytes, or 16 with alpha.
    if (nWidth <= 0 || nHeight <= 0 || pixels.size() != nPixels * (bAlpha ? 4 : 3)) return;
    // The image takes both buffers and frees them with free().
    auto* pRgb = static_cast<unsigned char*>(std::malloc(nPixels * 3));
    unsigned char* pAlpha = bAlpha ? static_cast<unsigned char*>(std::malloc(nPixels)) : nullptr;
    // free() accepts null, so this covers either allocation failing.
    if (!pRgb || (bAlpha && !pAlpha)) {
        std::free(pRgb);
        std::free(pAlpha);
        return;
    }
    if (bAlpha) {
        for (std::size_t i = 0; i < nPixels; ++i) {
            std::memcpy(pRgb + i * 3, &pixels[i * 4], 3);
            pAlpha[i] = pixels[i * 4 + 3];
        }
    } else {
        std::memcpy(pRgb, pixels.data(), nPixels * 3);
    }
    m_image = wxImage(nWidth, nHeight, pRgb, pAlpha, false);
}

void CBitmap::ReplaceColour(COLORREF crFrom, COLORREF crTo) {
    if (!m_image.IsOk()) return;
    const auto byte = [](unsigned v) { return static_cast<unsigned char>(v); };
    m_image.Replace(byte(GetRValue(crFrom)), byte(GetGValue(crFrom)), byte(GetBValue(crFrom)),
                    byte(GetRValue(crTo)), byte(GetGValue(crTo)), byte(GetBValue(crTo)));
}
