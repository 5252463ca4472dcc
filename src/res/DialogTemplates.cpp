// The dialog templates, in dialog units, with their controls in template (and tab) order.

#include "res/Resources.h"

namespace {
using K = ControlKind;
}  // namespace

// Builds its table on the first call and returns the same const object afterwards, as the other
// template functions here do, so a caller may keep the reference. The control list is empty: this
// template gives only the window's size, font, style, caption and menu.
const DialogTemplate& MainDialogTemplate() {
    // MainMenu() runs while t is being built, so the menu's own static is complete before t and is
    // destroyed after it; the stored pointer stays good for as long as t exists. Dialog units
    // scale with the font, so the 303 units here in PGothic9 do not compare directly with the 339
    // of the pages in ShellDlg8.
    static const DialogTemplate t{
        IDD_MERIX_DIALOG,
        "MERIX",
        303,
        385,
        DialogFont::PGothic9,
        DS_CAPTION | DS_SYSMENU | DS_MINIMIZEBOX | DS_VISIBLE | DS_ACCEPTFILES,
        &MainMenu(),
        {}};
    return t;
}

// A child page without caption or menu, the same size as the edit page. The two share many ids,
// such as IDC_NUMBER, IDC_ANSWER and IDC_COMMENT, but an id means something only together with its
// page: 1014 is the text of choice A here and the Delete button there.
const DialogTemplate& AnswerPageTemplate() {
    // The order of the rows matters as well as their positions. CS_GROUP on radio A opens a group
    // that runs to the next CS_GROUP, on the first choice text, so A to D exclude one another; a
    // row put between them with CS_GROUP would split the set. Each choice text sits 2 units below
    // the top of its radio button, and both columns step by 17 (123, 140, 157, 174), so move them
    // in pairs. Controls with null text end in a string that matches their label, such as
    // "Question" for the frame "Question:"; change the two together.
    static const DialogTemplate t{
        IDD_ANSWER_PAGE,
        nullptr,
        339,
        343,
        DialogFont::ShellDlg8,
        DS_CHILD,
        nullptr,
        {
            {IDC_NUMBER, K::Edit, nullptr, 145, 8, 50, 12,
             CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL | CS_RIGHT, nullptr, "問題番号"},
            {IDC_QUESTION, K::RichEdit, nullptr, 7, 36, 325, 58,
             CS_MULTILINE | CS_WANTRETURN | CS_VSCROLL | CS_TABSTOP, nullptr, "Question"},
            {IDC_ANSWER, K::PushButton, "ANSWER", 146, 208, 43, 14, CS_TABSTOP},
            {IDC_PREV, K::PushButton, "<< PREV", 96, 208, 43, 14, CS_TABSTOP},
            {IDC_NEXT, K::PushButton, "NEXT >>", 198, 208, 43, 14, CS_TABSTOP},
            {IDC_COMMENT, K::Edit, nullptr, 7, 247, 325, 84,
             CS_MULTILINE | CS_WANTRETURN | CS_VSCROLL, nullptr, "Comment"},
            {IDC_MOVE, K::DefPushButton, "Move", 238, 7, 45, 15, CS_TABSTOP},
            {IDC_QUESTION_FRAME, K::GroupBox, "Question:   ", 0, 25, 339, 75, CS_NONE},
            {IDC_COMMENT_FRAME, K::GroupBox, "Comment:", 0, 233, 339, 106, CS_NONE},
            {IDC_STATIC, K::Static, "/", 198, 10, 11, 9, CS_NONE},
            {IDC_TOTAL, K::Static, "Static", 205, 10, 31, 9, CS_NONE},
            {IDC_STATIC, K::GroupBox, "Answer", 0, 108, 339, 90, CS_NONE},
            {IDC_RADIO_A, K::RadioButton, " (A)：", 54, 123, 30, 12, CS_GROUP},
            {IDC_RADIO_B, K::RadioButton, " (B)：", 54, 140, 30, 12, CS_NONE},
            {IDC_RADIO_C, K::RadioButton, " (C)：", 54, 157, 30, 12, CS_NONE},
            {IDC_RADIO_D, K::RadioButton, " (D)：", 54, 174, 30, 12, CS_NONE},
            {IDC_CHOICE_A, K::Static, "so", 89, 125, 213, 8, CS_GROUP | CS_NOTIFY},
            {IDC_CHOICE_B, K::Static, "if", 89, 142, 213, 8, CS_GROUP | CS_NOTIFY},
            {IDC_CHOICE_C, K::Static, "that", 89, 159, 213, 8, CS_GROUP | CS_NOTIFY},
            {IDC_CHOICE_D, K::Static, "which", 89, 176, 213, 8, CS_GROUP | CS_NOTIFY},
            {IDC_TIME, K::Static, "time", 73, 9, 39, 11, CS_NONE},
            {IDC_STATIC, K::Static, "TIME：", 50, 9, 22, 11, CS_NONE},
            {IDC_TEST_NO, K::Static, "問題番号", 43, 26, 31, 9, CS_CENTER},
        }};
    return t;
}

