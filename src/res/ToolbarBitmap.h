#pragma once
// The toolbar's button pictures: a 24-bit strip of seven 16 x 15 images, drawn in code.

#include <vector>

constexpr int kToolbarImageWidth = 16, kToolbarImageHeight = 15, kToolbarImageCount = 7;

// Pixels of this grey stand for the button face; the toolbar paints them in the face colour.
constexpr unsigned char kToolbarFaceGrey = 192;

// The strip in the order New, Open, Save, Answer, Edit, Test, Comment: width x height pixels
// of red, green, blue bytes, top row first, rows of 336 bytes without padding.
const std::vector<unsigned char>& LoadToolbarBitmap();
