/*
 * Tests that ResolveMarks replaces "#word" and "[phrase]" marks with lettered labels and reports
 * which stretches to underline. Each table case goes through ResolveMarks, and Render folds the
 * resulting text and ranges into one string that is compared with the expected one. The last test
 * begins with Shift-JIS bytes and converts them with CodePage::ToWide first, so marks are looked
 * for among characters and not bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "bank/QuestionMarks.h"
#include "text/CString.h"
#include "text/CodePage.h"

namespace {

// Writes each underlined stretch between « and », so a case reads as the box would show it.
std::wstring Render(const MarkedText& marked) {
    std::wstring out;
    // Everything before pos is already in out. For " I (A)went to the park" with the range 3 to
    // 13, the loop copies " I ", then the ten characters "(A)went to" between the guillemets, and
    // leaves pos at 13.
    size_t pos = 0;
    for (const auto& [start, end] : marked.underlines) {
        EXPECT_LE(pos, start) << "underlines overlap or are out of order";
        EXPECT_LE(start, end);
        EXPECT_LE(end, marked.text.size());
        // The EXPECT lines above only record a failure and go on, so this return is what keeps
        // start - pos from wrapping around and append from throwing on a position past the end.
        if (pos > start || start > end || end > marked.text.size()) return L"<bad ranges>";
        out.append(marked.text, pos, start - pos);
        out += L'«';
        out.append(marked.text, start, end - start);
        out += L'»';
        pos = end;
    }
    out.append(marked.text, pos, std::wstring::npos);
    return out;
}

// box is the input and shown is Render's form of the result; name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct MarkCase {
    const char* name;
    const wchar_t* box;
    const wchar_t* shown;
};

class MarkPass : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkPass, LabelsAndUnderlines) {
    const MarkCase& c = GetParam();
    EXPECT_EQ(Render(ResolveMarks(c.box)), c.shown);
}

// A "#" stretch runs to the next ASCII blank and takes punctuation with it, while a "[" stretch
// runs to the next "]". Letters follow the order in the text whichever mark is used, and after (D)
// further marks stay as plain text.
const MarkCase kMarkCases[] = {
    {"empty", L"", L""},
    {"blank_only", L" ", L" "},
    {"no_marks", L" She goes to school.", L" She goes to school."},
    {"hash_word", L" She #goes to school.", L" She «(A)goes» to school."},
    {"hash_takes_full_stop", L" He #goes. Then", L" He «(A)goes.» Then"},
    {"hash_then_blank", L" a # b", L" a «(A)» b"},
    {"bracket_phrase", L" I [went to] the park", L" I «(A)went to» the park"},
    {"empty_brackets", L" x []", L" x «(A)»"},
    {"hash_then_bracket", L" He #goes to [the station] now.",
     L" He «(A)goes» to «(B)the station» now."},
    {"bracket_then_hash", L" [a b] and #c d", L" «(A)a b» and «(B)c» d"},
    {"four_then_fifth_hash", L" #a #b #c #d #e", L" «(A)a» «(B)b» «(C)c» «(D)d» #e"},
    {"four_then_fifth_bracket", L" [a] #b [c] #d [e]", L" «(A)a» «(B)b» «(C)c» «(D)d» [e]"},
    {"hash_at_end", L" word#", L" word«(A)»"},
    {"hash_without_blank_ends_pass", L" see #end[x]", L" see «(A)end[x]»"},
    {"bracket_without_close_ends_pass", L" a [b c #d", L" a «(A)b c #d»"},
    {"close_before_open_is_text", L" a ] [b]", L" a ] «(A)b»"},
    {"hash_inside_brackets_stays", L" [a #b] #c", L" «(A)a #b» «(B)c»"},
    {"bracket_inside_hash_word_stays", L" #ab[cd] [e]", L" «(A)ab[cd]» «(B)e»"},
    {"line_break_is_not_a_blank", L" #one\ntwo three", L" «(A)one\ntwo» three"},
    {"full_width_space_is_not_a_blank", L" #語　語 x", L" «(A)語　語» x"},
    {"japanese_brackets", L" 彼は[駅へ]行った。", L" 彼は«(A)駅へ»行った。"},
};

INSTANTIATE_TEST_SUITE_P(Table, MarkPass, ::testing::ValuesIn(kMarkCases),
                         [](const ::testing::TestParamInfo<MarkCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// The bytes as the bank holds them: "ー" is 0x81 0x5B and "ゾ" is 0x83 0x5D, whose trail bytes
// are "[" and "]". A byte-wise pass would label the middle of those characters.
TEST(MarkPassShiftJis, TrailBytesAreNeverMarks) {
    // A hex escape swallows every hex digit that follows it, so the plain text after one has to
    // start with another character, such as the blank or "]" used here.
    struct {
        const char* bytes;
        const wchar_t* shown;
    } const cases[] = {
        {" \x83\x58\x81\x5b\x83\x70\x81\x5b [go] end", L" スーパー «(A)go» end"},
        {" [\x83\x5d\x81\x5b\x83\x93]", L" «(A)ゾーン»"},
        {" \x83\x5d\x81\x5b\x83\x93 #\x83\x5d\x81\x5b\x83\x93 x", L" ゾーン «(A)ゾーン» x"},
        {" \x81\x5b\x81\x5b\x81\x5b", L" ーーー"},
    };
    for (const auto& c : cases) {
        const std::wstring box = CodePage::ToWide(CString(c.bytes));
        EXPECT_EQ(Render(ResolveMarks(box)), c.shown) << c.bytes;
    }
}

}  // namespace
