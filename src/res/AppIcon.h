#pragma once
// The program's own icon, drawn in code at the sizes the window manager asks for.

#include <vector>

// size x size RGBA pixels (straight alpha), top row first; sizes 16, 32 and 48, an empty
// vector for any other. Drawing takes milliseconds, so it is done when the program is built:
// LoadAppIconRgba gives the pixels DrawAppIconRgba drew then.
std::vector<unsigned char> LoadAppIconRgba(int size);
std::vector<unsigned char> DrawAppIconRgba(int size);
