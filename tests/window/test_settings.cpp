// merix.ini through the real main window: what start-up applies and what is written, beside the
// program where a copy keeps its own file, else in the user's configuration folder (the test
// program's folder is no build folder). Each file exists only while this test's main window
// comes up or is being checked, and the settings tests take turns through a lock on the folders.

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "../plain/TestFiles.h"
#include "WindowTest.h"
#include "platform/FilePaths.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"

namespace {

using merix_test::ReadBytes;
using merix_test::WriteBytes;

const char kFixture[] = MERIX_FIXTURES "/questions_cp932.csv";
constexpr int kFixtureQuestions = 3;

std::filesystem::path ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string BesideProgram() { return (ProgramFolder() / "merix.ini").string(); }

// The test programs' main sets the configuration folder, never the user's own.
std::string InConfiguration() {
    return (std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "merix" / "merix.ini").string();
}

class Settings : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Emptied as soon as the window has read it, so that a check finds only what is written
        // since; a file beside the program stays, as it decides where the program writes.
        std::filesystem::remove(InConfiguration());
        if (IniPath() == BesideProgram() && std::filesystem::exists(BesideProgram()))
            WriteBytes(BesideProgram(), "");
    }

    void TearDown() override {
        // This process's exit must write no file either.
        theDlg.OptionsInForce().saveSettings = false;
        WindowTest::TearDown();
        // What a test leaves in the main window object and start-up does not set again (weak
        // first, the file New let go of) would reach the next test: it gets a fresh object, as a
        // new process would.
        theDlg.~CMerixDlg();
        new (&theDlg) CMerixDlg();
        std::filesystem::remove(BesideProgram());
        std::filesystem::remove(InConfiguration());
    }

    // Where this test keeps the file: beside the program, as a copy with its own file does.
    virtual std::string IniPath() const { return BesideProgram(); }

    bool BeforeCreate() override {
        const std::optional<std::string> text = IniText();
        std::filesystem::remove(BesideProgram());
        std::filesystem::remove(InConfiguration());
        if (text) {
            std::filesystem::create_directories(std::filesystem::path(IniPath()).parent_path());
            WriteBytes(IniPath(), *text);
        }
        theDlg.SetStartFile(CString(StartFile()));
        return true;
    }

    // The file's bytes before start-up; none for no file.
    virtual std::optional<std::string> IniText() { return std::nullopt; }
    // The file named on the command line; none for "".
    virtual std::string StartFile() { return std::string(); }

    // What the option dialog shows: count/time/auto save reopen.
    static std::string OptionsShown() {
        const auto text = [](int nID) {
            return ShownText(theDlg.OptionDialog(), nID).utf8_string();
        };
        const auto check = [](int nID) {
            return std::to_string(IsChecked(theDlg.OptionDialog(), nID));
        };
        return text(IDC_TEST_COUNT) + "/" + text(IDC_TIME_LIMIT) + "/" + check(IDC_AUTO_COMMENT) +
               check(IDC_SAVE_SETTINGS) + check(IDC_REOPEN_FILE);
    }

    static std::string TimeShown() {
        return ShownText(theDlg.AnswerPage(), IDC_TIME).utf8_string();
    }

    static bool WeakFirstShown() { return IsChecked(theDlg.OptionDialog(), IDC_WEAK_FIRST); }
};

// A stored file with every line and a question file that exists.
class SettingsWithFile : public Settings {
protected:
    std::optional<std::string> IniText() override {
        m_strQuestions = (TempDir() / "questions.csv").string();
        std::filesystem::copy_file(kFixture, m_strQuestions);
        return "Q_Num=7\r\ntime=45\r\nAutoComment=1\r\nFileName=" + m_strQuestions;
    }
    std::string m_strQuestions;
};

class SettingsWithNumbersOnly : public Settings {
protected:
    std::optional<std::string> IniText() override {
        return std::string("Q_Num=12\r\ntime=45\r\nAutoComment=0");
    }
};

