#pragma once
// Drawing on a window's client area with the platform's pens, brushes, rectangles and lines,
// pixel for pixel as the platform draws them. Lines are rasterised here: the toolkit's
// cairo, antialiasing off, puts the ends and the steps of slanted lines on other pixels.

#include <functional>
#include <memory>

#include "platform/WinConstants.h"
#include "text/CString.h"

class wxDC;
class wxPaintDC;
class CWnd;
class CDialog;

constexpr int PS_SOLID = 0;

// A solid pen; lines and outlines are 1 pixel wide whatever the width asked for.
class CPen {
public:
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    COLORREF GetColor() const { return m_crColor; }

private:
    COLORREF m_crColor;
};

// A solid brush.
class CBrush {
public:
    explicit CBrush(COLORREF crColor) : m_crColor(crColor) {}
    COLORREF GetColor() const { return m_crColor; }

private:
    COLORREF m_crColor;
};

// A device context: current pen (black at first), brush (white at first) and pen position.
class CDC {
public:
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Each returns the pen or brush selected before, to be put back.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);

    // Outlined with the pen, filled with the brush; the right column and the bottom row
    // are not drawn.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    // Returns the previous position.
    CPoint MoveTo(int x, int y);
    // From the current position up to, not including, the point, which becomes current.
    BOOL LineTo(int x, int y);

protected:
    CDC() = default;
    void Attach(wxDC* pDC, CSize size);

private:
    void Fill(int x, int y, int cx, int cy, COLORREF crColor);
    void DrawLine(int x1, int y1, int x2, int y2);

    wxDC* m_pDC = nullptr;
    CSize m_size;
    CPen* m_pPen = nullptr;
    CBrush* m_pBrush = nullptr;
    CPoint m_pos;
    COLORREF m_crFill = 0;
    bool m_bFillSet = false;
};

// The context of a paint handler: construct it only while a paint is being delivered.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

private:
    std::unique_ptr<wxPaintDC> m_pPaintDC;
};

// Keeps a dialog's paint events going to a handler; when it is destroyed or reset, they stop.
class PaintConnection {
public:
    PaintConnection() = default;
    explicit PaintConnection(std::shared_ptr<std::function<void()>> pHandler)
        : m_pHandler(std::move(pHandler)) {}

private:
    std::shared_ptr<std::function<void()>> m_pHandler;
};

// Delivers the paint events of the dialog's client area to onPaint, which draws through a
// CPaintDC. Call it after the dialog's window has been created.
PaintConnection BindPaintHandler(CDialog& dlg, std::function<void()> onPaint);
