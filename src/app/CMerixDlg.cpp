#include "app/CMerixDlg.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "app/CMerixApp.h"
#include "bank/TestBookkeeping.h"
#include "files/FileBytes.h"
#include "files/QuestionFile.h"
#include "files/ReadErrorText.h"
#include "files/RollbackCopy.h"
#include "files/SafeFile.h"
#include "files/SaveErrorText.h"
#include "files/ScoreLog.h"
#include "files/SettingsFile.h"
#include "files/Utf16Mark.h"
#include "platform/CFileDialog.h"
#include "platform/CMenu.h"
#include "platform/ControlStyle.h"
#include "platform/Desktop.h"
#include "platform/FilePaths.h"
#include "platform/MessageBox.h"
#include "platform/PlaceBeside.h"
#include "res/Resources.h"
#include "res/ToolbarBitmap.h"
#include "text/CodePage.h"

namespace {

// Pixel figures of 96 dpi, each scaled to the desktop's text resolution where it is used.
constexpr int kPageLeft = 10;
constexpr int kPageTop = 30;
constexpr int kCommentAreaHeight = 190;
constexpr int kHiddenCommentHeight = 175;  // what start-up takes off the template's height
constexpr UINT_PTR kCountdownTimer = 1;
constexpr int kToolWindowLeft = 10;  // where the graph and the version dialog show on the screen
constexpr int kToolWindowTop = 30;
constexpr int kToolWindowGap = 10;

CString Text(const char* utf8) { return CodePage::FromUtf8(utf8); }

CString FileFilter() { return Text("CSV(*.csv)|*.csv|すべてのファイル(*.*)|*.*||"); }

// "3, 17 行目の引用符が対になっていません。", with how many more lines there are.
CString UnpairedQuotesMessage(const UnpairedQuotes& unpaired) {
    std::string text;
    for (const size_t nLine : unpaired.lines) {
        if (!text.empty()) text += ", ";
        text += std::to_string(nLine);
    }
    text += " 行目";
    if (unpaired.nRecords > unpaired.lines.size())
        text += "（ほか " + std::to_string(unpaired.nRecords - unpaired.lines.size()) + " 行）";
    return Text((text + "の引用符が対になっていません。").c_str());
}

}  // namespace

CMerixDlg::CMerixDlg()
    : CDialog(MainDialogTemplate()),
      m_hIcon(LoadAppIcon()),
      m_answerPage(*this, theApp, m_options),
      m_editPage(theApp, [this] { m_missedDlg.Reload(); }),
      m_graphDlg(theApp),
      m_optionDlg([this](const Options& options) { m_options = options; }),
      m_aboutDlg([this] { OnHelpPage(); }),
      m_missedDlg(theApp, [this](unsigned nIndex) { ShowMissedQuestion(nIndex); }) {
    MapCommand(ID_FILE_NEW_BANK, &CMerixDlg::OnNew);
    MapCommand(ID_FILE_OPEN, &CMerixDlg::OnOpen);
    MapCommand(ID_FILE_SAVE, &CMerixDlg::OnSave);
    MapCommand(ID_FILE_EXIT, &CMerixDlg::OnExit);
    MapCommand(ID_MODE_ANSWER, &CMerixDlg::OnAnswerMode);
    MapCommand(ID_MODE_EDIT, &CMerixDlg::OnEditMode);
    MapCommand(ID_MODE_TEST, &CMerixDlg::OnTest);
    MapCommand(ID_VIEW_COMMENT, &CMerixDlg::OnComment);
    MapCommand(ID_VIEW_GRAPH, &CMerixDlg::OnGraph);
    MapCommand(ID_VIEW_OPTION, &CMerixDlg::OnOption);
    MapCommand(ID_VIEW_MISSED, &CMerixDlg::OnMissed);
    MapCommand(ID_HELP_PAGE, &CMerixDlg::OnHelpPage);
    MapCommand(ID_APP_ABOUT, &CMerixDlg::OnVersion);
}

CMerixDlg::~CMerixDlg() {
    if (m_options.saveSettings) SaveSettings();
    CMerixDlg::StopCountdown();
    theApp.ClearQuestions();
}

