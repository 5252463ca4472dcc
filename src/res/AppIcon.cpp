#include "res/AppIcon.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// The drawing lives on a 16 x 16 grid whatever the size, so at every multiple of 16 the letter's
// stems fall on whole pixels and only the slanted strokes and the corners are smoothed.
constexpr double kGrid = 16.0;
constexpr double kBoxMin = 1.0, kBoxMax = 15.0, kCornerRadius = 3.5;
constexpr int kSamples = 8;  // per pixel, in each direction

struct Point {
    double x, y;
};

struct Rgb {
    double r, g, b;
};

constexpr Rgb kTop{56, 128, 232}, kBottom{24, 72, 184}, kRim{16, 48, 128}, kLetter{255, 255, 255};

// Convex, listed clockwise on screen (y grows downwards).
constexpr Point kLeftStem[] = {{4, 4}, {6, 4}, {6, 12}, {4, 12}};
constexpr Point kRightStem[] = {{10, 4}, {12, 4}, {12, 12}, {10, 12}};
constexpr Point kLeftSlant[] = {{4, 4}, {6, 4}, {8, 7.25}, {8, 9.75}};
constexpr Point kRightSlant[] = {{10, 4}, {12, 4}, {8, 9.75}, {8, 7.25}};

template <std::size_t N>
bool InConvex(const Point (&poly)[N], Point p) {
    for (std::size_t i = 0; i < N; ++i) {
        const Point a = poly[i];
        const Point b = poly[(i + 1) % N];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
}

// Distance by which p lies inside the rounded box (negative outside).
double BoxDepth(Point p) {
    const double inner = kCornerRadius;
    const double cx = std::fmin(std::fmax(p.x, kBoxMin + inner), kBoxMax - inner);
    const double cy = std::fmin(std::fmax(p.y, kBoxMin + inner), kBoxMax - inner);
    return inner - std::hypot(p.x - cx, p.y - cy);
}

bool InLetter(Point p) {
    return InConvex(kLeftStem, p) || InConvex(kRightStem, p) || InConvex(kLeftSlant, p) ||
           InConvex(kRightSlant, p);
}

// The ground darkens downwards and has a rim one pixel wide at every size.
std::optional<Rgb> ColourAt(Point p, double onePixel) {
    const double depth = BoxDepth(p);
    if (depth < 0) return std::nullopt;
    if (depth < onePixel) return kRim;
    if (InLetter(p)) return kLetter;
    const double t = (p.y - kBoxMin) / (kBoxMax - kBoxMin);
    return Rgb{kTop.r + (kBottom.r - kTop.r) * t, kTop.g + (kBottom.g - kTop.g) * t,
               kTop.b + (kBottom.b - kTop.b) * t};
}

unsigned char Byte(double v) {
    return static_cast<unsigned char>(std::lround(std::fmin(std::fmax(v, 0.0), 255.0)));
}

}  // namespace

bool IsAppIconSize(int size) {
    for (int drawn : kAppIconSizes)
        if (size == drawn) return true;
    return false;
}

std::vector<unsigned char> DrawAppIconRgba(int size) {
    if (!IsAppIconSize(size)) return {};
    const double unit = kGrid / size;  // grid units per pixel
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p{(x + (sx + 0.5) / kSamples) * unit,
                                  (y + (sy + 0.5) / kSamples) * unit};
                    const std::optional<Rgb> c = ColourAt(p, unit);
                    if (!c) continue;
                    sum.r += c->r;
                    sum.g += c->g;
                    sum.b += c->b;
                    ++covered;
                }
            }
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            if (covered > 0) {
                out[0] = Byte(sum.r / covered);
                out[1] = Byte(sum.g / covered);
                out[2] = Byte(sum.b / covered);
            }
            out[3] = Byte(255.0 * covered / (kSamples * kSamples));
        }
    }
    return rgba;
}
