// The byte string, the code page and dialog units: what every control and file relies on.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "text/CString.h"
#include "text/CodePage.h"
#include "text/DialogUnits.h"

// The arguments point into the string's own buffer, so the whole result must be built before the
// old bytes are overwritten or released.
TEST(CString, FormatMayUseTheStringItself) {
    CString text("ab");
    text.Format("%s%d:%s", text.GetString(), 1, text.GetString());
    EXPECT_EQ(text, CString("ab1:ab"));
    CString big;
    // Zero padding to 600 digits, so a short fixed buffer would cut the result.
    big.Format("%0600d", 7);
    EXPECT_EQ(big.GetLength(), 600);
}

TEST(CString, ACopyKeepsItsTextWhenTheOtherChanges) {
    struct Change {
        const char* what;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*change)(CString&);
        const char* changed;
    };
    const Change changes[] = {
        {"append", [](CString& s) { s += "!"; }, "text!"},
        {"append a character", [](CString& s) { s += '!'; }, "text!"},
        {"append itself", [](CString& s) { s += s; }, "texttext"},
        {"format", [](CString& s) { s.Format("%s%d", s.GetString(), 1); }, "text1"},
        {"set to another text", [](CString& s) { s.SetTo("other", "an "); }, "an other"},
        {"assign", [](CString& s) { s = "new"; }, "new"},
        {"empty", [](CString& s) { s.Empty(); }, ""},
    };
    // A text of its own, and one that shares bytes its owner keeps (as a question's block).
    const auto owner = std::make_shared<std::string>("text");
    // The second origin reads four bytes that belong to the shared owner, so a change has to move
    // to bytes of its own first.
    const CString origins[] = {CString("text"), CString::Sharing(owner, owner->c_str(), 4)};
    for (const CString& origin : origins) {
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            // Made anew for each change, since the second half of the loop changes the original
            // too.
            CString original = origin;
            CString copy = original;
            c.change(copy);
            EXPECT_EQ(copy, CString(c.changed));
            EXPECT_EQ(original, CString("text"));
            // And the other way round.
            CString other = original;
            c.change(original);
            EXPECT_EQ(other, CString("text"));
        }
    }
    // Other strings may read the same block, so no change may be written through to it.
    EXPECT_EQ(*owner, "text");
}

TEST(CString, ASharedTextReadsItsOwnersBytesWithoutCopyingThem) {
    auto owner = std::make_shared<std::string>(std::string(" first\0second", 13));
    // Index 0 is the space, 1 to 5 the first word and 6 the byte 0, so the second word begins at 7
    // and is six bytes long.
    const char* const pSecond = owner->c_str() + 7;
    const CString second = CString::Sharing(owner, pSecond, 6);
    const CString whole = CString::Sharing(owner, owner->c_str(), owner->size());
    // From here on, the pointer taken above is good only because the strings hold shares in the
    // block.
    owner.reset();  // the strings keep the bytes
    // Equal addresses, not just equal text, show that nothing was copied.
    EXPECT_EQ(second.GetString(), pSecond);
    EXPECT_EQ(second.view(), "second");
    EXPECT_EQ(second, CString("second"));
    EXPECT_EQ(second.Find('c'), 2);
    EXPECT_EQ(second.Mid(3), CString("ond"));
    // The length is the one given to Sharing; the byte 0 inside does not end the text.
    EXPECT_EQ(whole.GetLength(), 13);
    EXPECT_EQ(whole.view().substr(0, 7), std::string_view(" first\0", 7));
    EXPECT_EQ(whole.str(), std::string(" first\0second", 13)) << "copied once asked for";
    CString appended = second;
    // Source and target are the same string, which still shares the block at this point: the
    // append must neither read bytes it has released nor write into the owner's.
    appended += appended;
    EXPECT_EQ(appended, CString("secondsecond"));
    EXPECT_EQ(second, CString("second"));
    // An empty text needs no owner.
    EXPECT_TRUE(CString::Sharing(nullptr, "", 0).IsEmpty());
}

