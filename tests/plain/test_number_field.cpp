// Numbers of the text files: string-to-double, truncated toward zero, saturated at 32 bits.

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

#include "files/NumberField.h"

namespace {

// A field as it stands in a file, with any spaces, carriage return or trailing letters, and the
// int it must give.
struct NumberCase {
    const char* field;
    int nValue;
};

// The values close to the limits come in pairs around the edge: 2147483647.9 still truncates to
// INT_MAX, and 2147483648 is held there. Converting a double outside the range of int is undefined
// in C++, so the range must be checked before the cast. NaN lies on neither side and gives 0.
const NumberCase kNumberCases[] = {
    {"5", 5},
    {"2.9", 2},
    {"-1.5", -1},
    {"-0.9", 0},
    {"87.9\r", 87},
    {"  12", 12},
    {"\t+7", 7},
    {"3abc", 3},
    {"1e3", 1000},
    {"0x10", 16},
    {"", 0},
    {"\r", 0},
    {"abc", 0},
    {"2147483647", INT_MAX},
    {"2147483647.9", INT_MAX},
    {"2147483648", INT_MAX},
    {"99999999999", INT_MAX},
    {"1e300", INT_MAX},
    {"1e999", INT_MAX},
    {"inf", INT_MAX},
    {"-2147483648", INT_MIN},
    {"-2147483648.9", INT_MIN},
    {"-2147483649", INT_MIN},
    {"-1e300", INT_MIN},
    {"-infinity", INT_MIN},
    {"nan", 0},
    {"-nan", 0},
};

TEST(NumberFieldValue, TruncatesAndSaturates) {
    for (const NumberCase& c : kNumberCases)
        EXPECT_EQ(NumberFieldValue(CString(c.field)), c.nValue) << "field \"" << c.field << '"';
}

TEST(NumberFieldValue, IgnoresADecimalCommaLocale) {
    // A window toolkit may switch LC_NUMERIC; the files always use the point.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    const char* locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    const char* set = nullptr;
    // setlocale returns null for a locale that is not installed and leaves the current one in
    // place, so a skip below has nothing to restore.
    for (const char* name : locales) {
        if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
    }
    if (set == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(NumberFieldValue(CString("87.9")), 87);
    EXPECT_EQ(NumberFieldValue(CString("3,7")), 3);
    (void)std::setlocale(LC_NUMERIC, old.c_str());
}

}  // namespace
