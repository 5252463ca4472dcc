#pragma once
// The question box: a text control whose stretches can be underlined.

#include <string>
#include <utility>
#include <vector>

#include "platform/CWnd.h"

class CRichEditCtrl : public CWnd {
public:
    // The text as the control shows it, one wide character per position.
    std::wstring GetShownText() const;
    // Replaces the text and underlines the given [start, end) character ranges.
    void ShowFormatted(const std::wstring& text,
                       const std::vector<std::pair<size_t, size_t>>& underlines);
};