// A view of a temporary string would outlive its bytes: it does not compile.
template <class T, class = void>
struct CanView : std::false_type {};
// Chosen only when calling view() on a T compiles; otherwise substitution fails quietly and the
// template above answers false.
template <class T>
struct CanView<T, std::void_t<decltype(std::declval<T>().view())>> : std::true_type {};
static_assert(CanView<const CString&>::value);
// declval of a plain CString stands for a temporary, so this breaks the build if view() ever
// becomes callable on one.
static_assert(!CanView<CString>::value);

// Reading a string never lets go of the bytes that an earlier view or pointer reads: for a text
// of its own and for one whose owner has let go of its shared bytes (the string alone keeps
// them), each reading is followed by a read through the view. Only AddressSanitizer sees a read
// of freed bytes.
TEST(CString, ReadingAStringKeepsTheBytesItsViewsRead) {
#if !defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from the test body, so nothing below runs in such a build and the report
    // shows a skip rather than a pass.
    GTEST_SKIP() << "NOT RUN: only a build with AddressSanitizer (-DMERIX_SANITIZE=ON) sees a "
                    "read of freed bytes";
#endif
    const auto ownText = [] { return CString("a text of its own"); };
    // The local owner is gone once the lambda returns, leaving the string as the sole holder of
    // the block. The 13 bytes from index 1 are the text without the leading space and the trailing
    // byte 0.
    const auto sharedText = [] {
        auto owner = std::make_shared<std::string>(std::string(" a shared text\0", 15));
        return CString::Sharing(owner, owner->data() + 1, 13);
    };
    // Add new const members of CString here, so that they are held to the same rule.
    const std::function<void(const CString&)> readings[] = {
        [](const CString& s) { EXPECT_FALSE(s.str().empty()); },
        [](const CString& s) { EXPECT_FALSE(s.view().empty()); },
        [](const CString& s) { EXPECT_NE(s.GetString(), nullptr); },
        [](const CString& s) { EXPECT_EQ(s.Find('t'), s.view().find('t')); },
        [](const CString& s) { EXPECT_EQ(s.Mid(2).GetLength(), s.GetLength() - 2); },
        [](const CString& s) { EXPECT_EQ(s.Left(1)[0], 'a'); },
        [](const CString& s) { EXPECT_EQ(s + "!", CString(s.str() + "!")); },
        [](const CString& s) { EXPECT_EQ(CString(s), s); },
    };
    // The two lambdas have different types, while a braced list needs a single one, hence the
    // std::function wrappers.
    for (const auto& make :
         {std::function<CString()>(ownText), std::function<CString()>(sharedText)}) {
        for (const auto& read : readings) {
            // A new string for each reading, so that one reading cannot hide what another does to
            // the bytes.
            const CString text = make();
            // A separate copy, so the comparison below does not lean on the bytes being checked.
            const std::string expected = text.str();
            const std::string_view view = text.view();
            const char* const psz = text.GetString();
            read(text);
            // Copying out of the view touches all its bytes, and this is where AddressSanitizer
            // would stop on freed ones.
            EXPECT_EQ(std::string(view), expected);
            EXPECT_EQ(psz[expected.size()], '\0');
        }
    }
}

TEST(CString, SetToTakesPrefixAndText) {
    CString s;
    // The prefix is the second argument but comes first in the text.
    s.SetTo("question", " ");
    EXPECT_EQ(s, CString(" question"));
    // Kept to compare addresses: setting an equal text must not reallocate, so pointers handed out
    // earlier stay good.
    const char* pBefore = s.GetString();
    s.SetTo("question", " ");
    EXPECT_EQ(s.GetString(), pBefore) << "the same text keeps its buffer";
    s.SetTo(" question");
    EXPECT_EQ(s, CString(" question"));
    s.SetTo("question");
    EXPECT_EQ(s, CString("question"));
    // A string_view carries its own length, so the byte 0 in the middle counts and the length is
    // 3.
    s.SetTo(std::string_view("a\0b", 3));
    EXPECT_EQ(s.GetLength(), 3);
    s.SetTo("");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FindLeftMidStayInside) {
    const CString text("abcabc");
    EXPECT_EQ(text.Find("ca"), 2);
    // The search starts at index 3, so it passes over the c at 2 and finds the one at 5.
    EXPECT_EQ(text.Find('c', 3), 5);
    EXPECT_EQ(text.Find('z'), -1);
    // A start past the end finds nothing instead of reading there; Left and Mid below likewise cut
    // their arguments to the text.
    EXPECT_EQ(text.Find('a', 99), -1);
    EXPECT_EQ(text.Left(2), CString("ab"));
    EXPECT_EQ(text.Left(99), text);
    EXPECT_EQ(text.Mid(4), CString("bc"));
    EXPECT_EQ(text.Mid(99), CString(""));
    // A null pointer makes an empty string.
    EXPECT_EQ(CString(nullptr), CString(""));
}