BOOL CMerixDlg::OnInitDialog() {
    // The values of a start without a settings file; the file, read below, may change them.
    m_options.testCount = Options().testCount;
    m_options.timeLimit = Options().timeLimit;
    CDialog::OnInitDialog();

    const CString strAboutMenu = LoadStringResource(IDS_ABOUTBOX);
    if (CMenu* pSysMenu = GetSystemMenu(); pSysMenu && !strAboutMenu.IsEmpty()) {
        pSysMenu->AppendMenu(MF_SEPARATOR);
        pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
    }
    SetIcon(m_hIcon);

    m_answerPage.Create(this);
    m_editPage.Create(this);
    m_graphDlg.Create(this);
    m_optionDlg.Create(this);
    m_aboutDlg.Create(this);
    m_missedDlg.Create(this);

    OnAnswerMode();
    LoadSettings();
    OpenStartFile();
    m_optionDlg.LoadValues(m_options);

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM) ||
        !m_wndToolBar.LoadToolBar(MainToolbar())) {
        AfxMessageBox(Text("ツールバー初期化失敗"));
    }
    SetupToolbarImages();
    const CSize toolbarSize = m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
    CRect client;
    GetClientRect(&client);
    m_wndToolBar.MoveWindow(0, 0, client.Width(), toolbarSize.cy);

    const CRect window = GetPlacementRect();
    MoveWindow(window.left, window.top, window.Width(),
               window.Height() - ScaleToText(kHiddenCommentHeight));
    m_bCommentOpen = false;
    ShowCommentArea(false);
    return TRUE;
}

void CMerixDlg::SetupToolbarImages() {
    LoadButtonImages(m_imlNormal);
    LoadButtonImages(m_imlDisabled);
    LoadButtonImages(m_imlHot);
    m_wndToolBar.SetImageList(&m_imlNormal);
    m_wndToolBar.SetDisabledImageList(&m_imlDisabled);
    m_wndToolBar.SetHotImageList(&m_imlHot);
}

void CMerixDlg::LoadButtonImages(CImageList& imageList) {
    CBitmap strip(kToolbarImageWidth * kToolbarImageCount, kToolbarImageHeight,
                  LoadToolbarBitmap());
    strip.ReplaceColour(RGB(kToolbarFaceGrey, kToolbarFaceGrey, kToolbarFaceGrey),
                        GetSysColor(COLOR_BTNFACE));
    imageList.Create(kToolbarImageWidth, kToolbarImageHeight, ILC_COLOR24, 8, 0);
    imageList.Add(&strip, RGB(0, 0, 0));
    strip.DeleteObject();
}

