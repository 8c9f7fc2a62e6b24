// The signal-routing and coordinate-space pages driven as the host drives
// them: constructed, created as a child of a host view, the board set, then
// the host's requests. Both pages only forward to their hosted control, so
// what they do is read from the control's log; they differ in what a failed
// call does, in the messages they keep to themselves and in the store.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxdisp.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoordinateSpaceDlg.h"
#include "CoordinateSpaceImpl.h"
#include "DialogGeometry.h"
#include "HostWindow.h"
#include "SignalRoutingDlg.h"
#include "SignalRoutingImpl.h"
#include "sim_controls.h"
#include "sim_init.h"

namespace {

using Log = std::vector<std::string>;

// ---- the two pages

struct PageKind {
  const char* name;
  const char* controlKind;  // the stand-in's kind key
  UINT templateId;
  int controlId;
  std::unique_ptr<CDialog> (*make)(CWnd* parent);
};

template <class Page>
std::unique_ptr<CDialog> Make(CWnd* parent) {
  return std::make_unique<Page>(parent);
}

const PageKind kSignalRouting = {"signal routing", "routing", CSignalRoutingDlg::IDD, 1421,
                                 Make<CSignalRoutingDlg>};
const PageKind kCoordinateSpace = {"coordinate space", "space", CCoordinateSpaceDlg::IDD, 1518,
                                   Make<CCoordinateSpaceDlg>};

// The control's calls since the last SimControls_ClearLog, as the stand-in
// writes them, without its own life (load, activate, close). A failed call
// ends in " -> 0x<result>".
Log ControlLog(int instance) {
  Log log;
  SimCall call;
  for (int i = 0; SimControls_GetCall(instance, i, &call); ++i) {
    const std::string text = call.text;
    bool life = false;
    for (const char* prefix : {"load(", "initnew(", "activate(", "close("})
      if (text.rfind(prefix, 0) == 0) life = true;
    if (life) continue;
    char result[16] = "";
    if (call.result != 0)
      std::snprintf(result, sizeof result, " -> 0x%08lX", static_cast<unsigned long>(call.result));
    log.push_back(text + result);
  }
  return log;
}

// What left a host call: nothing, or the class library's exception.
struct Outcome {
  std::string thrown;  // the exception's class name, "" when none
  SCODE sc = 0;        // COleException::Process of it
  bool operator==(const Outcome& o) const { return thrown == o.thrown && sc == o.sc; }
};

void PrintTo(const Outcome& o, std::ostream* os) {
  if (o.thrown.empty())
    *os << "nothing thrown";
  else
    *os << o.thrown << " sc 0x" << std::hex << static_cast<unsigned long>(o.sc);
}

class BoardPage : public ::testing::Test {
protected:
  void Open(const PageKind& kind) {
    page.reset();
    page = kind.make(CWnd::FromHandle(view.hwnd()));
    ASSERT_TRUE(page->Create(kind.templateId, CWnd::FromHandle(view.hwnd())));
    instance = SimControls_FindInstance(page->m_hWnd, kind.controlId);
    ASSERT_NE(0, instance);
    SimControls_ClearLog();
  }

  // Runs a host call, catching as the host does.
  static Outcome CallAsHost(const std::function<void()>& call) {
    Outcome outcome;
    try {
      call();
    } catch (CException* e) {
      outcome.thrown = e->GetRuntimeClass()->m_lpszClassName;
      outcome.sc = COleException::Process(e);
      e->Delete();
    }
    return outcome;
  }

