#pragma once
// Which controls the Tab key reaches: those whose template gives them a tab stop, and only
// while some part of them can be seen.

class wxWindow;

void ApplyTabStop(wxWindow* pControl, bool bTabStop);

// Whether any part of the control lies inside its top-level window's client area.
bool IsInSight(const wxWindow* pControl);
