#pragma once
// The most-missed list: one row for each question answered in a test, first in miss-score
// order, then in the order of the column last chosen.

#include <cstddef>
#include <string>
#include <vector>

class CMerixData;
class CQuestion;

enum class MissedColumn { Number, Count, Rate, Text };

// A file may hold any integers as counts, so a row takes them as the miss score does: a
// question is listed when answered is at least 1, and right is clamped to 0..answered, which
// keeps the rate within 0..100.
struct MissedRow {
    int nIndex = 0;  // zero-based in the bank; the list shows nIndex + 1
    int nAnswered = 0;
    int nRight = 0;
    int nRate = 0;  // 100 × right / answered, rounded down
    double score = 0;
};

class MissedList {
public:
    // The rows of the bank as it is now, in the order chosen last.
    void Build(const CMerixData& data);
    // A click on a column's heading: sorts by that column, lowest first; the same column
    // again reverses the order.
    void SortBy(MissedColumn column, const CMerixData& data);
    // The counts of question nIndex have changed, and nothing else in the bank: its row alone
    // moves to its place (or comes or goes), as a new Build would put it. Rows built from
    // another bank are built anew.
    void Update(int nIndex, const CMerixData& data);

    const std::vector<MissedRow>& Rows() const { return m_rows; }
    // The row that shows question nIndex, or -1.
    long RowOf(int nIndex) const;
    // Whether the rows are in the start order, miss score highest first.
    bool InMissOrder() const { return !m_bByColumn; }
    MissedColumn SortColumn() const { return m_column; }
    bool Reversed() const { return m_bReversed; }

private:
    void Sort(const CMerixData& data);
    // The row at nFrom moves to its place among the others, which are in order.
    void MoveIntoPlace(size_t nFrom, const CMerixData& data);
    // m_rowOf follows the rows from nFirst to nLast.
    void Renumber(size_t nFirst, size_t nLast);

    std::vector<MissedRow> m_rows;
    std::vector<int> m_rowOf;  // for each question of the bank, its row or -1
    bool m_bByColumn = false;
    MissedColumn m_column = MissedColumn::Number;
    bool m_bReversed = false;
};

// A question's text as its row shows it: the marks labelled "(A)" to "(D)" as on the answer
// page, each line break or tab one blank, at most kMissedTextLimit characters and then "…".
std::wstring MissedRowText(const CQuestion& question);
constexpr size_t kMissedTextLimit = 400;
