// Draws the icon at each of its sizes and writes the pixels as C++ arrays, for the build.

#include <cstdio>
#include <vector>

#include "res/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bake_app_icon OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by bake_app_icon at build time.\n");
    for (int size : kWindowIconSizes) {
        const std::vector<unsigned char> rgba = DrawAppIconRgba(size);
        std::fprintf(out, "constexpr unsigned char kAppIcon%d[] = {", size);
        for (std::size_t i = 0; i < rgba.size(); ++i)
            std::fprintf(out, "%s%u,", i % 16 == 0 ? "\n    " : "", rgba[i]);
        std::fprintf(out, "\n};\n");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