TEST(CodePage, ShiftJisRoundTripsThroughWideText) {
    const CString sjis = CodePage::FromUtf8("表ーソ [A] 全角＋");
    // The second bytes of these characters, 5C, 5B and 5C, are the codes of the backslash and the
    // opening bracket in ASCII. Code that looks at single bytes would take them for those signs.
    EXPECT_EQ(sjis.str().substr(0, 6), std::string("\x95\x5C\x81\x5B\x83\x5C"));
    EXPECT_EQ(CodePage::ToWide(sjis), L"表ーソ [A] 全角＋");
    EXPECT_EQ(CodePage::FromWide(CodePage::ToWide(sjis)), sjis);
    EXPECT_EQ(CodePage::ToUtf8(sjis), "表ーソ [A] 全角＋");
}

TEST(CodePage, WhatCannotBeHeldOrDecodedBecomesAQuestionMark) {
    // Four bytes of UTF-8 that CP932 has no code for: the replacement is per character, not per
    // byte.
    EXPECT_EQ(CodePage::FromUtf8("a\xF0\x9F\x98\x80z"), CString("a?z")) << "one character, one ?";
    EXPECT_EQ(CodePage::FromWide(L"x\u00E9y"), CString("x?y"));
    EXPECT_EQ(CodePage::ToWide(CString("a\x81")), L"a?") << "a lead byte at the end";
    // Only the length is fixed: one byte gives one character, whichever that is.
    EXPECT_EQ(CodePage::ToWide(CString("\xA0")).size(), 1u);
}

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    // 303 * 6 / 4 is 454.5 and goes up to 455, while 373 * 13 / 8 is 606.125 and goes down to 606.
    EXPECT_EQ(MulDiv(303, 6, 4), 455);
    EXPECT_EQ(MulDiv(385, 12, 8), 578);
    EXPECT_EQ(MulDiv(373, 13, 8), 606);
    // -1.5 goes to -2, where adding a half and rounding down would give -1.
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    // A divisor of zero is answered with -1, as the Windows function of this name does.
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
}

TEST(DialogUnits, TemplatesMapToThePixelFiguresTheProgramUses) {
    const CRect main = MapDialogRect(DialogFont::PGothic9, 0, 0, 303, 385);
    EXPECT_EQ(main.Width(), 530) << "room for the 509-pixel pages at x = 10";
    EXPECT_EQ(main.Height(), 578);
    // The ShellDlg8 figures follow from 6 pixels to 4 horizontal units and 13 to 8 vertical ones:
    // 258 * 6 / 4 = 387 and 373 * 13 / 8 = 606.
    const CRect graph = MapDialogRect(DialogFont::ShellDlg8, 0, 0, 258, 373);
    EXPECT_EQ(graph.Width(), 387);
    EXPECT_EQ(graph.Height(), 606);
    // Edges map on their own, so that neighbours stay neighbours.
    const CRect left = MapDialogRect(DialogFont::ShellDlg8, 7, 36, 1, 58);
    const CRect right = MapDialogRect(DialogFont::ShellDlg8, 8, 36, 324, 58);
    // Both edges are unit 8, so both map to 8 * 6 / 4 = 12. Mapping position and width apart would
    // give 11 + 2 = 13 for the left control and let it overlap its neighbour by a pixel.
    EXPECT_EQ(left.right, right.left);
}

