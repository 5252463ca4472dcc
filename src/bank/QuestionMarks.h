#pragma once
// The answer page's mark pass: turns "#word" and "[phrase]" into underlined labels (A) to (D).

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MarkedText {
    std::wstring text;
    // [start, end) character ranges of text to underline, in order, never overlapping.
    std::vector<std::pair<size_t, size_t>> underlines;
};

// boxText is the question box's text as shown: a blank, then the question text. Works on
// characters, so a Shift-JIS trail byte equal to "[" or "]" (as in "ー") is never a mark.
//
// Up to four marks, in order of appearance, whichever kind comes first:
// - "#" becomes the label; the underline runs from the label to the next blank (U+0020
//   only, not a line break) or to the end of the text. The search goes on at that blank.
// - "[" becomes the label and the first "]" after it is removed; the underline runs from
//   the label to where the "]" stood. The search goes on there.
// Marks inside an underlined stretch and marks after the fourth stay as typed.
// A "#" with no blank after it, or a "[" with no "]" after it, underlines to the end of the
// text and ends the pass: nothing after it is left to search.
MarkedText ResolveMarks(std::wstring_view boxText);
