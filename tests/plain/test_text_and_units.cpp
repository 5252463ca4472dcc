// The byte string, the code page and dialog units: what every control and file relies on.

#include <gtest/gtest.h>

#include "text/CString.h"
#include "text/CodePage.h"
#include "text/DialogUnits.h"

TEST(CString, FormatMayUseTheStringItself) {
    CString text("ab");
    text.Format("%s%d:%s", text.GetString(), 1, text.GetString());
    EXPECT_EQ(text, CString("ab1:ab"));
    CString big;
    big.Format("%0600d", 7);
    EXPECT_EQ(big.GetLength(), 600);
}

TEST(CString, ACopyKeepsItsTextWhenTheOtherChanges) {
    struct Change {
        const char* what;
        void (*change)(CString&);
        const char* changed;
    };
    const Change changes[] = {
        {"append", [](CString& s) { s += "!"; }, "text!"},
        {"append a character", [](CString& s) { s += '!'; }, "text!"},
        {"write through str()", [](CString& s) { s.str()[0] = 'T'; }, "Text"},
        {"format", [](CString& s) { s.Format("%s%d", s.GetString(), 1); }, "text1"},
        {"set to another text", [](CString& s) { s.SetTo("other", "an "); }, "an other"},
        {"assign", [](CString& s) { s = "new"; }, "new"},
        {"empty", [](CString& s) { s.Empty(); }, ""},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        CString original("text");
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

TEST(CString, SetToTakesPrefixAndText) {
    CString s;
    s.SetTo("question", " ");
    EXPECT_EQ(s, CString(" question"));
    const char* pBefore = s.GetString();
    s.SetTo("question", " ");
    EXPECT_EQ(s.GetString(), pBefore) << "the same text keeps its buffer";
    s.SetTo(" question");
    EXPECT_EQ(s, CString(" question"));
    s.SetTo("question");
    EXPECT_EQ(s, CString("question"));
    s.SetTo(std::string_view("a\0b", 3));
    EXPECT_EQ(s.GetLength(), 3);
    s.SetTo("");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FindLeftMidStayInside) {
    const CString text("abcabc");
    EXPECT_EQ(text.Find("ca"), 2);
    EXPECT_EQ(text.Find('c', 3), 5);
    EXPECT_EQ(text.Find('z'), -1);
    EXPECT_EQ(text.Find('a', 99), -1);
    EXPECT_EQ(text.Left(2), CString("ab"));
    EXPECT_EQ(text.Left(99), text);
    EXPECT_EQ(text.Mid(4), CString("bc"));
    EXPECT_EQ(text.Mid(99), CString(""));
    EXPECT_EQ(CString(nullptr), CString(""));
}

TEST(CodePage, ShiftJisRoundTripsThroughWideText) {
    const CString sjis = CodePage::FromUtf8("表ーソ [A] 全角＋");
    EXPECT_EQ(sjis.str().substr(0, 6), std::string("\x95\x5C\x81\x5B\x83\x5C"));
    EXPECT_EQ(CodePage::ToWide(sjis), L"表ーソ [A] 全角＋");
    EXPECT_EQ(CodePage::FromWide(CodePage::ToWide(sjis)), sjis);
    EXPECT_EQ(CodePage::ToUtf8(sjis), "表ーソ [A] 全角＋");
}

TEST(CodePage, WhatCannotBeHeldOrDecodedBecomesAQuestionMark) {
    EXPECT_EQ(CodePage::FromUtf8("a\xF0\x9F\x98\x80z"), CString("a?z")) << "one character, one ?";
    EXPECT_EQ(CodePage::FromWide(L"x\u00E9y"), CString("x?y"));
    EXPECT_EQ(CodePage::ToWide(CString("a\x81")), L"a?") << "a lead byte at the end";
    EXPECT_EQ(CodePage::ToWide(CString("\xA0")).size(), 1u);
}

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDiv(303, 6, 4), 455);
    EXPECT_EQ(MulDiv(385, 12, 8), 578);
    EXPECT_EQ(MulDiv(373, 13, 8), 606);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
}

