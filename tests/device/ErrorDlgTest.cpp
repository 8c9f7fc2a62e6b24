// The error box, run modally as the host runs it and looked at from inside
// its own loop.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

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

// One SetErrorMessageText call: the text (null: a null text) and the size
// passed with it.
struct TextCall {
  const char* text;
  unsigned long size;
};

// Runs the box after the calls given, in turn, and returns what it showed
// and DoModal's result.
INT_PTR RunBox(const std::vector<TextCall>& calls, ErrorBoxView* view) {
  HostWindow host;
  CErrorDlg box(CWnd::FromHandle(host.hwnd()));
  for (const TextCall& call : calls) {
    std::string copy = call.text ? call.text : "";
    box.SetErrorMessageText(call.text ? &copy[0] : nullptr, call.size);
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
    std::vector<TextCall> calls;
    std::string shown;
  };
  const Case cases[] = {
      {"no text", {}, ""},
      {"two texts", {{"First", 6}, {"Second", 7}}, "Second"},
      {"a size far below the text's", {{longText.c_str(), 1}}, longText},
      {"a null text after a text", {{"First", 6}, {nullptr, 0}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorBoxView view;
    EXPECT_EQ(IDOK, RunBox(c.calls, &view));
    EXPECT_EQ("VO-Motion Configuration Error", view.caption);
    EXPECT_TRUE(view.iconShown);
    EXPECT_EQ(c.shown, view.message);
  }
}

// The box keeps its own copy, also when no size comes with the text.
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
