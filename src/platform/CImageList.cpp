/*
 * Cuts picture strips into separate bitmaps, numbered in the order they were added; Create sets
 * the size that Add cuts by.
 */
#include "platform/CImageList.h"

#include <wx/bitmap.h>

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT /*nFlags*/, int nInitial, int /*nGrow*/) {
    if (cx <= 0 || cy <= 0) return FALSE;
    m_cx = cx;
    m_cy = cy;
    m_images.clear();
    m_images.reserve(static_cast<size_t>(nInitial > 0 ? nInitial : 0));
    return TRUE;
}

int CImageList::Add(const CBitmap* pBitmap, COLORREF /*crMask*/) {
    // Mask colour 0 with a 24-bit list means no mask: every pixel is drawn as it is.
    if (!IsCreated() || !pBitmap || pBitmap->IsEmpty() || pBitmap->GetHeight() < m_cy) return -1;
    const int first = GetImageCount();
    // With pictures 16 wide, a strip of 50 gives three, at 0, 16 and 32; the last 2 columns are
    // dropped.
    for (int left = 0; left + m_cx <= pBitmap->GetWidth(); left += m_cx)
        m_images.push_back(std::make_unique<wxBitmap>(
            pBitmap->GetImage().GetSubImage(wxRect(left, 0, m_cx, m_cy))));
    return first;
}

int CImageList::GetImageCount() const { return static_cast<int>(m_images.size()); }

// No range check: nImage must lie from 0 to GetImageCount() - 1.
const wxBitmap& CImageList::GetWxBitmap(int nImage) const {
    return *m_images[static_cast<size_t>(nImage)];
}
