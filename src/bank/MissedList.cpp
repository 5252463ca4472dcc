#include "bank/MissedList.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "bank/CMerixData.h"
#include "bank/MissScore.h"
#include "bank/QuestionMarks.h"
#include "text/CodePage.h"

namespace {

MissedRow RowOf(int nIndex, const CQuestion& question) {
    MissedRow row;
    row.nIndex = nIndex;
    row.nAnswered = question.m_nAnswered;
    row.nRight = std::clamp(question.m_nCorrect, 0, row.nAnswered);
    row.nRate = static_cast<int>(std::int64_t{100} * row.nRight / row.nAnswered);
    row.score = MissScore(question.m_nAnswered, question.m_nCorrect);
    return row;
}

// Ascending by key, then by number; a total order, so that reversing it reverses the list.
bool ByNumber(const MissedRow& a, const MissedRow& b) { return a.nIndex < b.nIndex; }
bool ByCount(const MissedRow& a, const MissedRow& b) {
    if (a.nAnswered != b.nAnswered) return a.nAnswered < b.nAnswered;
    if (a.nRight != b.nRight) return a.nRight < b.nRight;
    return ByNumber(a, b);
}
bool ByRate(const MissedRow& a, const MissedRow& b) {
    return a.nRate != b.nRate ? a.nRate < b.nRate : ByNumber(a, b);
}
// Highest score first: the start order.
bool ByMissScore(const MissedRow& a, const MissedRow& b) {
    return a.score != b.score ? a.score > b.score : ByNumber(a, b);
}

template <class Less>
void SortRows(std::vector<MissedRow>& rows, Less less, bool bReversed) {
    if (bReversed)
        std::sort(rows.begin(), rows.end(),
                  [&less](const MissedRow& a, const MissedRow& b) { return less(b, a); });
    else
        std::sort(rows.begin(), rows.end(), less);
}

}  // namespace

void MissedList::Build(const CMerixData& data) {
    m_rows.clear();
    const int count = data.GetQuestionCount();
    for (int i = 0; i < count; ++i) {
        const CQuestion& question = *data.GetQuestion(i);
        if (question.m_nAnswered >= 1) m_rows.push_back(RowOf(i, question));
    }
    Sort(data);
}

void MissedList::SortBy(MissedColumn column, const CMerixData& data) {
    m_bReversed = m_bByColumn && m_column == column && !m_bReversed;
    m_bByColumn = true;
    m_column = column;
    Sort(data);
}

void MissedList::Sort(const CMerixData& data) {
    if (!m_bByColumn) {
        SortRows(m_rows, ByMissScore, false);
        return;
    }
    switch (m_column) {
        case MissedColumn::Number:
            SortRows(m_rows, ByNumber, m_bReversed);
            break;
        case MissedColumn::Count:
            SortRows(m_rows, ByCount, m_bReversed);
            break;
        case MissedColumn::Rate:
            SortRows(m_rows, ByRate, m_bReversed);
            break;
        case MissedColumn::Text: {
            // Each text once, found by the bank's index, not once per comparison.
            std::vector<std::wstring> texts(static_cast<size_t>(data.GetQuestionCount()));
            for (const MissedRow& row : m_rows)
                texts[static_cast<size_t>(row.nIndex)] =
                    MissedRowText(*data.GetQuestion(row.nIndex));
            const auto byText = [&texts](const MissedRow& a, const MissedRow& b) {
                const int order = texts[static_cast<size_t>(a.nIndex)].compare(
                    texts[static_cast<size_t>(b.nIndex)]);
                return order != 0 ? order < 0 : ByNumber(a, b);
            };
            SortRows(m_rows, byText, m_bReversed);
            break;
        }
    }
}

std::wstring MissedRowText(const CQuestion& question) {
    // The answer page's box text starts with a blank, which the marks pass expects.
    const std::wstring boxText = L" " + CodePage::ToWide(CString(question.m_strQuestion));
    std::wstring text = ResolveMarks(boxText).text.substr(1);
    std::wstring line;
    line.reserve(std::min(text.size(), kMissedTextLimit + 1));
    for (size_t i = 0; i < text.size() && line.size() < kMissedTextLimit; ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        line += (c == L'\r' || c == L'\n' || c == L'\t') ? L' ' : c;
    }
    if (line.size() == kMissedTextLimit && text.size() > kMissedTextLimit) line += L'…';
    return line;
}
