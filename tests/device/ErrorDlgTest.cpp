// The error box, run modally as the host runs it and looked at from inside
// its own loop.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>

#include "ErrorDlg.h"
#include "HostWindow.h"
#include "ModalScript.h"

namespace {

struct ErrorBoxView {
  std::string caption;
  std::string message;
  bool iconShown = false;
};

std::string Text(HWND hwnd) {
  char text[1024] = {};
  ::GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

bool ShowsAnIcon(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if ((::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        ::SendMessageA(child, STM_GETICON, 0, 0) != 0)
      return true;
  return false;
}

// Runs the box with the texts given in turn (null: a null text) and returns
// what it showed and DoModal's result.
INT_PTR RunBox(const std::vector<const char*>& texts, ErrorBoxView* view) {
  HostWindow host;
  CErrorDlg box(CWnd::FromHandle(host.hwnd()));
  for (const char* t : texts) {
    std::string copy = t ? t : "";
    box.SetErrorMessageText(t ? &copy[0] : nullptr, t ? 1 : 0);
  }
  ModalScript script(
      [&](HWND dialog) {
        view->caption = Text(dialog);
        view->message = Text(::GetDlgItem(dialog, 1385));
        view->iconShown = ShowsAnIcon(dialog);
      },
      IDOK);
  const INT_PTR result = box.DoModal();
  EXPECT_NE(nullptr, script.dialog());
  return result;
}

TEST(ErrorDlg, ShowsTheLastTextGivenBesideItsIcon) {
  const std::string longText(300, 'e');
  struct Case {
    const char* name;
    std::vector<const char*> texts;
    std::string shown;
  };
  const Case cases[] = {
      {"no text", {}, ""},
      {"two texts", {"First", "Second"}, "Second"},
      {"a size far below the text's", {longText.c_str()}, longText},
      {"a null text after a text", {"First", nullptr}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorBoxView view;
    EXPECT_EQ(IDOK, RunBox(c.texts, &view));
    EXPECT_EQ("VO-Motion Configuration Error", view.caption);
    EXPECT_TRUE(view.iconShown);
    EXPECT_EQ(c.shown, view.message);
  }
}

// The sizes the host passes: a correct one, and none at all.
TEST(ErrorDlg, TextIsCopiedWhateverSizeComesWithIt) {
  HostWindow host;
  CErrorDlg box(CWnd::FromHandle(host.hwnd()));
  char first[] = "First";
  char second[] = "Second";
  box.SetErrorMessageText(first, 6);
  box.SetErrorMessageText(second, 0);
  second[0] = 'X';  // the box has its own copy
  std::string shown;
  ModalScript script([&](HWND dialog) { shown = Text(::GetDlgItem(dialog, 1385)); }, IDOK);
  EXPECT_EQ(IDOK, box.DoModal());
  EXPECT_EQ("Second", shown);
}

}  // namespace
