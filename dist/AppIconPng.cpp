// Build tool: writes our own icon as PNG files, one per size, for the desktop's icon theme.
// Usage: merix_icon_png <folder>; writes <folder>/<size>.png for every size the icon is drawn at.

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

#include "res/AppIcon.h"

namespace {

bool WritePng(int size, const std::string& path) {
    const std::vector<unsigned char> rgba = DrawAppIconRgba(size);
    wxImage image(size, size);
    image.InitAlpha();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            image.SetRGB(x, y, p[0], p[1], p[2]);
            image.SetAlpha(x, y, p[3]);
        }
    }
    return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Image handlers only; no window system is needed.
    wxInitializer initializer;
    if (!initializer.IsOk()) return 1;
    wxImage::AddHandler(new wxPNGHandler);
    for (int size : kAppIconSizes) {
        const std::string path = std::string(argv[1]) + "/" + std::to_string(size) + ".png";
        if (!WritePng(size, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
