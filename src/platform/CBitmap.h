#pragma once
// A device-independent picture: 24-bit pixels in blue, green, red order, rows top to bottom.

#include <vector>

class CBitmap {
public:
    CBitmap() = default;
    CBitmap(int nWidth, int nHeight, std::vector<unsigned char> bgr)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_bgr(std::move(bgr)) {}

    bool IsEmpty() const { return m_bgr.empty(); }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    std::vector<unsigned char>& Pixels() { return m_bgr; }
    const std::vector<unsigned char>& Pixels() const { return m_bgr; }
    void DeleteObject() { m_bgr.clear(); }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<unsigned char> m_bgr;
};