TEST(DialogUnits, LargerTextScalesEvery96DpiEdgeOnItsOwn) {
    const struct {
        // A double, because a resolution need not be whole, as in the last case.
        double dpi;
        std::pair<int, int> main, page, graph;
        // Em heights are points * dpi / 72, rounded: 8 points at 96 dpi are 10.67, so 11, and at
        // 120 dpi 13.33, so 13.
        int nEm8, nEm9;
    } kCases[] = {
        {96, {530, 578}, {509, 557}, {387, 606}, 11, 12},
        // Rounding the base units instead would make the page 678 pixels wide.
        {120, {663, 723}, {636, 696}, {484, 758}, 13, 15},
        {144, {795, 867}, {764, 836}, {581, 909}, 16, 18},
        {108.5, {599, 653}, {575, 630}, {437, 685}, 12, 14},
    };
    // The rectangles start at 0, 0, so width and height equal the scaled right and bottom edges.
    const auto size = [](const CRect& r) { return std::make_pair(r.Width(), r.Height()); };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dpi);
        // An edge is rounded at 96 dpi first and scaled afterwards. At 120 dpi the height goes
        // 577.5, 578, 722.5, 723; scaling the unrounded 577.5 would give 722.
        EXPECT_EQ(size(MapDialogRect(DialogFont::PGothic9, 0, 0, 303, 385, c.dpi)), c.main);
        EXPECT_EQ(size(MapDialogRect(DialogFont::ShellDlg8, 0, 0, 339, 343, c.dpi)), c.page);
        EXPECT_EQ(size(MapDialogRect(DialogFont::ShellDlg8, 0, 0, 258, 373, c.dpi)), c.graph);
        EXPECT_EQ(DialogFontEmPixels(DialogFont::ShellDlg8, c.dpi), c.nEm8);
        EXPECT_EQ(DialogFontEmPixels(DialogFont::PGothic9, c.dpi), c.nEm9);
        // Neighbours stay neighbours at every resolution.
        EXPECT_EQ(MapDialogRect(DialogFont::ShellDlg8, 7, 36, 1, 58, c.dpi).right,
                  MapDialogRect(DialogFont::ShellDlg8, 8, 36, 324, 58, c.dpi).left);
    }
    // The window's own figures: page origin, the cut at start-up, the comment area.
    EXPECT_EQ(ScaleToDpi(10, 120), 13);
    // 120 dpi is a factor of 1.25, so 30 becomes 37.5 and rounds up to 38.
    EXPECT_EQ(ScaleToDpi(30, 120), 38);
    EXPECT_EQ(ScaleToDpi(175, 120), 219);
    EXPECT_EQ(ScaleToDpi(190, 120), 238);
    EXPECT_EQ(ScaleToDpi(-190, 120), -238) << "halves away from zero, as MulDiv";
    // At 96 dpi the figures pass through unchanged.
    EXPECT_EQ(ScaleToDpi(175, 96), 175);
}

