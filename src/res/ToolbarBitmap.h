#pragma once
// The toolbar's button pictures: a 24-bit strip of seven 16 x 15 images, drawn in code.

#include <vector>

constexpr int kToolbarImageWidth = 16, kToolbarImageHeight = 15, kToolbarImageCount = 7;

// Pixels of this grey stand for the button face; the toolbar paints them in the face colour.
constexpr unsigned char kToolbarFaceGrey = 192;

// The strip in the order New, Open, Save, Answer, Edit, Test, Comment: width x height pixels
// of blue, green, red bytes, top row first, rows of 336 bytes without padding.
std::vector<unsigned char> LoadToolbarBitmap();

// Turns every pixel of exactly (r, g, b) into (newR, newG, newB); bgr holds blue, green, red
// triples, and a trailing partial triple is left alone.
void ReplaceColour(std::vector<unsigned char>& bgr, unsigned char r, unsigned char g,
                   unsigned char b, unsigned char newR, unsigned char newG, unsigned char newB);