class SettingsWithAFileThatIsGone : public Settings {
protected:
    std::optional<std::string> IniText() override {
        return "Q_Num=7\r\ntime=45\r\nAutoComment=0\r\nFileName=" +
               (TempDir() / "gone.csv").string();
    }
};

// The remembered file has become UTF-16, as an editor may have saved it.
class SettingsWithAUtf16File : public Settings {
protected:
    std::optional<std::string> IniText() override {
        m_strQuestions = (TempDir() / "utf16.csv").string();
        WriteBytes(m_strQuestions, kUtf16Questions);
        return "Q_Num=7\r\ntime=45\r\nAutoComment=0\r\nFileName=" + m_strQuestions;
    }
    static inline const std::string kUtf16Questions{"\xFF\xFE\"\0Q\0\"\0\r\0\n\0", 12};
    std::string m_strQuestions;
};

// An installed program: no file beside it, so the user's configuration folder holds it.
class SettingsWithoutFile : public Settings {
protected:
    std::string IniPath() const override { return InConfiguration(); }
};

class SettingsInConfiguration : public SettingsWithFile {
protected:
    std::string IniPath() const override { return InConfiguration(); }
};

// Weak first on, behind the name of a question file that exists.
class SettingsWithWeakFirst : public SettingsWithFile {
protected:
    std::optional<std::string> IniText() override {
        return *SettingsWithFile::IniText() + "\r\nWeak=1";
    }
};

// Weak first on, with no file to reopen: its name line is empty.
class SettingsWithWeakFirstOnly : public Settings {
protected:
    std::optional<std::string> IniText() override {
        return std::string("Q_Num=12\r\ntime=45\r\nAutoComment=0\r\nFileName=\r\nWeak=1");
    }
};

}  // namespace

// --- Start-up ----------------------------------------------------------------------------------

