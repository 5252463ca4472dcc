#include "bank/MissedList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bank/CMerixData.h"
#include "bank/MissScore.h"
#include "bank/QuestionMarks.h"
#include "text/CodePage.h"

namespace {

MissedRow MakeRow(int nIndex, const CQuestion& question) {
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

// Calls use with the comparison of the rows' order: the miss score's, or the column's, lowest
// first or reversed. textOf gives a row's text, for the text column.
template <class TextOf, class Use>
void WithOrder(bool bByColumn, MissedColumn column, bool bReversed, const TextOf& textOf,
               const Use& use) {
    const auto ordered = [bReversed, &use](auto less) {
        if (bReversed)
            use([&less](const MissedRow& a, const MissedRow& b) { return less(b, a); });
        else
            use(less);
    };
    if (!bByColumn) {
        use(ByMissScore);
        return;
    }
    switch (column) {
        case MissedColumn::Number:
            ordered(ByNumber);
            break;
        case MissedColumn::Count:
            ordered(ByCount);
            break;
        case MissedColumn::Rate:
            ordered(ByRate);
            break;
        case MissedColumn::Text:
            ordered([&textOf](const MissedRow& a, const MissedRow& b) {
                const int order = textOf(a).compare(textOf(b));
                return order != 0 ? order < 0 : ByNumber(a, b);
            });
            break;
    }
}

}  // namespace

void MissedList::Build(const CMerixData& data) {
    m_rows.clear();
    const int count = data.GetQuestionCount();
    for (int i = 0; i < count; ++i) {
        const CQuestion& question = *data.GetQuestion(i);
        if (question.m_nAnswered >= 1) m_rows.push_back(MakeRow(i, question));
    }
    m_rowOf.assign(static_cast<size_t>(count), -1);
    Sort(data);
}

void MissedList::SortBy(MissedColumn column, const CMerixData& data) {
    m_bReversed = m_bByColumn && m_column == column && !m_bReversed;
    m_bByColumn = true;
    m_column = column;
    Sort(data);
}

void MissedList::Sort(const CMerixData& data) {
    // Each text once, found by the bank's index, not once per comparison.
    std::vector<std::wstring> texts;
    if (m_bByColumn && m_column == MissedColumn::Text) {
        texts.resize(static_cast<size_t>(data.GetQuestionCount()));
        for (const MissedRow& row : m_rows)
            texts[static_cast<size_t>(row.nIndex)] = MissedRowText(*data.GetQuestion(row.nIndex));
    }
    const auto textOf = [&texts](const MissedRow& row) -> const std::wstring& {
        return texts[static_cast<size_t>(row.nIndex)];
    };
    WithOrder(m_bByColumn, m_column, m_bReversed, textOf,
              [this](auto before) { std::sort(m_rows.begin(), m_rows.end(), before); });
    Renumber(0, m_rows.size());
}

void MissedList::Update(int nIndex, const CMerixData& data) {
    if (nIndex < 0 || nIndex >= data.GetQuestionCount() ||
        m_rowOf.size() != static_cast<size_t>(data.GetQuestionCount())) {
        Build(data);
        return;
    }
    const CQuestion& question = *data.GetQuestion(nIndex);
    const bool bListed = question.m_nAnswered >= 1;
    const int nRow = m_rowOf[static_cast<size_t>(nIndex)];
    if (nRow < 0) {
        if (!bListed) return;
        m_rows.push_back(MakeRow(nIndex, question));
        MoveIntoPlace(m_rows.size() - 1, data);
    } else if (bListed) {
        m_rows[static_cast<size_t>(nRow)] = MakeRow(nIndex, question);
        MoveIntoPlace(static_cast<size_t>(nRow), data);
    } else {
        m_rows.erase(m_rows.begin() + nRow);
        m_rowOf[static_cast<size_t>(nIndex)] = -1;
        Renumber(static_cast<size_t>(nRow), m_rows.size());
    }
}

void MissedList::MoveIntoPlace(size_t nFrom, const CMerixData& data) {
    // Only the rows passed on the way are compared, so their texts are made as needed.
    const auto textOf = [&data](const MissedRow& row) {
        return MissedRowText(*data.GetQuestion(row.nIndex));
    };
    WithOrder(m_bByColumn, m_column, m_bReversed, textOf, [this, nFrom](auto before) {
        const auto from = m_rows.begin() + static_cast<std::ptrdiff_t>(nFrom);
        // The order is total, so the row's place among the others is one and only one.
        const auto to = std::lower_bound(m_rows.begin(), from, *from, before);
        if (to != from) {
            std::rotate(to, from, from + 1);
            Renumber(static_cast<size_t>(to - m_rows.begin()), nFrom + 1);
            return;
        }
        const auto after = std::lower_bound(from + 1, m_rows.end(), *from, before);
        std::rotate(from, from + 1, after);
        Renumber(nFrom, static_cast<size_t>(after - m_rows.begin()));
    });
}

void MissedList::Renumber(size_t nFirst, size_t nLast) {
    for (size_t i = nFirst; i < nLast; ++i)
        m_rowOf[static_cast<size_t>(m_rows[i].nIndex)] = static_cast<int>(i);
}

long MissedList::RowOf(int nIndex) const {
    return nIndex >= 0 && static_cast<size_t>(nIndex) < m_rowOf.size()
               ? m_rowOf[static_cast<size_t>(nIndex)]
               : -1;
}

std::wstring MissedRowText(const CQuestion& question) {
    // Only the bytes the row can show are converted, so that a huge text costs no more than a
    // short one: a character takes at most four bytes, and the marks remove at most four "]".
    constexpr size_t kBytesShown = 4 * (kMissedTextLimit + 1) + 4;
    const std::string_view bytes = question.m_strQuestion.view().substr(0, kBytesShown);
    // The answer page's box text starts with a blank, which the marks pass expects.
    const std::wstring boxText = L" " + CodePage::ToWide(CString(std::string(bytes)));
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
