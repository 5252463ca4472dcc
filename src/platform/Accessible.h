#pragma once
// What assistive technology reads of a control: its name and description, given through the
// toolkit's accessibility objects of the native widget, as wx offers no such thing here.

#include <string>

class wxString;
class wxWindow;

void SetAccessibleName(wxWindow* pControl, const wxString& name);
void SetAccessibleDescription(wxWindow* pControl, const wxString& description);
// A label the program draws itself: its text becomes its name, and it is read as a label.
void NameDrawnLabel(wxWindow* pLabel, const wxString& text);

// Says a text to a listener through the control that has the keyboard focus, the one object a
// screen reader follows: its description becomes the text, and the control that said the last
// text gets its own description back. Nothing is said when no control of the program has the
// focus.
void TellThroughFocus(const std::wstring& text);
