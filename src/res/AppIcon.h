#pragma once
// The program's own icon, drawn in code at the sizes the window manager asks for.

#include <vector>

// The sizes the icon is drawn at: the window's sizes and the desktop icon theme's.
constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};
// The window's sizes, whose pixels are drawn when the program is built.
constexpr int kWindowIconSizes[] = {16, 32, 48};

bool IsAppIconSize(int size);

// The pixels DrawAppIconRgba drew at build time (see AppIconBaker.cpp), since drawing takes
// milliseconds of every start; an empty vector for a size that is not one of kWindowIconSizes.
std::vector<unsigned char> LoadAppIconRgba(int size);
// size x size RGBA pixels (straight alpha), top row first; an empty vector for a size that is
// not one of kAppIconSizes.
std::vector<unsigned char> DrawAppIconRgba(int size);
