// The one-pass cursor against ExtractToken and ExtractQuotedToken asked for every index.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "files/TextScanner.h"
#include "files/TokenCursor.h"

namespace {

using namespace std::string_literals;

// The same text is split twice, once by asking the index functions for token 0, 1, 2 and so on,
// once by a single pass of TokenCursor, and the two lists must be equal. ExpectSameTokens does
// this under each entry of kRules, for picked texts first and then for random ones. The last test
// covers what the index functions have no counterpart for: NextEnded, Raw and Rest.
struct Rules {
    char chSeparator;
    char chEscape;
    bool bQuoted;
};

// The readers' uses: records and log lines, question fields, settings values.
const Rules kRules[] = {
    {'\n', '+', false}, {'\n', '/', false}, {',', '\n', true}, {'=', '\n', true}};

std::vector<std::string> ByIndex(const std::string& text, const Rules& rules) {
    std::vector<std::string> tokens;
    CString out;
    const int nLength = static_cast<int>(text.size());
    // The only way out is a result of 0, so this relies on the first index past the last token
    // giving 0; "a\nb\n" split at line feeds yields a, b and an empty token before that.
    for (int i = 0;; ++i) {
        const int nFound =
            rules.bQuoted
                ? ExtractQuotedToken(out, text.data(), nLength, i, rules.chSeparator,
                                     rules.chEscape, '"', '"')
                : ExtractToken(out, text.data(), nLength, i, rules.chSeparator, rules.chEscape);
        if (nFound == 0) return tokens;
        tokens.push_back(out.str());
    }
}

std::vector<std::string> ByCursor(const std::string& text, const Rules& rules) {
    TokenCursor cursor = rules.bQuoted
                             ? TokenCursor(text, rules.chSeparator, rules.chEscape, '"', '"')
                             : TokenCursor(text, rules.chSeparator, rules.chEscape);
    std::vector<std::string> tokens;
    // Shared by all the tokens, so each result is made into a string of its own before the next
    // call is given the same scratch.
    std::string scratch;
    while (cursor.Next()) tokens.emplace_back(cursor.Token(scratch));
    return tokens;
}

// ASSERT_EQ leaves only this function, so a caller that wants to stop has to ask HasFatalFailure.
void ExpectSameTokens(const std::string& text) {
    for (const Rules& rules : kRules)
        ASSERT_EQ(ByCursor(text, rules), ByIndex(text, rules))
            << "text \"" << text << "\" separator " << static_cast<int>(rules.chSeparator);
}

TEST(TokenCursor, SplitsAsTheTokenByIndexFunctions) {
    const std::string texts[] = {"",
                                 "a",
                                 "\n",
                                 "a\nb\n",
                                 "a+\nb\nc",
                                 "++\nx\ny",
                                 "\"x,y\",2,\"c\"",
                                 "\"a\"\"b\",",
                                 "ab\n,c",
                                 "ab\"c,d\"e,f",
                                 "\"abc,def",
                                 "Q_Num=\"1=2\"\r",
                                 "a/\nb//\nc",
                                 ",,=\"\"=\n=,"};
    for (const std::string& text : texts) ExpectSameTokens(text);
    // And texts of the bytes that mean something, in any order.
    std::mt19937 random(99);
    // Repeats set the odds: a quote is 3 of the 16 bytes, the separators and escapes 2 each, a
    // plain letter 1.
    const std::string kBytes = "\n\n,,==\"\"\"++//ab\r";
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 23, so the empty text can come up too.
        std::string text(random() % 24, ' ');
        for (char& ch : text) ch = kBytes[random() % kBytes.size()];
        ExpectSameTokens(text);
        // Ends at the first mismatch; the fixed seed brings the same text up again on the next
        // run.
        if (HasFatalFailure()) return;
    }
}

TEST(TokenCursor, LeavesAnUnendedLastTokenToRest) {
    TokenCursor cursor("a+\nb\nc+", '\n', '+');
    std::string scratch;
    ASSERT_TRUE(cursor.NextEnded());
    // The plus protects the first line feed, so the token ends at the second; Raw keeps the plus
    // that Token drops.
    EXPECT_EQ(cursor.Raw(), "a+\nb");
    EXPECT_EQ(cursor.Token(scratch), "a\nb");
    EXPECT_FALSE(cursor.NextEnded());
    // The failed NextEnded has not used up the tail, which is why Next can still return it below.
    EXPECT_EQ(cursor.Rest(), "c+");
    // Next still gives the last token.
    ASSERT_TRUE(cursor.Next());
    EXPECT_EQ(cursor.Token(scratch), "c");
    EXPECT_FALSE(cursor.Next());

    TokenCursor ended("a\n", '\n', '+');
    ASSERT_TRUE(ended.NextEnded());
    // The empty token behind the final separator has no separator of its own, so it does not count
    // as ended.
    EXPECT_FALSE(ended.NextEnded());
    EXPECT_EQ(ended.Rest(), "");
}

}  // namespace
