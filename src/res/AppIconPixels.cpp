// The icon's pixels as drawn at build time (see AppIconBaker.cpp).

#include "AppIconPixels.inc"

#include <iterator>

#include "res/AppIcon.h"

std::vector<unsigned char> LoadAppIconRgba(int size) {
    switch (size) {
        case 16:
            return {std::begin(kAppIcon16), std::end(kAppIcon16)};
        case 32:
            return {std::begin(kAppIcon32), std::end(kAppIcon32)};
        case 48:
            return {std::begin(kAppIcon48), std::end(kAppIcon48)};
        default:
            return {};
    }
}
