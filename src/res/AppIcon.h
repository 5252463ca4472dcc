#pragma once
// The program's own icon, drawn in code at the sizes the window manager asks for.

#include <vector>

// size x size RGBA pixels (straight alpha), top row first; sizes 16, 32 and 48, an empty
// vector for any other.
std::vector<unsigned char> LoadAppIconRgba(int size);
