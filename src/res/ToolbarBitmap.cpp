/*
 * Turns seven pictures drawn as rows of characters into one strip of RGB bytes. Each character is
 * looked up in a table of inks, and a compile-time check proves that every row is complete and
 * every character has an ink. The painter relies on that check and does no testing of its own. The
 * strip is painted on the first request and kept, so later callers get the same bytes.
 */
#include "res/ToolbarBitmap.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

// One drawing character and the colour it stands for. To add a colour, add a row to kInks and then
// use its key in the pictures; the order of rows does not matter as long as the keys differ.
struct Ink {
    char key;
    unsigned char r, g, b;
};

// '.' is the face grey; nothing else may use that exact colour.
constexpr Ink kInks[] = {
    {'.', kToolbarFaceGrey, kToolbarFaceGrey, kToolbarFaceGrey},
    {'K', 0, 0, 0},        // outline
    {'W', 255, 255, 255},  // paper, clock face
    {'L', 224, 224, 224},  // folded paper
    {'D', 128, 128, 128},  // text lines, ticks
    {'Y', 248, 200, 48},   // folder front, pencil body
    {'y', 255, 232, 128},  // pencil highlight
    {'O', 208, 148, 24},   // folder back, pencil shade
    {'B', 32, 72, 168},    // floppy body
    {'S', 216, 216, 224},  // metal
    {'R', 208, 32, 32},    // stopwatch hand
    {'r', 240, 128, 144},  // eraser
    {'G', 0, 160, 0},      // tick
    {'T', 240, 200, 144},  // wood
    {'c', 255, 255, 220},  // balloon
};

using Picture = std::array<std::string_view, kToolbarImageHeight>;

// clang-format off
constexpr Picture kPictures[kToolbarImageCount] = {
    // New
    {"................",
     "..KKKKKKKK......",
     "..KWWWWWWKK.....",
     "..KWWWWWWKLK....",
     "..KWWWWWWKLLK...",
     "..KWWWWWWKKKKK..",
     "..KWWWWWWWWWWK..",
     "..KWWWWWWWWWWK..",
     "..KWWWWWWWWWWK..",
     "..KWWWWWWWWWWK..",
     "..KWWWWWWWWWWK..",
     "..KWWWWWWWWWWK..",
     "..KWWWWWWWWWWK..",
     "..KKKKKKKKKKKK..",
     "................"},
    // Open
    {"................",
     "................",
     "..KKKK..........",
     ".KOOOOK.........",
     ".KOOOOOKKKKKK...",
     ".KOOOOOOOOOOK...",
     ".KOOOOOOOOOOK...",
     ".KOOKKKKKKKKKKKK",
     ".KOKYYYYYYYYYYK.",
     ".KOKYYYYYYYYYYK.",
     ".KKYYYYYYYYYYK..",
     ".KKYYYYYYYYYYK..",
     ".KKKKKKKKKKKK...",
     "................",
     "................"},
    // Save
    {"................",
     ".KKKKKKKKKKKKK..",
     ".KBBSSSSSSSBBBK.",
     ".KBBSSKKSSSBBBK.",
     ".KBBSSKKSSSBBBK.",
     ".KBBSSSSSSSBBBK.",
     ".KBBBBBBBBBBBBK.",
     ".KBWWWWWWWWWWBK.",
     ".KBWWWWWWWWWWBK.",
     ".KBWDDDDDDDDWBK.",
     ".KBWWWWWWWWWWBK.",
     ".KBWDDDDDDDDWBK.",
     ".KBWWWWWWWWWWBK.",
     ".KKKKKKKKKKKKKK.",
     "................"},
    // Answer
    {"................",
     ".KKKKKKKKKK.....",
     ".KWWWWWWWWK.....",
     ".KWDDDDDDWK.....",
     ".KWWWWWWWWK..GG.",
     ".KWDDDDDDWK.GGG.",
     ".KWWWWWWWWKGGG..",
     ".KWDDDDDDWGGGK..",
     ".KWWWWWWWGGGWK..",
     ".KWGGWWWGGGWWK..",
     ".KWWGGWGGGWWWK..",
     ".KWWGGGGGWWWWK..",
     ".KWWWGGGWWWWWK..",
     ".KKKKKKKKKKKKK..",
     "................"},
    // Edit
    {"................",
     "............KK..",
     "...........KrrK.",
     "..........KrrrK.",
     ".........KSSrK..",
     "........KySSK...",
     ".......KyYOK....",
     "......KyYOK.....",
     ".....KyYOK......",
     "....KyYOK.......",
     "...KTyOK........",
     "...KTTK.........",
     "..KTK...........",
     "..KK............",
     "................"},
    // Test
    {"......KKK.......",
     ".......K........",
     ".......K...KK...",
     ".....KKKKKKK....",
     "....KWWDWWK.....",
     "...KWWWWWWWK....",
     "..KWWWWWWWRWK...",
     "..KWWWWKWRWWK...",
     "..KDWWWKRWWDK...",
     "..KWWWWWWWWWK...",
     "..KWWWWWWWWWK...",
     "...KWWWWWWWK....",
     "....KWWDWWK.....",
     ".....KKKKK......",
     "................"},
    // Comment
    {"................",
     "...KKKKKKKKKK...",
     "..KccccccccccK..",
     ".KccccccccccccK.",
     ".KcDDDDDDDDDDcK.",
     ".KccccccccccccK.",
     ".KcDDDDDDDDcccK.",
     ".KccccccccccccK.",
     ".KcDDDDDDccccK..",
     "..KccccccccccK..",
     "...KKccKKKKKK...",
     "....KcK.........",
     "...KcK..........",
     "..KK............",
     "................"},
};
// clang-format on

