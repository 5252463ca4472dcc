// The string resources and the icon.

#include "res/AppIcon.h"
#include "res/Resources.h"
#include "text/CodePage.h"

CString LoadStringResource(int nID) {
    switch (nID) {
        case IDS_ABOUTBOX:
            return CodePage::FromUtf8("MERIX のﾊﾞｰｼﾞｮﾝ情報(&A)...");
        default:
            return CString();
    }
}

HICON LoadAppIcon() {
    // The lambda runs once, on the first call, and pairs sizes 16, 32 and 48 with their pixels;
    // the returned address stays the same until exit.
    static const IconResource icon = [] {
        IconResource r;
        for (int size : kWindowIconSizes) r.pictures.push_back({size, LoadAppIconRgba(size)});
        return r;
    }();
    return &icon;
}
