#pragma once
// Keeps a top-level window hidden when the window system's news of an earlier show arrives
// after the program has hidden it again.

class wxWindow;

void GuardAgainstLateMap(wxWindow* pTopLevel);
