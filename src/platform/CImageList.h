#pragma once
// A list of equally sized pictures cut from a strip, as the toolbar takes them.

#include <memory>
#include <vector>

#include "platform/CBitmap.h"
#include "platform/WinConstants.h"

class wxBitmap;

constexpr UINT ILC_COLOR24 = 0x0018;

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // Cuts the strip into pictures of the list's size; returns the index of the first, or -1.
    int Add(const CBitmap* pBitmap, COLORREF crMask);
    int GetImageCount() const;
    bool IsCreated() const { return m_cx > 0; }
    const wxBitmap& GetWxBitmap(int nImage) const;

private:
    int m_cx = 0;
    int m_cy = 0;
    std::vector<std::unique_ptr<wxBitmap>> m_images;
};
