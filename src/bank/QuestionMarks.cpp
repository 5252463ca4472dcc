/*
 * Works on a copy of the text from left to right, putting the next label in place of a mark and
 * noting its underline range. The search resumes at the end of each range, so labels inserted
 * later never shift ranges already noted.
 */
#include "bank/QuestionMarks.h"

namespace {

constexpr size_t kMaxMarks = 4;
constexpr std::wstring_view kLabels[kMaxMarks] = {L"(A)", L"(B)", L"(C)", L"(D)"};

}  // namespace

MarkedText ResolveMarks(std::wstring_view boxText) {
    MarkedText result{std::wstring(boxText), {}};
    std::wstring& text = result.text;
    const auto npos = std::wstring::npos;

    size_t searchStart = 0;
    for (size_t k = 0; k < kMaxMarks; ++k) {
        const size_t hash = text.find(L'#', searchStart);
        const size_t bracket = text.find(L'[', searchStart);
        if (hash == npos && bracket == npos) break;

        const std::wstring_view label = kLabels[k];
        if (hash != npos && (bracket == npos || hash < bracket)) {
            text.replace(hash, 1, label);
            // For " x #go on" the label gives " x (A)go on", the blank is found at 8 and the
            // underline is [3, 8).
            const size_t blank = text.find(L' ', hash);
            const size_t end = blank == npos ? text.size() : blank;
            result.underlines.emplace_back(hash, end);
            if (blank == npos) break;
            searchStart = blank;
        } else {
            text.replace(bracket, 1, label);
            const size_t close = text.find(L']', bracket);
            if (close == npos) {
                result.underlines.emplace_back(bracket, text.size());
                break;
            }
            // Found after the label went in, close already allows for the longer text.
            text.erase(close, 1);
            result.underlines.emplace_back(bracket, close);
            searchStart = close;
        }
    }
    return result;
}
