#include <wx/menu.h>
#include <wx/toolbar.h>

#include "WindowTest.h"
#include "res/Resources.h"

using MainWindow = WindowTest;

TEST_F(MainWindow, ComesUpWithCaptionMenuAndShortenedHeight) {
    EXPECT_EQ(theDlg.GetWindowText(), CString("MERIX"));
    CRect client;
    theDlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 455);
    EXPECT_EQ(client.Height(), 578 - 175);
    EXPECT_TRUE(theDlg.m_answerPage.IsWindowVisible());
    EXPECT_FALSE(theDlg.m_editPage.IsWindowVisible());
}
