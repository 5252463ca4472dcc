#pragma once
// What the layer asks of the toolkit's own text widgets beyond wx's settings: a scroll bar that
// is there to see, long unbroken runs laid out in a time that grows with their length, and
// words shown as they are written.

class wxString;
class wxTextCtrl;
class wxWindow;

// A multi-line box with a vertical scroll bar in its template shows a classic bar whenever its
// text overflows, not the indicator that appears only under the pointer.
void ShowClassicScrollBar(wxWindow* pMultiLineText);

// A multi-line box wraps its lines only once it has its width. Until then the toolkit would
// wrap at a width of nothing, a character a line, and any text may arrive before the window
// shows.
void WrapOnceSized(wxWindow* pMultiLineText);

// Puts a text into a box. In a multi-line box, a paragraph holding a long run with no place to
// break between words wraps between any two characters: the toolkit's search for a word break
// takes a time that grows with the square of such a run. The text itself is not changed.
void ShowText(wxTextCtrl* pBox, const wxString& text);

// A native label that may wrap breaks a long word without adding a hyphen the text does not hold.
void KeepWordsUnhyphenated(wxWindow* pLabel);

// A frame's caption whose template ends it in blanks keeps the line open up to a label standing
// on the line after it, nLabelX pixels from the frame's left: the blanks are there to make room
// for it, and the toolkit's font gives blanks less room than the classic desktop's.
void RunCaptionGapTo(wxWindow* pFrame, int nLabelX);