constexpr const Ink* FindInk(char key) {
    // A linear search that returns the first match, so a second ink with the same key would never
    // be used. Being constexpr, it serves both the compile-time check and the painting.
    for (const Ink& ink : kInks) {
        if (ink.key == key) return &ink;
    }
    return nullptr;
}

// Also catches omissions: a row or whole picture left out of the initialiser becomes empty string
// views, whose size 0 is not 16. Rows in excess of the array do not compile at all.
constexpr bool PicturesAreWellFormed() {
    for (const Picture& picture : kPictures) {
        for (std::string_view row : picture) {
            if (row.size() != static_cast<std::size_t>(kToolbarImageWidth)) return false;
            for (char key : row) {
                if (FindInk(key) == nullptr) return false;
            }
        }
    }
    for (const Ink& ink : kInks) {
        // The rule is tested in both directions. An ink 'x' of 192, 192, 192 would fail because
        // its pixels would be repainted as button face, and '.' in any other colour would fail
        // because the background would no longer be recognised.
        const bool grey =
            ink.r == kToolbarFaceGrey && ink.g == kToolbarFaceGrey && ink.b == kToolbarFaceGrey;
        if (grey != (ink.key == '.')) return false;
    }
    return true;
}
static_assert(PicturesAreWellFormed(), "every row 16 keys, every key inked, one face grey");

// The pictures lie side by side, so the loops take row y of all seven before going on to row y +
// 1. Pixel x of picture i starts at byte (y * 112 + i * 16 + x) * 3: for Open (i = 1) at x = 2, y
// = 2 that is 242 * 3 = 726, a black outline pixel.
std::vector<unsigned char> PaintStrip() {
    constexpr int kStripWidth = kToolbarImageWidth * kToolbarImageCount;
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(kStripWidth) * kToolbarImageHeight * 3);
    for (int y = 0; y < kToolbarImageHeight; ++y) {
        for (const Picture& picture : kPictures) {
            for (char key : picture[static_cast<std::size_t>(y)]) {
                // Never null, since the static_assert has already found an ink for every key in
                // kPictures.
                const Ink* ink = FindInk(key);
                rgb.push_back(ink->r);
                rgb.push_back(ink->g);
                rgb.push_back(ink->b);
            }
        }
    }
    return rgb;
}

}  // namespace

// The reference stays valid until exit, and the bytes are const because all callers share them.
const std::vector<unsigned char>& LoadToolbarBitmap() {
    static const std::vector<unsigned char> strip = PaintStrip();
    return strip;
}
