/*
 * Checks what the library answers for the application object, its name, its main window and the
 * wait-cursor count, both with a CWinApp alive and with none. A CWinApp takes effect on
 * construction and stops counting when its scope ends, so a test that starts without one relies on
 * earlier tests having left none behind. A MessageBoxAnswerer has to exist before a box opens; its
 * record of captions, texts and icons is compared afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "AfxTestSupport.h"
#include "afxwin.h"

TEST(AppTest, WithoutApplicationMessageBoxesUseTheExecutablesName) {
  ASSERT_EQ(nullptr, AfxGetApp());
  EXPECT_EQ(nullptr, AfxGetMainWnd());
  EXPECT_STREQ("afx_test", AfxGetAppName());
  MessageBoxAnswerer answerer(IDNO);
  EXPECT_EQ(IDNO, AfxMessageBox("Proceed?", MB_YESNO | MB_ICONQUESTION));
  ASSERT_EQ(1u, answerer.boxes().size());
  EXPECT_EQ("afx_test", answerer.boxes()[0].caption);
  EXPECT_EQ("Proceed?", answerer.boxes()[0].text);
}

TEST(AppTest, ApplicationNameCaptionsMessageBoxes) {
  CWinApp app("Test Host");
  EXPECT_EQ(&app, AfxGetApp());
  TestWindow owner;
  CWnd wnd;
  wnd.Attach(owner.hwnd());
  MessageBoxAnswerer answerer(IDOK);
  AfxMessageBox("plain");
  wnd.MessageBox("from a window");
  wnd.MessageBox("own caption", "Caption", MB_ICONSTOP);
  ASSERT_EQ(3u, answerer.boxes().size());
  EXPECT_EQ("Test Host", answerer.boxes()[0].caption);
  EXPECT_TRUE(answerer.boxes()[0].hasIcon);  // the class library adds one to a plain box
  EXPECT_EQ("Test Host", answerer.boxes()[1].caption);
  EXPECT_FALSE(answerer.boxes()[1].hasIcon);
  EXPECT_EQ("Caption", answerer.boxes()[2].caption);
  // A CWnd that still holds a handle destroys that window in its destructor, so the handle is
  // given back and owner keeps its window.
  wnd.Detach();
}

TEST(AppTest, AfterTheApplicationIsGoneTheExecutablesNameIsBack) {
  {
    CWinApp app("Short-lived");
    EXPECT_STREQ("Short-lived", AfxGetAppName());
  }
  EXPECT_EQ(nullptr, AfxGetApp());
  EXPECT_STREQ("afx_test", AfxGetAppName());
}

TEST(AppTest, WaitCursorCountsWithAndWithoutApplication) {
  EXPECT_EQ(0, AfxGetWaitCursorCount());
  {
    CWaitCursor outer;
    EXPECT_EQ(1, AfxGetWaitCursorCount());
    CCmdTarget target;
    target.BeginWaitCursor();
    EXPECT_EQ(2, AfxGetWaitCursorCount());
    target.EndWaitCursor();
  }
  EXPECT_EQ(0, AfxGetWaitCursorCount());

  CWinApp app("Wait");
  {
    CWaitCursor wait;
    EXPECT_EQ(1, app.m_nWaitCursor);
    // Restore shows the wait cursor again without counting a second wait, so the count stays at 1.
    wait.Restore();
    EXPECT_EQ(1, app.m_nWaitCursor);
  }
  EXPECT_EQ(0, app.m_nWaitCursor);
}

TEST(AppTest, MainWindowOfTheApplication) {
  CWinApp app;
  EXPECT_EQ(nullptr, AfxGetMainWnd());
  CWnd main;
  app.m_pMainWnd = &main;
  EXPECT_EQ(&main, AfxGetMainWnd());
  EXPECT_EQ(&app, AfxGetThread());
  // main is declared after app and so dies first; clearing the pointer keeps app from holding a
  // dead window.
  app.m_pMainWnd = nullptr;
}