TEST(DialogUnits, TemplatesMapToThePixelFiguresTheProgramUses) {
    const CRect main = MapDialogRect(DialogFont::PGothic9, 0, 0, 303, 385);
    EXPECT_EQ(main.Width(), 530) << "room for the 509-pixel pages at x = 10";
    EXPECT_EQ(main.Height(), 578);
    const CRect graph = MapDialogRect(DialogFont::ShellDlg8, 0, 0, 258, 373);
    EXPECT_EQ(graph.Width(), 387);
    EXPECT_EQ(graph.Height(), 606);
    // Edges map on their own, so that neighbours stay neighbours.
    const CRect left = MapDialogRect(DialogFont::ShellDlg8, 7, 36, 1, 58);
    const CRect right = MapDialogRect(DialogFont::ShellDlg8, 8, 36, 324, 58);
    EXPECT_EQ(left.right, right.left);
}

TEST(CodePage, TheFileDecidesBetweenUtf8AndCp932) {
    using Kind = CodePage::Kind;
    const struct {
        const char* name;
        std::string bytes;
        Kind kind;
    } kCases[] = {
        {"empty", "", Kind::Cp932},
        {"ASCII only", "\"Q\",\"A\",1\r\n", Kind::Cp932},
        {"byte order mark", "\xEF\xBB\xBF\"Q\"\r\n", Kind::Utf8WithBom},
        {"byte order mark before broken UTF-8", "\xEF\xBB\xBF\x93\xFA", Kind::Utf8WithBom},
        {"UTF-8 Japanese", "\"日本語\",\"ー\"\r\n", Kind::Utf8},
        {"four-byte character", "\xF0\x9F\x98\x80", Kind::Utf8},
        {"CP932 Japanese", "\"\x93\xFA\x96\x7B\x8C\xEA\",\"\x81\x5B\"\r\n", Kind::Cp932},
        // Half-width katakana after a character that happens to read as a UTF-8 lead byte.
        {"CP932 that is valid UTF-8 byte-wise", "\xC3\xA1", Kind::Utf8},
        {"UTF-8 cut short", "\xE6\x97", Kind::Cp932},
        {"overlong form", "\xC0\xAF", Kind::Cp932},
        {"surrogate", "\xED\xA0\x80", Kind::Cp932},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Kind::Cp932},
        {"UTF-8 then CP932", "\xE6\x97\xA5\x93\xFA", Kind::Cp932},
        {"what follows a byte 0 is not text", std::string("\xE6\x97\xA5\0\x93\xFA", 6), Kind::Utf8},
        {"only non-ASCII after a byte 0", std::string("a\0\xE6\x97\xA5", 5), Kind::Cp932},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(CodePage::Detect(c.bytes), c.kind) << c.name;
        // Byte by byte, as blocks may cut a character or the byte order mark anywhere.
        CodePage::Detector detector;
        for (const char ch : c.bytes) detector.Feed(std::string_view(&ch, 1));
        EXPECT_EQ(detector.Result(), c.kind) << c.name << ", byte by byte";
    }
}

TEST(CodePage, Utf8ModeConvertsEveryTextAsUtf8) {
    CodePage::Use(CodePage::Kind::Utf8WithBom);
    EXPECT_TRUE(CodePage::IsUtf8());
    EXPECT_EQ(CodePage::FromUtf8("表ーソ 全角＋").str(), "表ーソ 全角＋");
    EXPECT_EQ(CodePage::ToWide(CString("\xEF\xBB\xBF表\xFF")), L"\uFEFF表?");
    EXPECT_EQ(CodePage::FromWide(L"x\u00E9\U0001F600").str(), "x\u00E9\U0001F600");
    EXPECT_EQ(CodePage::ToUtf8(CString("表")), "表");
    CodePage::Use(CodePage::Kind::Cp932);
    EXPECT_FALSE(CodePage::IsUtf8());
    EXPECT_EQ(CodePage::FromUtf8("表").str(), "\x95\x5C");
}