// The same page layout with fields to type in. The choices are edit boxes on the radio buttons'
// rows, and IDC_ANSWER is captioned "Add", so code that handles this id has to know which page it
// came from.
const DialogTemplate& EditPageTemplate() {
    // Tab runs through number, question, choices A to D and comment before it reaches the buttons,
    // because the rows are listed that way. IDC_RADIO_NONE lies hidden exactly over radio D at 54,
    // 174 and has no CS_GROUP, so it belongs to the same group: selecting it leaves A to D all
    // unselected. It must stay after radio A and ahead of any row that opens a new group.
    static const DialogTemplate t{
        IDD_EDIT_PAGE,
        nullptr,
        339,
        343,
        DialogFont::ShellDlg8,
        DS_CHILD,
        nullptr,
        {
            {IDC_NUMBER, K::Edit, nullptr, 121, 9, 50, 12,
             CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL | CS_RIGHT, nullptr, "問題番号"},
            {IDC_EDIT_QUESTION, K::Edit, nullptr, 7, 38, 326, 54,
             CS_BORDER | CS_TABSTOP | CS_MULTILINE | CS_WANTRETURN, nullptr, "Question"},
            {IDC_EDIT_CHOICE_A, K::Edit, nullptr, 90, 123, 234, 12,
             CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL, nullptr, "(A)"},
            {IDC_EDIT_CHOICE_B, K::Edit, nullptr, 90, 140, 234, 12,
             CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL, nullptr, "(B)"},
            {IDC_EDIT_CHOICE_C, K::Edit, nullptr, 90, 157, 234, 12,
             CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL, nullptr, "(C)"},
            {IDC_EDIT_CHOICE_D, K::Edit, nullptr, 90, 174, 234, 12,
             CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL, nullptr, "(D)"},
            {IDC_COMMENT, K::Edit, nullptr, 6, 247, 325, 84,
             CS_BORDER | CS_TABSTOP | CS_MULTILINE | CS_WANTRETURN | CS_VSCROLL, nullptr,
             "Comment"},
            {IDC_ANSWER, K::PushButton, "Add", 146, 208, 43, 14, CS_TABSTOP},
            {IDC_UPDATE, K::PushButton, "Update", 46, 208, 43, 14, CS_TABSTOP},
            {IDC_PREV, K::PushButton, "<< PREV", 96, 208, 43, 14, CS_TABSTOP},
            {IDC_NEXT, K::PushButton, "NEXT >>", 198, 208, 43, 14, CS_TABSTOP},
            {IDC_MOVE, K::DefPushButton, "Move", 225, 8, 45, 15, CS_TABSTOP},
            {IDC_QUESTION_FRAME, K::GroupBox, "Question:", 0, 25, 339, 75, CS_NONE},
            {IDC_COMMENT_FRAME, K::GroupBox, "Comment:", 0, 233, 339, 106, CS_NONE},
            {IDC_STATIC, K::Static, "/", 177, 11, 11, 9, CS_GROUP},
            {IDC_TOTAL, K::Static, "Static", 188, 11, 31, 9, CS_GROUP},
            {IDC_STATIC, K::GroupBox, "Answer", 0, 108, 339, 90, CS_NONE},
            // The arrow keys move the choice within the group once Tab has brought the focus in.
            {IDC_RADIO_A, K::RadioButton, " (A)：", 54, 123, 36, 12, CS_GROUP | CS_TABSTOP},
            {IDC_RADIO_B, K::RadioButton, " (B)：", 54, 140, 36, 12, CS_TABSTOP},
            {IDC_RADIO_C, K::RadioButton, " (C)：", 54, 157, 36, 12, CS_TABSTOP},
            {IDC_RADIO_D, K::RadioButton, " (D)：", 54, 174, 36, 12, CS_TABSTOP},
            {IDC_RADIO_NONE, K::RadioButton, nullptr, 54, 174, 36, 12, CS_HIDDEN},
            {IDC_CLEAR, K::PushButton, "Clear", 7, 146, 43, 14, CS_TABSTOP},
            {IDC_DELETE, K::PushButton, "Delete", 269, 208, 43, 14, CS_TABSTOP},
        }};
    return t;
}