TEST(CodePage, TheFileDecidesBetweenUtf8AndCp932) {
    using Kind = CodePage::Kind;
    // A byte order mark settles the matter even when broken bytes follow. Without one, UTF-8 needs
    // more evidence than a single character, because C3 A1 is both one UTF-8 character and two
    // half-width katakana. Plain ASCII and empty input fall to CP932.
    const struct {
        const char* name;
        // A std::string rather than a pointer, so that cases with a byte 0 inside can give their
        // length.
        std::string bytes;
        Kind kind;
    } kCases[] = {
        {"empty", "", Kind::Cp932},
        {"ASCII only", "\"Q\",\"A\",1\r\n", Kind::Cp932},
        {"byte order mark", "\xEF\xBB\xBF\"Q\"\r\n", Kind::Utf8WithBom},
        {"byte order mark before broken UTF-8", "\xEF\xBB\xBF\x93\xFA", Kind::Utf8WithBom},
        {"UTF-8 Japanese", "\"日本語\",\"ー\"\r\n", Kind::Utf8},
        {"four-byte characters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81", Kind::Utf8},
        {"one character is too little to tell", "\xF0\x9F\x98\x80", Kind::Cp932},
        {"CP932 Japanese", "\"\x93\xFA\x96\x7B\x8C\xEA\",\"\x81\x5B\"\r\n", Kind::Cp932},
        // Half-width katakana after a character that happens to read as a UTF-8 lead byte.
        {"CP932 that is valid UTF-8 byte-wise", "\xC3\xA1", Kind::Cp932},
        {"UTF-8 cut short", "\xE6\x97", Kind::Cp932},
        {"overlong form", "\xC0\xAF", Kind::Cp932},
        {"surrogate", "\xED\xA0\x80", Kind::Cp932},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Kind::Cp932},
        {"UTF-8 then CP932", "\xE6\x97\xA5\x93\xFA", Kind::Cp932},
        {"a byte 0 is text", std::string("\xE6\x97\xA5\0\xE6\x97\xA5", 7), Kind::Utf8},
        {"what follows a byte 0 counts", std::string("\xE6\x97\xA5\0\x93\xFA", 6), Kind::Cp932},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(CodePage::Detect(c.bytes), c.kind) << c.name;
        // Byte by byte, as blocks may cut a character or the byte order mark anywhere.
        CodePage::Detector detector;
        // The view covers only the loop variable, so the detector has to carry its state from call
        // to call and not the view itself.
        for (const char ch : c.bytes) detector.Feed(std::string_view(&ch, 1));
        EXPECT_EQ(detector.Result(), c.kind) << c.name << ", byte by byte";
    }
}

