#pragma once
// The main window's toolbar: buttons from a template, pictures from image lists.

#include "platform/CImageList.h"
#include "platform/CWnd.h"

constexpr UINT TBSTYLE_FLAT = 0x0800;
constexpr UINT CBRS_ALIGN_TOP = 0x1000;
constexpr UINT CBRS_BORDER_BOTTOM = 0x0800;
constexpr int AFX_IDW_TOOLBAR = 0xE800;

class CToolBar : public CWnd {
public:
    // Creates the bar along the top of the parent dialog's client area.
    BOOL CreateEx(CWnd* pParentWnd, UINT nCtrlStyle, UINT nStyle, CRect rcBorders = CRect{},
                  UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(const ToolbarTemplate& tmpl);

    void SetImageList(const CImageList* pImageList);
    void SetDisabledImageList(const CImageList* pImageList);
    void SetHotImageList(const CImageList* pImageList);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);

private:
    void Rebuild();
    void ShowPictures();
    // Picture nImage of the list, or a blank one of the button's size.
    wxBitmap Picture(const CImageList* pList, int nImage) const;

    const ToolbarTemplate* m_pTemplate = nullptr;
    const CImageList* m_pNormal = nullptr;
    const CImageList* m_pDisabled = nullptr;
    const CImageList* m_pHot = nullptr;  // kept; this toolkit draws no separate hot pictures
};