// OK and cancel are listed first, so they come before the text box in tab order although they are
// drawn below it. The box keeps a margin of 7 units on both sides: 7 + 180 = 187 of 194.
const DialogTemplate& ResultDialogTemplate() {
    // IDC_RESULT has the number 1031, which is also choice B's edit box on the edit page; look it
    // up in this dialog only.
    static const DialogTemplate t{
        IDD_RESULT,
        "テスト結果",
        194,
        197,
        DialogFont::ShellDlg8,
        // Not visible when created: the answer page hides it at once, and on this toolkit a
        // window shown and hidden at once may still appear.
        DS_CAPTION | DS_SYSMENU | DS_TOPMOST | DS_CENTER,
        nullptr,
        {
            {IDOK, K::DefPushButton, "OK", 39, 176, 50, 14, CS_TABSTOP},
            {IDCANCEL, K::PushButton, "キャンセル", 103, 176, 50, 14, CS_TABSTOP},
            {IDC_RESULT, K::Edit, nullptr, 7, 8, 180, 155,
             CS_MULTILINE | CS_WANTRETURN | CS_VSCROLL | CS_TABSTOP, nullptr, "テスト結果"},
        }};
    return t;
}

// The controls leave two bands free, from 0 to 175 above the first caption and from 184 to 337
// between the two captions. A control added there would cover space that the layout keeps open.
const DialogTemplate& GraphDialogTemplate() {
    // The second caption names the colours of the bars or lines, blue for answers and pink for
    // correct ones, so it has to change along with the drawing. The "0" and "50" at either end of
    // that row are just the initial texts. The close button has an id of its own, not IDCANCEL.
    static const DialogTemplate t{
        IDD_GRAPH,
        "Graph",
        258,
        373,
        DialogFont::ShellDlg8,
        DS_CAPTION | DS_SYSMENU | DS_MINIMIZEBOX,
        nullptr,
        {
            {IDC_STATIC, K::Static, "正解率の推移 (%)", 70, 175, 117, 9, CS_CENTER | CS_GROUP},
            {IDC_STATIC, K::Static, "各問題の回答数：青，正解数：ピンク", 69, 337, 117, 9,
             CS_CENTER | CS_GROUP},
            {IDC_PREV_PAGE, K::PushButton, "<<", 79, 353, 42, 13, CS_TABSTOP},
            {IDC_NEXT_PAGE, K::PushButton, ">>", 136, 353, 42, 13, CS_TABSTOP},
            {IDC_PAGE_START, K::Static, "0", 14, 337, 47, 11, CS_GROUP},
            {IDC_PAGE_END, K::Static, "50", 198, 337, 46, 10, CS_RIGHT | CS_GROUP},
            {IDC_GRAPH_CLOSE, K::PushButton, "Close", 204, 353, 42, 13, CS_TABSTOP},
        }};
    return t;
}