  HostWindow view;
  std::unique_ptr<CDialog> page;
  int instance = 0;
};

// ---- host calls and their dispatch calls

template <class Page>
std::function<void(CDialog&)> Call(void (Page::*fn)()) {
  return [fn](CDialog& d) { (static_cast<Page&>(d).*fn)(); };
}

template <class Page>
std::function<void(CDialog&)> SetBoard200() {
  return [](CDialog& d) { static_cast<Page&>(d).SetBoardID(200); };
}

struct HostCall {
  const PageKind* page;
  const char* name;
  std::function<void(CDialog&)> call;
  long dispid;
  const char* entry;     // the control's log entry of the call
  bool passesFailures;   // a failed call leaves the page as an exception
};

const HostCall kHostCalls[] = {
    {&kSignalRouting, "SetBoardID(200)", SetBoard200<CSignalRoutingDlg>(), 5,
     "put 5 BoardID(200)", false},
    {&kSignalRouting, "OnApplyChanges", Call(&CSignalRoutingDlg::OnApplyChanges), 1,
     "method 1 Apply()", false},
    {&kSignalRouting, "Refresh", Call(&CSignalRoutingDlg::Refresh), 3,
     "method 3 RefreshSettings()", false},
    {&kSignalRouting, "ResetToDefaults", Call(&CSignalRoutingDlg::ResetToDefaults), 4,
     "method 4 ResetSettings()", false},
    {&kSignalRouting, "AddSignalRouting", Call(&CSignalRoutingDlg::AddSignalRouting), 6,
     "method 6 AddSignalRoute()", false},
    {&kCoordinateSpace, "SetBoardID(200)", SetBoard200<CCoordinateSpaceDlg>(), 1,
     "put 1 BoardID(200)", false},
    {&kCoordinateSpace, "OnApplyChanges", Call(&CCoordinateSpaceDlg::OnApplyChanges), 2,
     "method 2 Apply()", true},
    {&kCoordinateSpace, "Refresh", Call(&CCoordinateSpaceDlg::Refresh), 4,
     "method 4 RefreshSettings()", true},
    {&kCoordinateSpace, "ResetToDefaults", Call(&CCoordinateSpaceDlg::ResetToDefaults), 5,
     "method 5 ResetSettings()", true},
    {&kCoordinateSpace, "AddAxisToCoordinateSpace",
     Call(&CCoordinateSpaceDlg::AddAxisToCoordinateSpace), 6, "method 6 AddAxis()", true},
};

TEST_F(BoardPage, EachHostCallMakesExactlyItsOneDispatchCall) {
  for (const HostCall& c : kHostCalls) {
    SCOPED_TRACE(std::string(c.page->name) + " " + c.name);
    Open(*c.page);
    EXPECT_EQ(Outcome{}, CallAsHost([&] { c.call(*page); }));
    EXPECT_EQ(Log{c.entry}, ControlLog(instance));
  }
}

TEST_F(BoardPage, AFailedCallIsDroppedOrLeavesThePageAsTheClassLibrarysException) {
  struct Failure {
    HRESULT hr;
    const char* thrown;  // by the pages that pass failures on
    SCODE sc;
  };
  // The stand-in's dispatch exception carries scode E_FAIL.
  const Failure failures[] = {
      {DISP_E_EXCEPTION, "COleDispatchException", E_FAIL},
      {E_FAIL, "COleException", E_FAIL},
  };
  char hex[16];
  for (const HostCall& c : kHostCalls)
    for (const Failure& f : failures) {
      std::snprintf(hex, sizeof hex, " -> 0x%08lX", static_cast<unsigned long>(f.hr));
      SCOPED_TRACE(std::string(c.page->name) + " " + c.name + hex);
      Open(*c.page);
      ASSERT_EQ(1, SimControls_FailDispid(instance, nullptr, c.dispid, f.hr, 1));

      const Outcome expected = c.passesFailures ? Outcome{f.thrown, f.sc} : Outcome{};
      EXPECT_EQ(expected, CallAsHost([&] { c.call(*page); }));
      EXPECT_EQ(Log{c.entry + std::string(hex)}, ControlLog(instance));

      // The page goes on: the next call reaches the control and succeeds.
      SimControls_ClearLog();
      EXPECT_EQ(Outcome{}, CallAsHost([&] { c.call(*page); }));
      EXPECT_EQ(Log{c.entry}, ControlLog(instance));
    }
}

// ---- templates

TEST_F(BoardPage, TemplatesPlaceTheControlAndHandItItsStartUpData) {
  struct Template {
    const PageKind* page;
    int x, y, cx, cy;                // the control, dialog units
    unsigned long extentX, extentY;  // its start-up extent, 0.01 mm
  };
  const Template templates[] = {
      {&kSignalRouting, 23, 30, 128, 90, 5080, 3863},
      {&kCoordinateSpace, 19, 17, 148, 139, 5874, 5980},
  };
  const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  for (const Template& t : templates) {
    SCOPED_TRACE(t.page->name);
    Open(*t.page);
    RECT shown;
    ::GetWindowRect(page->m_hWnd, &shown);
    OffsetRect(&shown, -shown.left, -shown.top);
    EXPECT_EQ(RectText(DialogUnits(page->m_hWnd, 0, 0, 186, 170)), RectText(shown));
    EXPECT_EQ(kStyle, static_cast<DWORD>(GetWindowLongA(page->m_hWnd, GWL_STYLE)) & kStyle);
    EXPECT_EQ(0, GetWindowLongA(page->m_hWnd, GWL_STYLE) & WS_CAPTION);

    LOGFONTA font = {};
    ASSERT_NE(0, GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(page->m_hWnd, WM_GETFONT, 0, 0)),
                            sizeof font, &font));
    EXPECT_STREQ("MS Sans Serif", font.lfFaceName);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), font.lfHeight);
    ReleaseDC(nullptr, screen);

    SimControlInfo info = {};
    ASSERT_EQ(1, SimControls_GetInfo(instance, &info));
    EXPECT_STREQ(t.page->controlKind, info.key);
    EXPECT_EQ(16ul, info.startupSize);
    const unsigned long words[4] = {0, 768, t.extentX, t.extentY};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(words[i], info.startupWords[i]) << "word " << i;
    EXPECT_EQ(RectText(DialogUnits(page->m_hWnd, t.x, t.y, t.cx, t.cy)),
              RectText(ChildRect(info.hwnd)));
    EXPECT_EQ(WS_TABSTOP, static_cast<DWORD>(GetWindowLongA(info.hwnd, GWL_STYLE)) & WS_TABSTOP);
  }
}

BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD lang, LONG_PTR list) {
  reinterpret_cast<std::vector<int>*>(list)->push_back(lang);
  return TRUE;
}

TEST(BoardPageResources, TemplatesAndStartUpDataStandUnderEnglishOnly) {
  HMODULE module = GetModuleHandleA("VOMotionConfig.dll");
  ASSERT_NE(nullptr, module);
  for (UINT id : {445u, 483u}) {
    for (LPCSTR type : {static_cast<LPCSTR>(RT_DIALOG),
                        static_cast<LPCSTR>(MAKEINTRESOURCEA(240))}) {
      SCOPED_TRACE("resource " + std::to_string(id) + " of type " +
                   std::to_string(reinterpret_cast<UINT_PTR>(type)));
      EXPECT_NE(nullptr, FindResourceExA(module, type, MAKEINTRESOURCEA(id),
                                         MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)));
      std::vector<int> languages;
      EnumResourceLanguagesA(module, type, MAKEINTRESOURCEA(id), AddLanguage,
                             reinterpret_cast<LONG_PTR>(&languages));
      EXPECT_EQ(std::vector<int>{1033}, languages);
    }
  }
}

// ---- messages the signal-routing page keeps to itself

TEST_F(BoardPage, HelpContextMenuAndBackgroundStopAtTheSignalRoutingPageOnly) {
  struct Case {
    const PageKind* page;
    bool keeps;  // F1 and the context menu stop at the page, the background stays unpainted
  };
  const Case cases[] = {{&kSignalRouting, true}, {&kCoordinateSpace, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page->name);
    Open(*c.page);
    const size_t helpBefore = view.helpRequests().size();
    const size_t menusBefore = view.contextMenus().size();

    HELPINFO help = {sizeof help, HELPINFO_WINDOW, c.page->controlId, nullptr, 0, {10, 10}};
    help.hItemHandle = ::GetDlgItem(page->m_hWnd, c.page->controlId);
    const LRESULT helpResult =
        ::SendMessageA(page->m_hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    EXPECT_EQ(c.keeps ? 0u : 1u, view.helpRequests().size() - helpBefore);
    if (c.keeps) {
      EXPECT_EQ(TRUE, helpResult);
    }

    // A right-click on the page itself.
    ::SendMessageA(page->m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page->m_hWnd),
                   MAKELPARAM(40, 40));
    EXPECT_EQ(c.keeps ? 0u : 1u, view.contextMenus().size() - menusBefore);

    // The background into a memory DC of one known colour.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF mark = RGB(1, 2, 3);
    HBRUSH brush = CreateSolidBrush(mark);
    const RECT all = {0, 0, 16, 16};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    const LRESULT erased =
        ::SendMessageA(page->m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_NE(0, erased);
    int unchanged = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (GetPixel(memory, x, y) == mark) ++unchanged;
    EXPECT_EQ(c.keeps ? 256 : 0, unchanged) << "pixels left as they were";
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
}

TEST_F(BoardPage, EnterAndEscapeLeaveThePagesShown) {
  for (const PageKind* kind : {&kSignalRouting, &kCoordinateSpace}) {
    Open(*kind);
    for (int command : {IDOK, IDCANCEL}) {
      SCOPED_TRACE(std::string(kind->name) + (command == IDOK ? " IDOK" : " IDCANCEL"));
      ::SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
      EXPECT_TRUE(::IsWindowVisible(page->m_hWnd));
    }
  }
}

// ---- the store and the page's life

TEST_F(BoardPage, OnlyTheCoordinateSpacePageTakesAStoreReferenceAndItsDeleteReleasesIt) {
  struct Case {
    const PageKind* page;
    long referencesWhileOpen;
    int storeRequests;  // GetConfigurationObject() in the init library's log
  };
  const Case cases[] = {{&kSignalRouting, 0, 0}, {&kCoordinateSpace, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page->name);
    SimInit_ClearLog();
    const long start = SimStore_RefCount();
    const int live = SimControls_LiveCount();
    Open(*c.page);
    EXPECT_EQ(start + c.referencesWhileOpen, SimStore_RefCount());
    EXPECT_EQ(live + 1, SimControls_LiveCount());

    page.reset();
    EXPECT_EQ(start, SimStore_RefCount());
    EXPECT_EQ(c.storeRequests, SimInit_CountCalls("GetConfigurationObject"));
    // The control went with the page's window.
    EXPECT_EQ(live, SimControls_LiveCount());
  }
}

TEST_F(BoardPage, TheCoordinateSpacePageWorksWithoutAStore) {
  SimInit_FailCall("GetConfigurationObject", -1, E_FAIL, -1, 0);
  const long start = SimStore_RefCount();
  Open(kCoordinateSpace);
  static_cast<CCoordinateSpaceDlg&>(*page).SetBoardID(3);
  static_cast<CCoordinateSpaceDlg&>(*page).OnApplyChanges();
  EXPECT_EQ((Log{"put 1 BoardID(3)", "method 2 Apply()"}), ControlLog(instance));
  page.reset();
  EXPECT_EQ(start, SimStore_RefCount());
}

// ---- the wrappers on their own

TEST_F(BoardPage, WrappersAreDynamicallyCreatableAndCreateTheirControlByClassId) {
  struct Wrapper {
    const char* name;
    CRuntimeClass* runtime;
    const char* controlKind;
  };
  const Wrapper wrappers[] = {
      {"CSignalRoutingImpl", RUNTIME_CLASS(CSignalRoutingImpl), "routing"},
      {"CCoordinateSpaceImpl", RUNTIME_CLASS(CCoordinateSpaceImpl), "space"},
  };
  for (const Wrapper& w : wrappers) {
    SCOPED_TRACE(w.name);
    ASSERT_EQ(w.runtime, CRuntimeClass::FromName(w.name));
    EXPECT_TRUE(w.runtime->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    std::unique_ptr<CWnd> wnd(static_cast<CWnd*>(w.runtime->CreateObject()));
    ASSERT_NE(nullptr, wnd);
    const RECT rc = {10, 10, 210, 160};
    ASSERT_TRUE(wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, CWnd::FromHandle(view.hwnd()),
                            77));
    SimControlInfo info = {};
    ASSERT_EQ(1, SimControls_GetInfo(SimControls_FromWindow(wnd->m_hWnd), &info));
    EXPECT_STREQ(w.controlKind, info.key);
    EXPECT_EQ(view.hwnd(), info.parent);
    EXPECT_EQ(77, info.ctrlId);
    wnd->DestroyWindow();
  }
}

}  // namespace