void CMerixDlg::OnSysCommand(UINT nID, long lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout([this] { OnHelpPage(); });
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// --- Question file, score log, settings ---------------------------------------------------

int CMerixDlg::LoadQuestionFile(const char* pszPath) {
    OfferRollback(pszPath);
    QuestionFileContents contents;
    if (!ReadQuestionFile(pszPath, contents)) {
        m_loadError = contents.error;
        if (m_loadError == Utf16FileError()) AfxMessageBox(Text("UTF-16 のファイルは開けません。"));
        return kQuestionFileNotOpened;
    }
    // The file decides the code page of everything from here on.
    CodePage::Use(contents.kind);
    SetWindowText(PathForDisplay(pszPath));
    theApp.ClearQuestions();
    for (auto& question : contents.questions) theApp.AddQuestion(question.release());
    m_graphDlg.Invalidate(TRUE);
    m_missedDlg.Reload();
    ReadScoreLog();
    m_answerPage.ShowQuestion(0);
    m_editPage.ShowQuestion(0);
    m_bSaveNeedsName = contents.unpaired.nRecords != 0;
    if (m_bSaveNeedsName) AfxMessageBox(UnpairedQuotesMessage(contents.unpaired));
    return 0;
}

void CMerixDlg::OpenStartFile() {
    const CString strRemembered = std::exchange(m_strFileName, CString());
    if (m_strStartFile.IsEmpty()) {
        m_options.reopenFile = TakeFileName(strRemembered) &&
                               LoadQuestionFile(m_strFileName) != kQuestionFileNotOpened;
        if (m_options.reopenFile) return;
        m_strFileName.Empty();
        m_strFileToReopen = strRemembered;
        return;
    }
    if (TakeFileName(m_strStartFile)) {
        if (LoadQuestionFile(m_strFileName) != kQuestionFileNotOpened) {
            m_options.reopenFile = true;
            return;
        }
        // A UTF-16 file has been told already.
        if (m_loadError != Utf16FileError()) {
            AfxMessageBox(Text("ファイルを開けませんでした。\n\n") + PathForDisplay(m_strFileName) +
                          "\n" + Text(ReadErrorText(m_loadError).c_str()));
        }
        m_strFileName.Empty();
    }
    // The settings keep the remembered name as they had it.
    m_strFileToReopen = strRemembered;
    m_options.reopenFile = !strRemembered.IsEmpty();
}

int CMerixDlg::SaveQuestionFileAs() {
    SaveFailures failures;
    SaveQuestionsAs(failures);
    ReportSaveFailures(failures);
    return 0;
}

int CMerixDlg::SaveQuestionFile() {
    SaveFailures failures;
    SaveQuestions(failures);
    ReportSaveFailures(failures);
    return 0;
}

void CMerixDlg::SaveTestResults() {
    SaveFailures failures;
    // The questions first: the log is then checked against the file they are really in.
    SaveQuestions(failures);
    WriteLog(failures);
    ReportSaveFailures(failures);
}

void CMerixDlg::SaveQuestionsAs(SaveFailures& failures) {
    CFileDialog dialog(FALSE, m_strFileName, OFN_OVERWRITEPROMPT, FileFilter(), this,
                       Text("ファイルを選択"));
    if (dialog.DoModal() != IDOK || !TakeFileName(dialog.GetPathName())) return;
    // A name the user chose may be saved into, whatever the file there held.
    m_bSaveNeedsName = false;
    WriteQuestions(failures);
}

bool CMerixDlg::SavesInPlace() const { return !m_strFileName.IsEmpty() && !m_bSaveNeedsName; }

void CMerixDlg::SaveQuestions(SaveFailures& failures) {
    // Without a file to save into, asking for a name is the only way not to lose the counts.
    if (!SavesInPlace()) {
        SaveQuestionsAs(failures);
        return;
    }
    WriteQuestions(failures);
}

void CMerixDlg::WriteQuestions(SaveFailures& failures) {
    const std::error_code error = WriteQuestionFile(m_strFileName, theApp.m_questions);
    Collect(m_strFileName, error, failures);
    if (!error) theApp.MarkSaved();
}

int CMerixDlg::ReadScoreLog() {
    std::fill(std::begin(theApp.m_rateHistory), std::end(theApp.m_rateHistory), 0);
    theApp.m_nRateCount = 0;
    if (ScoreLogIsQuestionFile(m_strFileName)) return kScoreLogNotOpened;
    const CString path = ScoreLogPath(m_strFileName);
    OfferRollback(path);
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return kScoreLogNotOpened;
    ParseScoreLog(bytes, theApp.m_rateHistory, theApp.m_nRateCount);
    return 0;
}

int CMerixDlg::WriteScoreLog() {
    SaveFailures failures;
    WriteLog(failures);
    ReportSaveFailures(failures);
    return 0;
}

void CMerixDlg::WriteLog(SaveFailures& failures) {
    // Without a file the log would be a stray ".log" in the working folder, and beside a file
    // the bank was not saved into it would belong to no questions; a log that is the question
    // file itself would replace the questions. The history stays in memory.
    if (!SavesInPlace() || ScoreLogIsQuestionFile(m_strFileName)) return;
    const CString path = ScoreLogPath(m_strFileName);
    Collect(path,
            WriteFileReplacing(path, FormatScoreLog(theApp.m_rateHistory, theApp.m_nRateCount)),
            failures);
}

void CMerixDlg::Collect(const char* pszPath, std::error_code error, SaveFailures& failures) {
    if (error) failures.emplace_back(CString(pszPath), error);
}

void CMerixDlg::ReportSaveFailures(const SaveFailures& failures) {
    if (failures.empty()) return;
    CString message = Text("ファイルを保存できませんでした。");
    for (const auto& [path, error] : failures) {
        message += "\n\n";
        message += PathForDisplay(path);
        message += "\n";
        message += Text(SaveErrorText(error).c_str());
    }
    AfxMessageBox(message);
}

void CMerixDlg::OfferRollback(const char* pszPath) {
    if (CheckRollbackCopy(pszPath) != RollbackFinding::kTorn) return;
    CString message = Text("前回の保存が途中で中断されたため、このファイルは壊れています。\n\n");
    message += PathForDisplay(pszPath);
    message += Text(
        "\n\n保存する前の内容に戻しますか？\n"
        "戻さない場合は、ファイルをこのまま開き、保存する前の内容の控えを"
        "次に開くときのために残します。");
    if (AfxMessageBox(message, MB_YESNO) != IDYES) return;
    if (const std::error_code error = RestoreRollbackCopy(pszPath)) {
        CString failed = Text("元に戻せませんでした。\n\n");
        failed += PathForDisplay(pszPath);
        failed += "\n";
        failed += Text(SaveErrorText(error).c_str());
        AfxMessageBox(failed);
    }
}

bool CMerixDlg::TakeFileName(const CString& strPath) {
    if (strPath.GetLength() > kMaxPathBytes) {
        CString message = Text("ファイル名が長すぎます。\n");
        message += PathForDisplay(strPath);
        AfxMessageBox(message);
        return false;
    }
    m_strFileName = strPath;
    return true;
}

// --- Commands ------------------------------------------------------------------------------

bool CMerixDlg::SaveEditsFirst() {
    if (!theApp.HasUnsavedEdits()) return true;
    switch (AfxMessageBox(Text("変更を保存しますか？"), MB_YESNOCANCEL)) {
        case IDYES:
            // A cancelled dialog or a failed save keeps the edits, and the user where they were.
            OnSave();
            return !theApp.HasUnsavedEdits();
        case IDNO:
            return true;
        default:
            return false;
    }
}

void CMerixDlg::OnNew() {
    if (!SaveEditsFirst()) return;
    EndTestBeforeBankChanges();
    m_answerPage.ShowQuestion(0);
    m_editPage.ShowQuestion(0);
    theApp.ClearQuestions();
    m_answerPage.ShowQuestion(0);
    m_editPage.ShowQuestion(0);
    m_missedDlg.Reload();
    // The bank has no file now, so that a later test cannot overwrite the old one with these
    // questions; the old one is still the file to reopen at the next start.
    if (!m_strFileName.IsEmpty()) m_strFileToReopen = m_strFileName;
    m_strFileName.Empty();
    m_bSaveNeedsName = false;
    SetWindowText("MERIX");
}

void CMerixDlg::OnOpen() {
    if (!SaveEditsFirst()) return;
    EndTestBeforeBankChanges();
    m_answerPage.m_nIndex = 0;
    m_editPage.m_nIndex = 0;
    ChooseFile();
    m_answerPage.ShowQuestion(0);
    m_editPage.ShowQuestion(0);
}

void CMerixDlg::ChooseFile() {
    m_graphDlg.ResetPage();
    // A cancelled dialog changes nothing: the current file stays the current file.
    CFileDialog dialog(TRUE, m_strFileName, OFN_FILEMUSTEXIST, FileFilter(), this,
                       Text("ファイルを選択"));
    if (dialog.DoModal() == IDOK) OpenAsCurrentFile(dialog.GetPathName());
}

bool CMerixDlg::OpenAsCurrentFile(const CString& strPath) {
    const CString strPrevious = m_strFileName;
    if (!TakeFileName(strPath)) return false;
    if (LoadQuestionFile(m_strFileName) != kQuestionFileNotOpened) return true;
    // The bank still holds the previous file's questions, so that file stays the current one.
    m_strFileName = strPrevious;
    return false;
}

void CMerixDlg::OnSave() { SaveQuestionFileAs(); }

void CMerixDlg::OnExit() {
    if (SaveEditsFirst()) DestroyWindow();
}

void CMerixDlg::OnCancel() {
    // The close box and Escape end the program as Exit does.
    if (SaveEditsFirst()) CDialog::OnCancel();
}

void CMerixDlg::OnAnswerMode() {
    theApp.m_nMode = MODE_ANSWER;
    ShowPage(m_answerPage, true);
    ShowPage(m_editPage, false);
    CheckModeItems(MODE_ANSWER);
    m_answerPage.ShowQuestion(m_answerPage.m_nIndex);
    StopCountdown();
    m_answerPage.SetTime(m_options.timeLimit);
}

void CMerixDlg::OnEditMode() {
    theApp.m_nMode = MODE_EDIT;
    ShowPage(m_answerPage, false);
    ShowPage(m_editPage, true);
    CheckModeItems(MODE_EDIT);
    m_editPage.ShowQuestion(m_editPage.m_nIndex);
    StopCountdown();
}

void CMerixDlg::ShowPage(CDialog& page, bool bShow) {
    page.SetWindowPos(&wndTop, ScaleToText(kPageLeft), ScaleToText(kPageTop), 0, 0,
                      SWP_NOSIZE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CMerixDlg::CheckModeItems(int nMode) {
    CMenu* pMenu = GetMenu();
    if (!pMenu) return;
    pMenu->CheckMenuItem(ID_MODE_ANSWER, nMode == MODE_ANSWER ? MF_CHECKED : MF_UNCHECKED);
    pMenu->CheckMenuItem(ID_MODE_EDIT, nMode == MODE_EDIT ? MF_CHECKED : MF_UNCHECKED);
    pMenu->CheckMenuItem(ID_MODE_TEST, nMode == MODE_TEST ? MF_CHECKED : MF_UNCHECKED);
    m_missedDlg.ShowReadOnly(nMode == MODE_TEST);
}

void CMerixDlg::OnComment() {
    const CRect window = GetPlacementRect();
    const int change = ScaleToText(m_bCommentOpen ? -kCommentAreaHeight : kCommentAreaHeight);
    MoveWindow(window.left, window.top, window.Width(), window.Height() + change, TRUE);
    m_bCommentOpen = !m_bCommentOpen;
    ShowCommentArea(m_bCommentOpen);
    if (CMenu* pMenu = GetMenu())
        pMenu->CheckMenuItem(ID_VIEW_COMMENT, m_bCommentOpen ? MF_CHECKED : MF_UNCHECKED);
}

void CMerixDlg::ShowCommentArea(bool bShow) {
    for (CDialog* pPage :
         {static_cast<CDialog*>(&m_answerPage), static_cast<CDialog*>(&m_editPage)}) {
        pPage->ShowControl(IDC_COMMENT, bShow);
        pPage->ShowControl(IDC_COMMENT_FRAME, bShow);
    }
}

void CMerixDlg::OnTest() {
    if (theApp.GetQuestionCount() == 0) {
        AfxMessageBox(Text("問題を読み込んで下さい。"));
        return;
    }
    // A size of 0 would draw nothing, leaving no first question to ask.
    if (m_options.testCount == 0) {
        AfxMessageBox(Text("問題数を1以上にして下さい。"));
        return;
    }
    if (!AgreeThatTestSavesEdits()) return;
    OnAnswerMode();
    CheckModeItems(MODE_TEST);
    DrawTest(theApp, m_options.testCount, static_cast<unsigned>(std::time(nullptr)),
             m_options.weakFirst);
    StartCountdown(1);
    m_options.timeLimit = TestTimeLimit(m_options.timeLimit);
    m_answerPage.StartTest();
}

bool CMerixDlg::AgreeThatTestSavesEdits() {
    // Without a file to save into, the test's end asks for a name, which says enough.
    if (!theApp.HasUnsavedEdits() || theApp.EditsMayBeSavedByTest() || !SavesInPlace()) return true;
    if (AfxMessageBox(Text("テストの終わりに編集も保存されます。続けますか？"), MB_YESNO) != IDYES)
        return false;
    theApp.AgreeToSaveEditsByTest();
    return true;
}

void CMerixDlg::EndTestBeforeBankChanges() {
    // The drawn numbers belong to the bank being replaced; the test is abandoned as the
    // Answer command abandons it, before a file dialog could let its countdown run on. The save
    // question comes first, so that Cancel leaves a running test running.
    if (theApp.m_nMode == MODE_TEST) OnAnswerMode();
}

void CMerixDlg::OnGraph() {
    m_graphDlg.SetWindowPos(&wndTop, ScaleToText(kToolWindowLeft), ScaleToText(kToolWindowTop), 0,
                            0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CMerixDlg::OnOption() {
    CRect client;
    GetClientRect(&client);
    // At the client's size as a place, unless that leaves part of it off the screen, as with a
    // larger text size and the comment area open.
    CRect frame;
    m_optionDlg.GetWindowRect(&frame);
    const CPoint at = KeepOnScreen(GetWorkArea(), {client.Width(), client.Height()},
                                   {frame.Width(), frame.Height()});
    m_optionDlg.SetWindowPos(&wndTop, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CMerixDlg::OnMissed() {
    // Never over the graph, while it is open.
    CRect graph;
    if (m_graphDlg.IsWindowVisible()) m_graphDlg.GetWindowRect(&graph);
    CRect missed;
    m_missedDlg.GetWindowRect(&missed);
    CRect main;
    GetWindowRect(&main);
    const CPoint at = PlaceBeside(GetWorkArea(), main, {missed.Width(), missed.Height()}, graph,
                                  ScaleToText(kToolWindowGap));
    m_missedDlg.ShowAt(at.x, at.y);
}

void CMerixDlg::ShowMissedQuestion(unsigned nIndex) {
    if (theApp.m_nMode == MODE_EDIT) OnAnswerMode();
    m_answerPage.ShowQuestion(nIndex);
}

void CMerixDlg::OnVersion() {
    m_aboutDlg.SetWindowPos(&wndTop, ScaleToText(kToolWindowLeft), ScaleToText(kToolWindowTop), 0,
                            0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CMerixDlg::OnHelpPage() {
    const CString page = ProgramFilePath(ExecutableDirectory(), "help.htm");
    Desktop::Current().OpenInBrowser(page, [page] {
        AfxMessageBox(Text("ヘルプを開くブラウザーが見つかりません。\n") + PathForDisplay(page));
    });
}

void CMerixDlg::OnDropFiles(const std::vector<CString>& paths) {
    if (paths.empty()) return;
    if (paths.size() > 1) {
        AfxMessageBox(Text("一つにして下さい。"));
        // Its one message is all a drop shows: with edits to keep, nothing is loaded.
        if (theApp.HasUnsavedEdits()) return;
    } else if (!SaveEditsFirst()) {
        return;
    }
    EndTestBeforeBankChanges();
    m_graphDlg.ResetPage();
    const unsigned nAnswerIndex = std::exchange(m_answerPage.m_nIndex, 0);
    const unsigned nEditIndex = std::exchange(m_editPage.m_nIndex, 0);
    if (OpenAsCurrentFile(paths.front())) return;
    // Nothing was loaded, so the pages still show the questions they showed.
    m_answerPage.m_nIndex = nAnswerIndex;
    m_editPage.m_nIndex = nEditIndex;
}

BOOL CMerixDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    if (zDelta == 120)
        m_answerPage.OnPrev();
    else if (zDelta == -120)
        m_answerPage.OnNext();
    return CDialog::OnMouseWheel(nFlags, zDelta, pt);
}

void CMerixDlg::OnTestAnswerCounted() {
    m_graphDlg.Invalidate(TRUE);
    m_missedDlg.FollowTestAnswer();
}

void CMerixDlg::CloseCommentIfAuto() {
    if (m_options.autoComment && m_bCommentOpen) OnComment();
}

// --- Countdown -----------------------------------------------------------------------------

void CMerixDlg::StartCountdown(unsigned nSeconds) {
    if (m_nTimerId != 0) return;
    m_nTimerId = SetTimer(kCountdownTimer, nSeconds * 1000);
    if (m_nTimerId == 0) AfxMessageBox(Text("タイマーの作成に失敗しました"), MB_ICONERROR);
}

void CMerixDlg::StopCountdown() {
    if (m_nTimerId == 0) return;
    KillTimer(m_nTimerId);
    m_nTimerId = 0;
}

void CMerixDlg::OnTimer(UINT_PTR nIDEvent) {
    m_answerPage.OnTestTick();
    CDialog::OnTimer(nIDEvent);
}

// --- Options and settings ------------------------------------------------------------------

void CMerixDlg::LoadSettings() {
    SettingsContents contents{m_options, std::nullopt};
    if (!ReadSettingsFile(SettingsFilePath(ExecutableDirectory(), UserConfigDirectory()), contents))
        return;
    m_options = contents.options;
    m_options.saveSettings = true;
    // A cut name would open another file than the one remembered, and a path ends at a byte 0.
    if (contents.fileName && contents.fileName->GetLength() <= kMaxPathBytes &&
        contents.fileName->Find('\0') < 0)
        m_strFileName = *contents.fileName;
}

void CMerixDlg::SaveSettings() {
    // At exit no window is left to report a failure in.
    const CString& strReopen = m_strFileName.IsEmpty() ? m_strFileToReopen : m_strFileName;
    WriteSettingsFile(SettingsFilePath(ExecutableDirectory(), UserConfigDirectory()),
                      {m_options, strReopen});
}
