#pragma once
// The real main window in a real X server, with message boxes and file dialogs answered.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>
// After the native label, which it builds on.
#include <wx/generic/stattextg.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestHooks.h"
#include "WindowProbes.h"
#include "app/CMerixApp.h"
#include "app/CMerixDlg.h"
#include "platform/CRichEditCtrl.h"
#include "platform/CWinApp.h"
#include "res/Resources.h"
#include "text/CodePage.h"

// The bank's question texts, in order.
inline std::vector<std::string> QuestionTexts() {
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(theApp.GetQuestionCount()));
    for (int i = 0; i < theApp.GetQuestionCount(); ++i)
        texts.push_back(theApp.GetQuestion(i)->m_strQuestion.str());
    return texts;
}

// Answers every question of the running test right, through the answer page's controls.
inline void AnswerTestRight() {
    CAnswerPage& page = theDlg.AnswerPage();
    while (theApp.m_nMode == MODE_TEST) {
        const int index = theApp.m_testOrder.at(page.m_nTestPos) - 1;
        const int right = theApp.GetQuestion(index)->m_nAnswer;
        dynamic_cast<wxRadioButton*>(page.GetControl(IDC_RADIO_A + right))->SetValue(true);
        page.OnCommand(IDC_ANSWER);
    }
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char arg0[] = "merix_window_tests";
        static char* argv[] = {arg0, nullptr};
        ASSERT_TRUE(InitWindowSystem(argc, argv));
        TestHooks::Enable();
        TestHooks::Reset();
        // The two global objects outlive a test when the whole program runs at once.
        theApp.ClearQuestions();
        theDlg.SetCurrentFile(CString());
        theApp.m_nMode = MODE_ANSWER;
        theApp.m_pMainWnd = &theDlg;
        if (BeforeCreate()) {
            ASSERT_TRUE(theDlg.Create());
            PumpWindowEvents();
        }
    }

    // The file and the code page a test loaded are not the next test's.
    void TearDown() override {
        theDlg.DestroyWindow();
        PumpWindowEvents();
        theDlg.SetCurrentFile(CString());
        CodePage::Use(CodePage::Kind::Cp932);
    }

    // Override to prepare files before the main window comes up; false: do not create it.
    virtual bool BeforeCreate() { return true; }

    // A fresh folder for this test's files.
    static std::filesystem::path TempDir() {
        const char* base = std::getenv("MERIX_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp/merix-tests") /
                                    (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    static std::string Messages() {
        std::string all;
        for (const auto& record : TestHooks::MessageBoxes())
            all += CodePage::ToUtf8(record.text) + "\n";
        return all;
    }

    static CString Sjis(const char* utf8) { return CodePage::FromUtf8(utf8); }

    // The text a dialog's edit box or label shows.
    static wxString ShownText(CDialog& dlg, int nID) {
        wxWindow* pControl = dlg.GetControl(nID);
        if (auto* pText = dynamic_cast<wxTextCtrl*>(pControl)) return pText->GetValue();
        if (auto* pGeneric = dynamic_cast<wxGenericStaticText*>(pControl))
            return pGeneric->GetLabelText();
        if (auto* pLabel = dynamic_cast<wxStaticText*>(pControl)) return pLabel->GetLabelText();
        ADD_FAILURE() << "control " << nID
                      << (pControl ? " is neither a text box nor a label"
                                   : " is not in the dialog");
        return wxString();
    }

    // Whether a dialog's check box is checked.
    static bool IsChecked(CDialog& dlg, int nID) {
        auto* pBox = dynamic_cast<wxCheckBox*>(dlg.GetControl(nID));
        if (!pBox) ADD_FAILURE() << "control " << nID << " is no check box of the dialog";
        return pBox && pBox->GetValue();
    }

    // The answer page's question box, reached by its id through the layer as the page reaches
    // it; for the length of one expression.
    static std::unique_ptr<CRichEditCtrl> QuestionBox() {
        auto pBox = std::make_unique<CRichEditCtrl>();
        pBox->Attach(theDlg.AnswerPage().GetControl(IDC_QUESTION));
        return pBox;
    }

    // Runs the event loop until the condition holds; false if it does not within a while.
    static bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            PumpWindowEvents();
            wxMilliSleep(2);
        }
        return done();
    }

    // Waits until the window system has mapped a shown pop-up, as a person would before
    // answering it.
    static void WaitUntilMapped(wxWindow* pWnd) {
        using GetWindow = void* (*)(void*);
        using GetState = int (*)(void*);
        static const auto getWindow =
            reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
        static const auto getState =
            reinterpret_cast<GetState>(dlsym(RTLD_DEFAULT, "gdk_window_get_state"));
        constexpr int kWithdrawn = 1;  // GDK_WINDOW_STATE_WITHDRAWN
        for (int i = 0; i < 500 && getWindow && getState; ++i) {
            PumpWindowEvents();
            void* pGdkWindow = getWindow(pWnd->GetHandle());
            if (pGdkWindow && !(getState(pGdkWindow) & kWithdrawn)) break;
            wxMilliSleep(2);
        }
        PumpWindowEvents();
    }
};