TEST_F(SettingsWithFile, StartUpAppliesEveryLineAndLoadsTheNamedFile) {
    EXPECT_EQ(theDlg.OptionsInForce().testCount, 7u);
    EXPECT_EQ(theDlg.OptionsInForce().timeLimit, 45u);
    EXPECT_TRUE(theDlg.OptionsInForce().autoComment);
    EXPECT_TRUE(theDlg.OptionsInForce().saveSettings);
    EXPECT_TRUE(theDlg.OptionsInForce().reopenFile);
    EXPECT_EQ(theDlg.CurrentFile(), CString(m_strQuestions));
    EXPECT_EQ(theApp.GetQuestionCount(), kFixtureQuestions);
    EXPECT_EQ(WindowText(theDlg), CString(m_strQuestions));
    EXPECT_EQ(OptionsShown(), "7/45/111");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// New lets go of the file, so that no test end can save into it, yet it is still the file to
// reopen at the next start.
TEST_F(SettingsWithFile, NewKeepsTheFileToReopenButSavesNothingIntoIt) {
    const std::string before = ReadBytes(m_strQuestions);
    theDlg.OnCommand(ID_FILE_NEW_BANK);
    EXPECT_TRUE(theDlg.CurrentFile().IsEmpty());
    EXPECT_EQ(WindowText(theDlg), CString("MERIX"));
    theApp.AddQuestion(new CQuestion("new", "a", "b", "c", "d", 0, ""));
    TestHooks::QueueFileDialogAnswer(std::nullopt);
    theDlg.SaveQuestionFile();
    ASSERT_EQ(TestHooks::FileDialogs().size(), 1U);
    EXPECT_TRUE(TestHooks::FileDialogs().front().initialPath.IsEmpty()) << "no name proposed";
    EXPECT_EQ(ReadBytes(m_strQuestions), before);

    theDlg.SaveSettings();
    EXPECT_EQ(ReadBytes(IniPath()),
              "Q_Num=7\r\ntime=45\r\nAutoComment=1\r\nFileName=" + m_strQuestions);
}

// The name's line now ends in "\r\n": the file is still found, and both options are in force.
TEST_F(SettingsWithWeakFirst, StartUpLoadsTheNamedFileAndTurnsWeakFirstOn) {
    EXPECT_EQ(theDlg.CurrentFile(), CString(m_strQuestions));
    EXPECT_TRUE(theDlg.OptionsInForce().reopenFile);
    EXPECT_EQ(theApp.GetQuestionCount(), kFixtureQuestions);
    EXPECT_TRUE(theDlg.OptionsInForce().weakFirst);
    EXPECT_EQ(OptionsShown(), "7/45/111");
    EXPECT_TRUE(WeakFirstShown());

    // Written back as it was read.
    theDlg.SaveSettings();
    EXPECT_EQ(ReadBytes(IniPath()),
              "Q_Num=7\r\ntime=45\r\nAutoComment=1\r\nFileName=" + m_strQuestions + "\r\nWeak=1");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(SettingsWithWeakFirstOnly, StartUpLoadsNothingAndTurnsWeakFirstOn) {
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
    EXPECT_FALSE(theDlg.OptionsInForce().reopenFile);
    EXPECT_TRUE(theDlg.OptionsInForce().weakFirst);
    EXPECT_EQ(OptionsShown(), "12/45/010");
    EXPECT_TRUE(WeakFirstShown());
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

TEST_F(SettingsWithNumbersOnly, StoredTimeLimitIsNotShownUntilTheNextCommandButIsInForce) {
    EXPECT_EQ(TimeShown(), "30");
    EXPECT_EQ(theDlg.OptionsInForce().timeLimit, 45u);
    EXPECT_EQ(theDlg.OptionsInForce().testCount, 12u);
    // No remembered file: nothing loaded, and the name is not written next time.
    EXPECT_FALSE(theDlg.OptionsInForce().reopenFile);
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
    EXPECT_EQ(OptionsShown(), "12/45/010");
    theDlg.OnAnswerMode();
    EXPECT_EQ(TimeShown(), "45");
}

TEST_F(SettingsWithAFileThatIsGone, StartUpLeavesAnEmptyBankWithoutAMessage) {
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
    EXPECT_EQ(WindowText(theDlg), CString("MERIX"));
    EXPECT_FALSE(theDlg.OptionsInForce().reopenFile);
    EXPECT_TRUE(theDlg.OptionsInForce().saveSettings);
    EXPECT_EQ(theDlg.OptionsInForce().testCount, 7u);
    EXPECT_EQ(OptionsShown(), "7/45/010");
    EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
}

// Not opened, as a file that cannot be opened, yet with the reason: the next exit forgets it.
TEST_F(SettingsWithAUtf16File, StartUpRefusesItWithAMessageAndForgetsIt) {
    EXPECT_EQ(theApp.GetQuestionCount(), 0);
    EXPECT_EQ(WindowText(theDlg), CString("MERIX"));
    EXPECT_FALSE(theDlg.OptionsInForce().reopenFile);
    EXPECT_EQ(OptionsShown(), "7/45/010");
    ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
    EXPECT_EQ(TestHooks::MessageBoxes().front().text, Sjis("UTF-16 のファイルは開けません。"));
    EXPECT_EQ(TestHooks::MessageBoxes().front().caption, AfxGetAppName());
    EXPECT_EQ(TestHooks::MessageBoxes().front().nType, static_cast<UINT>(MB_OK));
    EXPECT_EQ(ReadBytes(m_strQuestions), kUtf16Questions);
}

TEST_F(SettingsWithoutFile, StartUpKeepsTheDefaultsAndSavingOff) {
    EXPECT_EQ(theDlg.OptionsInForce().testCount, 10u);
    EXPECT_EQ(theDlg.OptionsInForce().timeLimit, 30u);
    EXPECT_FALSE(theDlg.OptionsInForce().autoComment);
    EXPECT_FALSE(theDlg.OptionsInForce().saveSettings);
    EXPECT_FALSE(theDlg.OptionsInForce().reopenFile);
    EXPECT_FALSE(theDlg.OptionsInForce().weakFirst);
    EXPECT_EQ(OptionsShown(), "10/30/000");
    EXPECT_FALSE(WeakFirstShown());
}

TEST_F(SettingsInConfiguration, AnInstalledProgramReadsAndWritesTheUsersFile) {
    EXPECT_EQ(theDlg.OptionsInForce().testCount, 7u);
    EXPECT_TRUE(theDlg.OptionsInForce().saveSettings);
    EXPECT_EQ(theApp.GetQuestionCount(), kFixtureQuestions);
    theDlg.OptionsInForce().testCount = 8;
    theDlg.SaveSettings();
    EXPECT_EQ(ReadBytes(InConfiguration()),
              "Q_Num=8\r\ntime=45\r\nAutoComment=1\r\nFileName=" + m_strQuestions);
    EXPECT_FALSE(std::filesystem::exists(BesideProgram()));
}

TEST_F(SettingsWithFile, ACopyWithItsOwnFileKeepsItBesideTheProgram) {
    theDlg.OptionsInForce().testCount = 8;
    theDlg.SaveSettings();
    EXPECT_EQ(ReadBytes(BesideProgram()),
              "Q_Num=8\r\ntime=45\r\nAutoComment=1\r\nFileName=" + m_strQuestions);
    EXPECT_FALSE(std::filesystem::exists(InConfiguration()));
}

// --- A file named on the command line, in place of the remembered one ------------------------

struct StartFileCase {
    const char* name;
    const char* file;  // in the test's folder; "long" for a path too long to keep
    bool bLoads;
};

class CommandLineFile : public SettingsWithFile, public testing::WithParamInterface<StartFileCase> {
protected:
    std::string StartFile() override {
        // Beside the remembered file, in this test's folder.
        m_strStart =
            (std::filesystem::path(m_strQuestions).parent_path() / GetParam().file).string();
        if (std::string(GetParam().file) == "other.csv")
            std::filesystem::copy_file(kFixture, m_strStart);
        if (std::string(GetParam().file) == "long")
            m_strStart = "/" + std::string(kMaxPathBytes, 'x') + ".csv";
        return m_strStart;
    }
    std::string m_strStart;
};

TEST_P(CommandLineFile, TakesThePlaceOfTheRememberedFile) {
    const StartFileCase& c = GetParam();
    const bool bTooLong = std::string(c.file) == "long";
    // Reopened at the next start: the named file once loaded, else the remembered one still.
    EXPECT_TRUE(theDlg.OptionsInForce().reopenFile);
    EXPECT_EQ(theApp.GetQuestionCount(), c.bLoads ? kFixtureQuestions : 0);
    EXPECT_EQ(WindowText(theDlg), c.bLoads ? CString(m_strStart) : CString("MERIX"));
    // Only a file loaded is the current file, which a test's end saves into.
    EXPECT_EQ(theDlg.CurrentFile(), c.bLoads ? CString(m_strStart) : CString());
    // The remembered file's settings still hold.
    EXPECT_EQ(OptionsShown(), "7/45/111");
    if (c.bLoads) {
        EXPECT_TRUE(TestHooks::MessageBoxes().empty()) << Messages();
    } else {
        // One box, with the path and the reason.
        ASSERT_EQ(TestHooks::MessageBoxes().size(), 1U) << Messages();
        EXPECT_EQ(CodePage::ToUtf8(TestHooks::MessageBoxes().front().text),
                  bTooLong ? "ファイル名が長すぎます。\n" + m_strStart
                           : "ファイルを開けませんでした。\n\n" + m_strStart +
                                 "\nファイルが見つかりません。");
    }
    theDlg.SaveSettings();
    EXPECT_EQ(ReadBytes(IniPath()), "Q_Num=7\r\ntime=45\r\nAutoComment=1\r\nFileName=" +
                                        (c.bLoads ? m_strStart : m_strQuestions));
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineFile,
                         testing::Values(StartFileCase{"opened", "other.csv", true},
                                         StartFileCase{"gone", "gone.csv", false},
                                         StartFileCase{"too_long", "long", false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// --- Writing -----------------------------------------------------------------------------------

TEST_F(SettingsWithoutFile, SaveSettingsWritesTheLinesInTheUsersConfiguration) {
    struct Case {
        unsigned count, time;
        bool autoComment, reopen, weak;
        const char* fileName;
        std::string bytes;
    };
    const Case cases[] = {
        {7, 45, true, true, false, "/data/q.csv",
         "Q_Num=7\r\ntime=45\r\nAutoComment=1\r\nFileName=/data/q.csv"},
        {7, 45, true, false, false, "/data/q.csv", "Q_Num=7\r\ntime=45\r\nAutoComment=1"},
        {10, 30, false, true, false, "", "Q_Num=10\r\ntime=30\r\nAutoComment=0\r\nFileName="},
        {2147483648u, 4294967295u, false, false, false, "",
         "Q_Num=-2147483648\r\ntime=-1\r\nAutoComment=0"},
        {7, 45, true, true, true, "/data/q.csv",
         "Q_Num=7\r\ntime=45\r\nAutoComment=1\r\nFileName=/data/q.csv\r\nWeak=1"},
        // The name's line holds the fifth in its place.
        {7, 45, false, false, true, "/data/q.csv",
         "Q_Num=7\r\ntime=45\r\nAutoComment=0\r\nFileName=\r\nWeak=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        theDlg.OptionsInForce().testCount = c.count;
        theDlg.OptionsInForce().timeLimit = c.time;
        theDlg.OptionsInForce().autoComment = c.autoComment;
        theDlg.OptionsInForce().reopenFile = c.reopen;
        theDlg.OptionsInForce().weakFirst = c.weak;
        theDlg.SetCurrentFile(c.fileName);
        theDlg.SaveSettings();
        EXPECT_EQ(ReadBytes(IniPath()), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(BesideProgram()));
        std::filesystem::remove(IniPath());
    }
}

TEST_F(SettingsWithoutFile, OptionsTakenWithOkAreWhatIsWritten) {
    COptionDlg& dlg = theDlg.OptionDialog();
    theDlg.OnCommand(ID_VIEW_OPTION);
    dynamic_cast<wxTextCtrl*>(dlg.GetControl(IDC_TEST_COUNT))->ChangeValue("25");
    dynamic_cast<wxTextCtrl*>(dlg.GetControl(IDC_TIME_LIMIT))->ChangeValue("90");
    dynamic_cast<wxCheckBox*>(dlg.GetControl(IDC_SAVE_SETTINGS))->SetValue(true);
    dynamic_cast<wxCheckBox*>(dlg.GetControl(IDC_REOPEN_FILE))->SetValue(true);
    theDlg.SetCurrentFile("/data/q.csv");
    dlg.OnCommand(IDOK);
    ASSERT_TRUE(theDlg.OptionsInForce().saveSettings);
    theDlg.SaveSettings();
    EXPECT_EQ(ReadBytes(IniPath()), "Q_Num=25\r\ntime=90\r\nAutoComment=0\r\nFileName=/data/q.csv");

    theDlg.OnCommand(ID_VIEW_OPTION);
    dynamic_cast<wxCheckBox*>(dlg.GetControl(IDC_REOPEN_FILE))->SetValue(false);
    dynamic_cast<wxCheckBox*>(dlg.GetControl(IDC_WEAK_FIRST))->SetValue(true);
    dlg.OnCommand(IDOK);
    ASSERT_TRUE(theDlg.OptionsInForce().weakFirst);
    theDlg.SaveSettings();
    EXPECT_EQ(ReadBytes(IniPath()), "Q_Num=25\r\ntime=90\r\nAutoComment=0\r\nFileName=\r\nWeak=1");
}

TEST_F(SettingsWithoutFile, TheEndOfAMainWindowObjectWritesOnlyWithSavingOn) {
    {
        CMerixDlg another;
        another.OptionsInForce().testCount = 3;
        another.OptionsInForce().saveSettings = false;
    }
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    {
        CMerixDlg another;
        another.OptionsInForce().testCount = 3;
        another.OptionsInForce().saveSettings = true;
    }
    EXPECT_EQ(ReadBytes(IniPath()), "Q_Num=3\r\ntime=30\r\nAutoComment=0");
}
