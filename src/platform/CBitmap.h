#pragma once
// A picture made from plain pixel data: the one way pixels reach the toolkit's images.

#include <wx/image.h>

#include <vector>

#include "platform/WinConstants.h"

class CBitmap {
public:
    CBitmap() = default;
    // nWidth x nHeight pixels, top row first, of red, green, blue bytes, each followed by an
    // alpha byte when bAlpha.
    CBitmap(int nWidth, int nHeight, const std::vector<unsigned char>& pixels, bool bAlpha = false);

    bool IsEmpty() const { return !m_image.IsOk(); }
    int GetWidth() const { return m_image.IsOk() ? m_image.GetWidth() : 0; }
    int GetHeight() const { return m_image.IsOk() ? m_image.GetHeight() : 0; }
    // Paints every pixel of exactly crFrom in crTo.
    void ReplaceColour(COLORREF crFrom, COLORREF crTo);
    const wxImage& GetImage() const { return m_image; }
    void DeleteObject() { m_image.Destroy(); }

private:
    wxImage m_image;
};