// The labels are right-aligned and end where their edit boxes begin: 14 + 48 = 62 and 15 + 47 =
// 62. Keep that sum when a label or box is moved.
const DialogTemplate& OptionDialogTemplate() {
    // The group box without a caption spans 31 to 166 across and 95 to 126 down, and so frames
    // only the check box for reopening the file, at 46, 106. Membership is by position alone,
    // since neither row refers to the other.
    static const DialogTemplate t{
        IDD_OPTION,
        "Option",
        214,
        156,
        DialogFont::ShellDlg8,
        DS_CAPTION | DS_SYSMENU,
        nullptr,
        {
            {IDOK, K::DefPushButton, "OK", 157, 7, 50, 14, CS_TABSTOP},
            {IDCANCEL, K::PushButton, "キャンセル", 157, 24, 50, 14, CS_TABSTOP},
            {IDC_TEST_COUNT, K::Edit, nullptr, 62, 17, 57, 12,
             CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL, nullptr, "問題数"},
            {IDC_STATIC, K::Static, "問題数：", 14, 19, 48, 8, CS_RIGHT | CS_GROUP},
            {IDC_STATIC, K::Static, "制限時間：", 15, 42, 47, 8, CS_RIGHT | CS_GROUP},
            {IDC_TIME_LIMIT, K::Edit, nullptr, 62, 40, 57, 12,
             CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL, nullptr, "制限時間"},
            {IDC_AUTO_COMMENT, K::CheckBox, "自動的にコメントを閉じる。", 33, 66, 122, 13,
             CS_TABSTOP},
            {IDC_SAVE_SETTINGS, K::CheckBox, "問題数，制限時間を保存。", 33, 82, 122, 13,
             CS_TABSTOP},
            {IDC_REOPEN_FILE, K::CheckBox, "次回も同じファイルを開く。", 46, 106, 104, 13,
             CS_TABSTOP},
            {IDC_STATIC, K::GroupBox, "", 31, 95, 135, 31, CS_NONE},
            {IDC_WEAK_FIRST, K::CheckBox, "苦手な問題から出題する。", 33, 129, 122, 13, CS_TABSTOP},
        }};
    return t;
}

// In the graph's style; tall enough for about 20 rows of the list.
const DialogTemplate& MissedDialogTemplate() {
    // Close uses IDCANCEL here, so it shares the dialog's ordinary cancel path. Its right edge,
    // 291 + 42 = 333, lines up with that of the list, 7 + 326.
    static const DialogTemplate t{
        IDD_MISSED,
        "Missed",
        340,
        344,
        DialogFont::ShellDlg8,
        DS_CAPTION | DS_SYSMENU | DS_MINIMIZEBOX,
        nullptr,
        {
            {IDC_MISSED_LIST, K::ListView, nullptr, 7, 7, 326, 310, CS_BORDER | CS_TABSTOP, nullptr,
             "Missed"},
            {IDC_MISSED_STATUS, K::Static, "", 7, 326, 230, 9, CS_GROUP},
            {IDCANCEL, K::PushButton, "Close", 291, 324, 42, 13, CS_TABSTOP},
        }};
    return t;
}

// IDC_ABOUT_HELP shares the number 1043 with the graph's close button, which is harmless only
// while each is handled within its own dialog.
const DialogTemplate& AboutDialogTemplate() {
    // LoadAppIcon() is called while the table is built, and the pointer it returns refers to a
    // static that outlives t. MERIX_VERSION is joined to the text before it at compile time, so it
    // must be a string literal. CS_NOPREFIX on that line keeps an ampersand in the version from
    // being taken as a mnemonic mark.
    static const DialogTemplate t{
        IDD_ABOUTBOX,
        "MERIXのﾊﾞｰｼﾞｮﾝ情報",
        235,
        127,
        DialogFont::PGothic9,
        DS_CAPTION | DS_SYSMENU | DS_CENTER,
        nullptr,
        {
            {IDC_STATIC, K::Icon, nullptr, 21, 25, 18, 21, CS_NONE, LoadAppIcon()},
            {IDC_STATIC, K::Static, "MERIX Version " MERIX_VERSION, 52, 23, 119, 8,
             CS_GROUP | CS_NOPREFIX},
            {IDC_STATIC, K::Static, "© 2026 MERIX 開発チーム", 52, 41, 115, 8, CS_GROUP},
            {IDOK, K::DefPushButton, "OK", 176, 19, 44, 14, CS_GROUP | CS_TABSTOP},
            // The help page's title, under the lines above as the maker's address would be: with
            // no web page of its own, the program offers its manual.
            {IDC_ABOUT_HELP, K::PushButton, "MERIX ヘルプ", 52, 59, 141, 11,
             CS_TABSTOP | CS_FLAT | CS_LEFT},
        }};
    return t;
}
