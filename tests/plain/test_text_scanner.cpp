// The delimited text scanner, over the cases that tell a faithful scanner from a near miss.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "files/TextScanner.h"

namespace {

// Two tables of cases drive ExtractToken and ExtractQuotedToken, each row giving a text, a length,
// a token index and the return value and token expected. LineScan runs its table with a line feed
// separator and a plus escape, FieldScan with commas, a line feed escape and double quotes. The
// single tests at the end take what a row cannot hold: a null text, a buffer that runs on past the
// given length, and an equals sign as separator.
constexpr int kWhole = 1 << 30;

// A row with nResult 1 and an empty token expects an empty token to be found, while nResult 0
// expects none.
struct ScanCase {
    const char* name;
    std::string text;
    // Zero and negative lengths are handed to the scanner as they stand; only kWhole is replaced,
    // in LengthOf.
    int nLength;  // kWhole: the whole text
    int nIndex;
    int nResult;
    std::string token;
};

// Lines: line feed separator, plus sign escape (the question file's records).
const ScanCase kLineCases[] = {
    {"first of two", "a\nb", kWhole, 0, 1, "a"},
    {"second of two", "a\nb", kWhole, 1, 1, "b"},
    {"past the last", "a\nb", kWhole, 2, 0, ""},
    {"plus continues the line", "a+\nb\nc", kWhole, 0, 1, "a\nb"},
    {"after a continued line", "a+\nb\nc", kWhole, 1, 1, "c"},
    {"separator as last byte opens an empty token", "a\n", kWhole, 1, 1, ""},
    {"no separator, no second token", "a", kWhole, 1, 0, ""},
    {"length 0 has no token 0", "abc", 0, 0, 0, ""},
    {"negative length has no token", "abc", -5, 0, 0, ""},
    {"every plus sign is dropped", "1+1", kWhole, 0, 1, "11"},
    {"negative index is token 0", "a\nb", kWhole, -3, 1, "a"},
    {"second of two escapes still protects", "++\nx\ny", kWhole, 0, 1, "\nx"},
    {"escape protects only the next byte", "+a\nb", kWhole, 1, 1, "b"},
    {"separator at position 0 counts", "\na", kWhole, 0, 1, ""},
    {"token after a leading separator", "\na", kWhole, 1, 1, "a"},
    {"length cuts the text", "a\nbc", 2, 1, 1, ""},
    {"carriage return stays", "a\r\nb\r\n", kWhole, 0, 1, "a\r"},
    {"Shift-JIS trail bytes pass", "\x81\x5B\x95\x5C\n\x83\x5D", kWhole, 1, 1, "\x83\x5D"},
};

// Fields: comma separator, line feed escape, double quotes (the question file's fields).
const ScanCase kFieldCases[] = {
    {"quoted comma", "\"x,y\",2,\"c\"", kWhole, 0, 1, "x,y"},
    {"bare number", "\"x,y\",2,\"c\"", kWhole, 1, 1, "2"},
    {"closing quote at the end stays", "\"x,y\",2,\"c\"", kWhole, 2, 1, "c\""},
    {"past the last field", "\"x,y\",2,\"c\"", kWhole, 3, 0, ""},
    {"empty quoted field", "\"\",5", kWhole, 0, 1, ""},
    {"after an empty quoted field", "\"\",5", kWhole, 1, 1, "5"},
    {"doubled quote moves the start twice", "\"a\"\"b\",", kWhole, 0, 1, "\"\"b"},
    {"comma after a line feed is protected", "ab\n,c", kWhole, 0, 1, "ab,c"},
    {"protected comma makes one field", "ab\n,c", kWhole, 1, 0, ""},
    {"empty record has no field", "", 0, 0, 0, ""},
    {"quote inside a bare field", "ab\"c,d\"e,f", kWhole, 0, 1, "b\"c,d\"e"},
    {"field after a quote inside", "ab\"c,d\"e,f", kWhole, 1, 1, "f"},
    {"unclosed quote runs to the end", "\"abc,def", kWhole, 0, 1, "abc,def"},
    {"no field after an unclosed quote", "\"abc,def", kWhole, 1, 0, ""},
    {"comma as last byte opens an empty field", "\"a\",", kWhole, 1, 1, ""},
    {"line feed inside quotes is dropped", "\"a\nb\",c", kWhole, 0, 1, "ab"},
    {"leading comma", ",x", kWhole, 0, 1, ""},
    {"after a leading comma", ",x", kWhole, 1, 1, "x"},
    {"record's carriage return stays", "\"Q\",1,\"note\"\r", kWhole, 2, 1, "note\"\r"},
    {"plain comma field keeps blanks", " a ,b", kWhole, 0, 1, " a "},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScanCase; a failure then shows the row's name instead of its raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class LineScan : public testing::TestWithParam<ScanCase> {};
class FieldScan : public testing::TestWithParam<ScanCase> {};

// For "a\nbc" with nLength 2 this gives 2, so the scanner is shown only "a\n" and token 1 is
// empty; with kWhole it would give 4.
int LengthOf(const ScanCase& c) {
    return c.nLength != kWhole ? c.nLength : static_cast<int>(c.text.size());
}

TEST_P(LineScan, GivesTheToken) {
    const ScanCase& c = GetParam();
    // Filled beforehand so that a scanner which returns 0 but leaves the output alone fails the
    // comparison with the empty token.
    CString out("left over");
    EXPECT_EQ(ExtractToken(out, c.text.data(), LengthOf(c), c.nIndex, '\n', '+'), c.nResult);
    EXPECT_EQ(out.str(), c.token);
}

// In "x,y",2,"c" the comma between quotes separates nothing, so index 1 is 2. The last field has
// no comma after it and is expected to keep its closing quote, as c".
TEST_P(FieldScan, GivesTheToken) {
    const ScanCase& c = GetParam();
    CString out("left over");
    EXPECT_EQ(ExtractQuotedToken(out, c.text.data(), LengthOf(c), c.nIndex, ',', '\n', '"', '"'),
              c.nResult);
    EXPECT_EQ(out.str(), c.token);
}

// GoogleTest takes only letters, digits and underscores here and wants each name once per suite,
// so "Shift-JIS trail bytes pass" becomes Shift_JIS_trail_bytes_pass. Two names in one table must
// differ in more than punctuation.
std::string CaseName(const testing::TestParamInfo<ScanCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineScan, testing::ValuesIn(kLineCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, FieldScan, testing::ValuesIn(kFieldCases), CaseName);

TEST(TextScanner, MissingTextGivesNoToken) {
    CString out("left over");
    EXPECT_EQ(ExtractToken(out, nullptr, 5, 0, '\n', '+'), 0);
    EXPECT_TRUE(out.IsEmpty());
    // Filled again, since the first call has emptied it and the second check would otherwise prove
    // nothing.
    out = "left over";
    EXPECT_EQ(ExtractQuotedToken(out, nullptr, 5, 0, ',', '\n', '"', '"'), 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(TextScanner, ReadsNoByteBeyondTheLength) {
    // The buffer is not terminated: the scanner must stop at the length it is given.
    const std::string text = "a,\"b";
    const std::string buffer = text + ",zz\"";
    CString out;
    EXPECT_EQ(ExtractQuotedToken(out, buffer.data(), static_cast<int>(text.size()), 1, ',', '\n',
                                 '"', '"'),
              1);
    // Only the 4 bytes a,"b are offered, so the open quote runs to the end of them; a scanner
    // reading on would bring in bytes of the ,zz" behind.
    EXPECT_EQ(out, "b");
    EXPECT_EQ(ExtractQuotedToken(out, buffer.data(), static_cast<int>(text.size()), 2, ',', '\n',
                                 '"', '"'),
              0);
}

TEST(TextScanner, SettingsValueIsTheTextAfterTheFirstEquals) {
    // Split at each equals sign this is FileName, then /home/a, then b with the carriage return,
    // so index 1 ends at the second equals sign.
    const std::string line = "FileName=/home/a=b\r";
    CString out;
    ASSERT_EQ(
        ExtractQuotedToken(out, line.data(), static_cast<int>(line.size()), 1, '=', '\n', '"', '"'),
        1);
    EXPECT_EQ(out, "/home/a");
    const std::string bare = "no equals here\r";
    EXPECT_EQ(
        ExtractQuotedToken(out, bare.data(), static_cast<int>(bare.size()), 1, '=', '\n', '"', '"'),
        0);
    // The output still held /home/a from the call above, so this also shows that a miss clears an
    // earlier result.
    EXPECT_TRUE(out.IsEmpty());
}

}  // namespace
