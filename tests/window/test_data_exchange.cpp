// Data exchange on a small dialog of the tests' own: members to controls and back, refusals.

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstring>

#include "WindowTest.h"

namespace {

constexpr int IDC_COUNT = 200;
constexpr int IDC_NAME = 201;
constexpr int IDC_NOTE = 202;
constexpr int IDC_FIRST = 203;
constexpr int IDC_OFFSET = 207;

const DialogTemplate& SmallTemplate() {
    using K = ControlKind;
    static const DialogTemplate t{
        900,
        "Small",
        200,
        120,
        DialogFont::ShellDlg8,
        DS_CAPTION | DS_SYSMENU,
        nullptr,
        {
            {IDC_COUNT, K::Edit, nullptr, 10, 10, 50, 12, CS_BORDER | CS_TABSTOP},
            {IDC_NAME, K::Edit, nullptr, 10, 30, 100, 12, CS_BORDER | CS_TABSTOP},
            {IDC_NOTE, K::Edit, nullptr, 10, 50, 100, 30, CS_BORDER | CS_MULTILINE},
            {IDC_FIRST, K::RadioButton, "one", 120, 10, 40, 12, CS_GROUP},
            {IDC_FIRST + 1, K::RadioButton, "two", 120, 25, 40, 12, CS_NONE},
            {IDC_FIRST + 2, K::RadioButton, "three", 120, 40, 40, 12, CS_NONE},
            {IDC_OFFSET, K::Edit, nullptr, 120, 60, 40, 12, CS_BORDER | CS_GROUP},
        }};
    return t;
}

class SmallDialog : public CDialog {
public:
    SmallDialog() : CDialog(SmallTemplate()) {}
    unsigned m_nCount = 5;
    CString m_strName = "before";
    CString m_strNote;
    int m_nPick = 1;
    int m_nOffset = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDV_MinMaxUInt(pDX, m_nCount, 0, 10000);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_NOTE, m_strNote);
        DDX_Radio(pDX, IDC_FIRST, m_nPick);
        DDX_Text(pDX, IDC_OFFSET, m_nOffset);
    }
};

class DataExchange : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(m_dialog.Create(&theDlg));
        m_dialog.GetWxWindow()->Show();
        PumpWindowEvents();
    }
    void TearDown() override {
        m_dialog.DestroyWindow();
        WindowTest::TearDown();
    }
    wxTextCtrl* Text(int nID) { return dynamic_cast<wxTextCtrl*>(m_dialog.GetControl(nID)); }

    SmallDialog m_dialog;
};

}  // namespace

TEST_F(DataExchange, WritesMembersAndReadsThemBack) {
    m_dialog.m_strNote = Sjis("一行目\r\n二行目\r三行目");
    m_dialog.UpdateData(FALSE);
    EXPECT_EQ(Text(IDC_COUNT)->GetValue(), "5");
    EXPECT_EQ(Text(IDC_NOTE)->GetValue().utf8_string(), "一行目\n二行目\n三行目");
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(m_dialog.GetControl(IDC_FIRST + 1))->GetValue());

    // Untouched text comes back byte for byte, whatever the display made of it.
    m_dialog.m_strNote.Empty();
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(m_dialog.m_strNote, Sjis("一行目\r\n二行目\r三行目"));

    // Typed line breaks come back as CR LF, a typed number as its value.
    Text(IDC_NOTE)->ChangeValue(wxString::FromUTF8("上\n下"));
    Text(IDC_COUNT)->ChangeValue(" 42 ");
    Text(IDC_OFFSET)->ChangeValue("-7");
    dynamic_cast<wxRadioButton*>(m_dialog.GetControl(IDC_FIRST + 2))->SetValue(true);
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(m_dialog.m_strNote, Sjis("上\r\n下"));
    EXPECT_EQ(m_dialog.m_nCount, 42u);
    EXPECT_EQ(m_dialog.m_nOffset, -7);
    EXPECT_EQ(m_dialog.m_nPick, 2);
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(DataExchange, RefusalsStopTheReadBackAtTheRefusedControl) {
    struct Case {
        const char* typed;
        const char* message;
        unsigned countAfter;
    };
    const Case cases[] = {
        {"abc", "正の整数を入力してください。", 5},
        {"", "正の整数を入力してください。", 5},
        {"-3", "正の整数を入力してください。", 5},
        {"4294967296", "正の整数を入力してください。", 5},
        {"10001", "0 から 10000 までの整数を入力してください。", 10001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_dialog.m_nCount = 5;
        m_dialog.m_strName = "before";
        m_dialog.UpdateData(FALSE);
        TestHooks::MessageBoxes().clear();
        Text(IDC_COUNT)->ChangeValue(c.typed);
        Text(IDC_NAME)->ChangeValue("typed");

        EXPECT_FALSE(m_dialog.UpdateData(TRUE));
        ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u);
        const auto& box = TestHooks::MessageBoxes()[0];
        EXPECT_EQ(CodePage::ToUtf8(box.text), c.message);
        EXPECT_EQ(box.caption, CString("merix_window_tests"));
        EXPECT_EQ(m_dialog.m_nCount, c.countAfter);
        EXPECT_EQ(m_dialog.m_strName, CString("before")) << "read on past the refusal";
        long from = -1, to = -1;
        Text(IDC_COUNT)->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, static_cast<long>(std::strlen(c.typed)));
    }
}

TEST_F(DataExchange, IntegerBoxRefusesWhatIsNotAnInteger) {
    Text(IDC_OFFSET)->ChangeValue("1.5");
    EXPECT_FALSE(m_dialog.UpdateData(TRUE));
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1u);
    EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes()[0].text), "整数を入力してください。");
}

TEST_F(DataExchange, OkOnAModelessDialogHidesItAndCancelKeepsTheMembers) {
    Text(IDC_COUNT)->ChangeValue("9");
    m_dialog.OnCommand(IDCANCEL);
    EXPECT_FALSE(IsShown(m_dialog));
    EXPECT_EQ(m_dialog.m_nCount, 5u);
    m_dialog.GetWxWindow()->Show();
    m_dialog.OnCommand(IDOK);
    EXPECT_FALSE(IsShown(m_dialog));
    EXPECT_EQ(m_dialog.m_nCount, 9u);
    EXPECT_TRUE(m_dialog.IsCreated());
}
