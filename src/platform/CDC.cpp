#include "platform/CDC.h"

#include <wx/dcclient.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/CDialog.h"
#include "platform/WxText.h"

namespace {

CPen& DefaultPen() {
    static CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    return pen;
}

CBrush& DefaultBrush() {
    static CBrush brush(RGB(255, 255, 255));
    return brush;
}

// Far enough outside any client area to change no pixel inside it, near enough for exact
// integer arithmetic.
constexpr std::int64_t kFar = std::int64_t{1} << 24;

std::int64_t Near(int v) { return std::clamp<std::int64_t>(v, -kFar, kFar); }

// n / d rounded to nearest, halves upward; d > 0.
std::int64_t RoundDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t twice = 2 * n + d;
    const std::int64_t q = twice / (2 * d);
    return (twice % (2 * d) != 0 && twice < 0) ? q - 1 : q;
}

wxWindow* ClientWindow(CWnd* pWnd) {
    if (auto* pDlg = dynamic_cast<CDialog*>(pWnd)) return pDlg->GetClientWindow();
    return pWnd ? pWnd->GetWxWindow() : nullptr;
}

}  // namespace

CPen::CPen(int /*nPenStyle*/, int /*nWidth*/, COLORREF crColor) : m_crColor(crColor) {}

CDC::~CDC() = default;

void CDC::Attach(wxDC* pDC, CSize size) {
    m_pDC = pDC;
    m_size = size;
    m_pPen = &DefaultPen();
    m_pBrush = &DefaultBrush();
}

CPen* CDC::SelectObject(CPen* pPen) {
    CPen* pOld = m_pPen;
    if (pPen) m_pPen = pPen;
    return pOld;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    CBrush* pOld = m_pBrush;
    if (pBrush) m_pBrush = pBrush;
    return pOld;
}

void CDC::Fill(int x, int y, int cx, int cy, COLORREF crColor) {
    if (!m_pDC || cx <= 0 || cy <= 0) return;
    if (!m_bFillSet || crColor != m_crFill) {
        m_pDC->SetPen(*wxTRANSPARENT_PEN);
        // Red in the lowest byte, as the toolkit's own number form has it.
        m_pDC->SetBrush(wxBrush(wxColour(static_cast<unsigned long>(crColor))));
        m_crFill = crColor;
        m_bFillSet = true;
    }
    // Whole pixels at whole coordinates, so nothing is blended.
    m_pDC->DrawRectangle(x, y, cx, cy);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    // Cut to just outside the area, which leaves every pixel inside as it would be.
    const auto cut = [](int v, int nLimit) { return std::clamp(v, -1, nLimit + 1); };
    int l = cut(std::min(x1, x2), m_size.cx);
    int r = cut(std::max(x1, x2), m_size.cx);
    int t = cut(std::min(y1, y2), m_size.cy);
    int b = cut(std::max(y1, y2), m_size.cy);
    if (r <= l || b <= t) return TRUE;
    Fill(l + 1, t + 1, r - l - 2, b - t - 2, m_pBrush->GetColor());
    const COLORREF pen = m_pPen->GetColor();
    Fill(l, t, r - l, 1, pen);
    if (b - t > 1) Fill(l, b - 1, r - l, 1, pen);
    Fill(l, t + 1, 1, b - t - 2, pen);
    if (r - l > 1) Fill(r - 1, t + 1, 1, b - t - 2, pen);
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint old = m_pos;
    m_pos = CPoint{x, y};
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    DrawLine(m_pos.x, m_pos.y, x, y);
    m_pos = CPoint{x, y};
    return TRUE;
}

// One pixel per step along the longer axis, the other coordinate rounded to nearest; the
// end point left out. Only the steps inside the area are visited, so a line from far away
// costs no more than one across it.
void CDC::DrawLine(int x1, int y1, int x2, int y2) {
    const std::int64_t ax = Near(x1), ay = Near(y1);
    const std::int64_t dx = Near(x2) - ax, dy = Near(y2) - ay;
    if (dx == 0 && dy == 0) return;
    const COLORREF pen = m_pPen->GetColor();
    const bool bAlongX = std::llabs(dx) >= std::llabs(dy);
    // Major axis: start, direction, length, area limit; minor: start, delta.
    const std::int64_t major0 = bAlongX ? ax : ay;
    const std::int64_t len = std::llabs(bAlongX ? dx : dy);
    const std::int64_t step = (bAlongX ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minor0 = bAlongX ? ay : ax;
    const std::int64_t dMinor = bAlongX ? dy : dx;
    const std::int64_t majorLimit = bAlongX ? m_size.cx : m_size.cy;
    const std::int64_t minorLimit = bAlongX ? m_size.cy : m_size.cx;

    // Steps k in [0, len) whose major coordinate lies in [0, majorLimit).
    std::int64_t kFirst = 0, kLast = len - 1;
    if (step > 0) {
        kFirst = std::max(kFirst, -major0);
        kLast = std::min(kLast, majorLimit - 1 - major0);
    } else {
        kFirst = std::max(kFirst, major0 - (majorLimit - 1));
        kLast = std::min(kLast, major0);
    }
    // Runs of steps with the same minor coordinate become one rectangle.
    std::int64_t runStart = 0, runMinor = 0;
    bool bRun = false;
    const auto flush = [&](std::int64_t kEnd) {
        if (!bRun || runMinor < 0 || runMinor >= minorLimit) return;
        const std::int64_t a = major0 + step * runStart;
        const std::int64_t z = major0 + step * (kEnd - 1);
        const int lo = static_cast<int>(std::min(a, z));
        const int n = static_cast<int>(std::llabs(z - a) + 1);
        const int m = static_cast<int>(runMinor);
        if (bAlongX)
            Fill(lo, m, n, 1, pen);
        else
            Fill(m, lo, 1, n, pen);
    };
    for (std::int64_t k = kFirst; k <= kLast; ++k) {
        const std::int64_t minor = minor0 + RoundDiv(k * dMinor, len);
        if (bRun && minor == runMinor) continue;
        flush(k);
        runStart = k;
        runMinor = minor;
        bRun = true;
    }
    flush(kLast + 1);
}

CPaintDC::CPaintDC(CWnd* pWnd) {
    wxWindow* pWindow = ClientWindow(pWnd);
    if (!pWindow) return;
    m_pPaintDC = std::make_unique<wxPaintDC>(pWindow);
    const wxSize size = pWindow->GetClientSize();
    Attach(m_pPaintDC.get(), CSize{size.x, size.y});
}

CPaintDC::~CPaintDC() = default;

PaintConnection BindPaintHandler(CDialog& dlg, std::function<void()> onPaint) {
    wxWindow* pClient = dlg.GetClientWindow();
    auto pHandler = std::make_shared<std::function<void()>>(std::move(onPaint));
    if (!pClient) return PaintConnection(pHandler);
    std::weak_ptr<std::function<void()>> weak = pHandler;
    pClient->Bind(wxEVT_PAINT, [weak, pClient](wxPaintEvent&) {
        if (const auto pLive = weak.lock()) {
            (*pLive)();
        } else {
            // The paint must still be taken, or the toolkit asks again.
            wxPaintDC dc(pClient);
        }
    });
    return PaintConnection(pHandler);
}
