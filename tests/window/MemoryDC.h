#pragma once
// A drawing context on a white picture of its own, whose pixels a test can read.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "platform/CDC.h"

class MemoryDC : public CDC {
public:
    MemoryDC(int cx, int cy) : m_size{cx, cy} {
        m_bitmap.Create(std::max(cx, 1), std::max(cy, 1), 24);
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        Attach(&m_dc, m_size);
    }
    ~MemoryDC() override { m_dc.SelectObject(wxNullBitmap); }

    CSize GetSize() const { return m_size; }

    // The colour drawn at (x, y), or 0xFFFFFFFF outside the picture.
    COLORREF GetPixel(int x, int y) {
        m_dc.SelectObject(wxNullBitmap);
        const wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return 0xFFFFFFFF;
        return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

private:
    CSize m_size;
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};