namespace {

std::string ReadSample() {
    // Binary mode keeps line ends and bytes as they are on disk. A file that cannot be opened
    // yields an empty string, which the size check in the test below catches.
    std::ifstream in(MERIX_FIXTURES "/../../samples/sample.csv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// text with byte inserted before every nEvery-th byte from nFirst on, nCount times at most.
std::string WithBadBytes(std::string text, size_t nFirst, size_t nEvery, int nCount) {
    // The step is one more than nEvery because the inserted byte shifts the text: with 20, bytes
    // go in at 0, 21 and 42, leaving 20 original ones between them. FF cannot occur in well-formed
    // UTF-8.
    for (size_t at = nFirst; nCount > 0 && at < text.size(); at += nEvery + 1, --nCount)
        text.insert(at, 1, '\xFF');
    return text;
}

}  // namespace

// Real texts, each made with iconv from Japanese as the program and its users write it.
TEST(CodePage, RealTextsKeepTheirCodePage) {
    using Kind = CodePage::Kind;
    // The conversions below follow the code page in use, so it is set before any case is built.
    CodePage::Use(Kind::Cp932);
    const auto cp932 = [](const char* utf8) { return CodePage::FromUtf8(utf8).str(); };
    const std::string sample = ReadSample();
    // Ends the test if the sample is absent or short; the cases that insert bytes at 100 and 500
    // would otherwise change nothing.
    ASSERT_GT(sample.size(), 1000U);
    const std::string sampleUtf8 = CodePage::ToUtf8(CString(sample));
    const std::string prose = "成績の推移と問題ごとの正解数はグラフで確かめられます。";
    // A few bad bytes among much good UTF-8 do not change the verdict, but one in every 20 does.
    // In the prose the bad byte goes in at 9, between the third and fourth characters of three
    // bytes each.
    const struct {
        const char* name;
        std::string bytes;
        Kind kind;
    } kCases[] = {
        {"the sample file in CP932", sample, Kind::Cp932},
        {"the sample file in UTF-8", sampleUtf8, Kind::Utf8},
        {"the same with one bad byte", WithBadBytes(sampleUtf8, 500, 0, 1), Kind::Utf8},
        {"the same with a few bad bytes", WithBadBytes(sampleUtf8, 100, 400, 5), Kind::Utf8},
        {"the same with a bad byte in every 20", WithBadBytes(sampleUtf8, 0, 20, 10000),
         Kind::Cp932},
        {"a line of UTF-8 prose with one bad byte", WithBadBytes(prose, 9, 0, 1), Kind::Utf8},
        {"a line of UTF-8 prose with a bad byte at its end", prose + "\xFF", Kind::Utf8},
        {"CP932 prose", cp932(prose.c_str()), Kind::Cp932},
        {"CP932 prose of kanji and kana", cp932("問ごとに制限時間つきで出題します。"), Kind::Cp932},
        {"a single hiragana", cp932("あ"), Kind::Cp932},
        {"a single katakana", cp932("ア"), Kind::Cp932},
        {"a single half-width katakana", cp932("ｱ"), Kind::Cp932},
        {"CP932 mixed with ASCII", cp932("\"Q\",\"ア\",\"イ\",\"ウ\",\"エ\",1,\"説明\",0,0\r\n"),
         Kind::Cp932},
        // CP932 bytes that are also well-formed UTF-8, each one character at most.
        {"CP932 of a half-width mark and a comma", cp932("ﾞ、"), Kind::Cp932},
        {"CP932 of two half-width katakana", cp932("ﾃｨ"), Kind::Cp932},
        {"CP932 of a kanji and a comma", cp932("爍、"), Kind::Cp932},
        {"CP932 of a kanji and a katakana", cp932("爍ア"), Kind::Cp932},
        // Settled by the CP932 before it: what follows is not looked at.
        {"CP932 with UTF-8 after it", sample + sampleUtf8 + sampleUtf8, Kind::Cp932},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(CodePage::Detect(c.bytes), c.kind) << c.name;
        CodePage::Detector detector;
        // Seven is a multiple of neither 2 nor 3, so the blocks cut characters of both encodings
        // at varying places. substr shortens the last block by itself.
        for (size_t at = 0; at < c.bytes.size(); at += 7)
            detector.Feed(std::string_view(c.bytes).substr(at, 7));
        EXPECT_EQ(detector.Result(), c.kind) << c.name << ", in blocks of 7 bytes";
    }
}

TEST(CodePage, AByteZeroShowsAsAQuestionMark) {
    using namespace std::string_literals;
    CodePage::Use(CodePage::Kind::Cp932);
    // The s suffix keeps the full length; as a plain literal the text would end at its first byte
    // 0. The zeros at the start, in the middle and at the end each become one question mark.
    EXPECT_EQ(CodePage::ToWide(CString("\0a\0\x95\x5C\0"s)), L"?a?表?");
    CodePage::Use(CodePage::Kind::Utf8);
    EXPECT_EQ(CodePage::ToWide(CString("表\0"s)), L"表?");
    // The code page is one setting for the whole process, and tests such as the round trip above
    // rely on CP932 without setting it.
    CodePage::Use(CodePage::Kind::Cp932);
}

TEST(CodePage, Utf8ModeConvertsEveryTextAsUtf8) {
    CodePage::Use(CodePage::Kind::Utf8WithBom);
    // The kind with a byte order mark counts as UTF-8 just like the one without.
    EXPECT_TRUE(CodePage::IsUtf8());
    EXPECT_EQ(CodePage::FromUtf8("表ーソ 全角＋").str(), "表ーソ 全角＋");
    // A mark inside the text is converted like any other character and not dropped; only the stray
    // FF becomes a question mark.
    EXPECT_EQ(CodePage::ToWide(CString("\xEF\xBB\xBF表\xFF")), L"\uFEFF表?");
    // Both characters turn into question marks under CP932, but UTF-8 can hold them.
    EXPECT_EQ(CodePage::FromWide(L"x\u00E9\U0001F600").str(), "x\u00E9\U0001F600");
    EXPECT_EQ(CodePage::ToUtf8(CString("表")), "表");
    CodePage::Use(CodePage::Kind::Cp932);
    EXPECT_FALSE(CodePage::IsUtf8());
    // The same call gives the two CP932 bytes again, so the switch back takes full effect.
    EXPECT_EQ(CodePage::FromUtf8("表").str(), "\x95\x5C");
}
