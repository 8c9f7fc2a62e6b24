/*
 * Tests CWnd against real windows: creation and window classes, the permanent and temporary handle
 * maps, object lifetime around WM_NCDESTROY, exceptions thrown in handlers, and subclass layers on
 * an edit control. Small CWnd subclasses record what they see in counters or flags, often owned by
 * the test so that they can be read after the object is gone. Handles are copied out before a
 * window or its object is destroyed, because later checks look them up in the maps or pass them to
 * IsWindow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AfxTestSupport.h"
#include "Pump.h"
#include "afxwin.h"

namespace {
const UINT WM_PROBE = WM_APP + 10;
const UINT WM_THROW = WM_APP + 11;

// Records the first messages its map sees and what PostNcDestroy does.
class CRecordingWnd : public CWnd {
 public:
  std::vector<UINT> seen;
  int* pPostNcDestroyCalls = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Four are enough: an overlapped window normally gets WM_GETMINMAXINFO, WM_NCCREATE,
    // WM_NCCALCSIZE and WM_CREATE, in that order. Later messages are not recorded.
    if (seen.size() < 4) seen.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {
    if (pPostNcDestroyCalls) ++*pPostNcDestroyCalls;
  }
};

// Compares the first occurrence of each message; if either is missing the result is false, so a
// lost WM_NCCREATE fails the test too.
bool SeenBefore(const std::vector<UINT>& seen, UINT first, UINT second) {
  auto a = std::find(seen.begin(), seen.end(), first);
  auto b = std::find(seen.begin(), seen.end(), second);
  return a != seen.end() && b != seen.end() && a < b;
}
}  // namespace

TEST(WndCreateTest, CreatedWindowIsAttachedFromItsFirstMessage) {
  int postNcDestroyCalls = 0;
  CRecordingWnd wnd;
  wnd.pPostNcDestroyCalls = &postNcDestroyCalls;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "first", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                           nullptr));
  HWND hwnd = wnd.m_hWnd;
  EXPECT_TRUE(SeenBefore(wnd.seen, WM_NCCREATE, WM_CREATE));
  // For a window with a permanent object, both lookups must give that object; FromHandle may not
  // make a temporary wrapper for it.
  EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hwnd));
  EXPECT_EQ(&wnd, CWnd::FromHandle(hwnd));
  char className[32] = "";
  GetClassNameA(hwnd, className, sizeof className);
  EXPECT_STREQ(CWnd::GetDefaultClassName(), className);

  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(nullptr, wnd.m_hWnd);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
  EXPECT_EQ(1, postNcDestroyCalls);
}

TEST(WndCreateTest, WindowClassesOfTheClassLibrary) {
  const struct {
    const char* name;
    LPCSTR className;
  } cases[] = {
      {"default class by null", nullptr},
      {"default class by name", CWnd::GetDefaultClassName()},
      {"registered class", AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, c.className, "w", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    wnd.DestroyWindow();
  }
  // EXPECT_EQ on two LPCSTR compares addresses, not text, so the same style must give back the
  // same pointer.
  EXPECT_EQ(AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW));
  CWnd missing;
  EXPECT_FALSE(missing.CreateEx(0, "NoSuchClass", "w", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
  EXPECT_EQ(nullptr, missing.m_hWnd);
}

TEST(WndCreateTest, NullObjectHasNoWindow) {
  CWnd* none = nullptr;
  EXPECT_EQ(nullptr, none->GetSafeHwnd());
  CWnd unattached;
  EXPECT_EQ(nullptr, unattached.GetSafeHwnd());
  // Wrappers on a missing window answer 0 and do nothing.
  EXPECT_EQ(0, unattached.GetWindowTextLength());
  EXPECT_FALSE(unattached.IsWindowVisible());
  EXPECT_EQ(0, unattached.SendMessage(WM_GETTEXTLENGTH));
  unattached.SetWindowText("ignored");
}

TEST(WndMapTest, AttachAndDetach) {
  TestWindow plain;
  CWnd wnd;
  ASSERT_TRUE(wnd.Attach(plain.hwnd()));
  EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(plain.hwnd()));
  CWnd other;
  EXPECT_FALSE(other.Attach(plain.hwnd()));  // one object per window
  // Detach leaves the window alive and takes it from wnd, whose destructor would otherwise destroy
  // a window that belongs to plain.
  EXPECT_EQ(plain.hwnd(), wnd.Detach());
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain.hwnd()));
  EXPECT_TRUE(IsWindow(plain.hwnd()));
}

namespace {
// Takes temporary wrappers while it handles a message.
class CTempUser : public CWnd {
 public:
  HWND target = nullptr;
  CWnd* wrapper = nullptr;  // only compared after the dispatch: it may be freed
  HWND wrapped = nullptr;
  int countInside = 0;

 protected:
  afx_msg LRESULT OnProbe(WPARAM, LPARAM) {
    wrapper = CWnd::FromHandle(target);
    // The handle is copied while the wrapper is still valid, so the test can check it after the
    // dispatch without touching the wrapper.
    wrapped = wrapper->m_hWnd;
    EXPECT_EQ(wrapper, CWnd::FromHandle(target));  // the same wrapper within the dispatch
    countInside = AfxGetTempObjectCount();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTempUser, CWnd)
  ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()
}  // namespace

TEST(WndMapTest, TemporaryWrappersEndWithTheirDispatchPermanentOnesStay) {
  // Clears wrappers left by earlier code on this thread, so that the counts below start from a
  // known state.
  CWnd::DeleteTempMap();
  TestWindow plain;
  CTempUser user;
  ASSERT_TRUE(user.CreateEx(0, nullptr, "temp", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  user.target = plain.hwnd();
  const int before = AfxGetTempObjectCount();

  user.SendMessage(WM_PROBE);
  EXPECT_EQ(plain.hwnd(), user.wrapped);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain.hwnd()));
  // Two FromHandle calls for the same window add one wrapper, not two, and the next check shows it
  // gone once the dispatch has returned.
  EXPECT_EQ(before + 1, user.countInside);
  EXPECT_EQ(before, AfxGetTempObjectCount());

  // Outside any dispatch a wrapper lives until the temporary map is cleared.
  CWnd* outside = CWnd::FromHandle(plain.hwnd());
  // The handler now finds the wrapper made outside, so the count stays at before + 1 and the end
  // of the dispatch does not free it. After DeleteTempMap the pointer outside must not be used.
  user.SendMessage(WM_PROBE);
  EXPECT_EQ(outside, user.wrapper);
  EXPECT_EQ(before + 1, AfxGetTempObjectCount());
  CWnd::DeleteTempMap();
  EXPECT_EQ(0, AfxGetTempObjectCount());

  // The permanent object is found as itself and never freed.
  user.target = user.m_hWnd;
  user.SendMessage(WM_PROBE);
  EXPECT_EQ(&user, user.wrapper);
  EXPECT_EQ(&user, CWnd::FromHandlePermanent(user.m_hWnd));
  user.DestroyWindow();
}

// The main thread adds and removes 40 windows in the map while the worker reads it. The worker
// counts mismatches in an atomic, and the test thread checks the total after the join.
TEST(WndMapTest, WorkerThreadsLookUpThePermanentMapWhileWindowsComeAndGo) {
  CWnd stable;
  ASSERT_TRUE(stable.CreateEx(0, nullptr, "stable", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
  const HWND stableHwnd = stable.m_hWnd;
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::atomic<int> lookups{0};
  std::thread worker([&] {
    while (!stop) {
      if (CWnd::FromHandlePermanent(stableHwnd) != &stable) ++wrong;
      // Looks up changing handle values, 0x10000, 0x10004, 0x10008 and so on. The result is
      // ignored, since a value may or may not belong to a window; the call just has to cope with a
      // map that is changing.
      CWnd::FromHandlePermanent(reinterpret_cast<HWND>(static_cast<UINT_PTR>(lookups.load() * 4 + 0x10000)));
      ++lookups;
    }
  });
  for (int i = 0; i < 40; ++i) {
    CWnd transient;
    ASSERT_TRUE(transient.CreateEx(0, nullptr, "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    transient.DestroyWindow();
  }
  PumpUntil([&] { return lookups.load() > 1000; }, 5000);
  // Must come before join, as the worker loops until it sees the flag. The stable window is
  // destroyed after the join, so no lookup can miss it for that reason.
  stop = true;
  worker.join();
  EXPECT_EQ(0, wrong.load());
  EXPECT_LT(1000, lookups.load());
  stable.DestroyWindow();
}

namespace {
// Deletes itself when its window is gone, in one of two ways.
class CSelfDeleting : public CWnd {
 public:
  enum Mode { kInNcDestroyHandler, kInPostNcDestroy };
  CSelfDeleting(Mode mode, bool* pDeleted) : mode_(mode), pDeleted_(pDeleted) {}
  ~CSelfDeleting() override { *pDeleted_ = true; }

 protected:
  afx_msg void OnNcDestroy() {
    if (mode_ == kInNcDestroyHandler) {
      // The base handler runs first because it still needs the object; after delete this, nothing
      // may touch a member. PostNcDestroy does nothing in this mode, so the object is not deleted
      // twice.
      CWnd::OnNcDestroy();
      delete this;
    } else {
      CWnd::OnNcDestroy();
    }
  }
  void PostNcDestroy() override {
    if (mode_ == kInPostNcDestroy) delete this;
  }
  // Closes itself from one of its own handlers (a posted "done" message).
  afx_msg LRESULT OnProbe(WPARAM, LPARAM) {
    // In kInPostNcDestroy mode the object is already deleted when this returns, so the handler
    // goes on to return a constant and reads no member.
    DestroyWindow();
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  Mode mode_;
  // Points outside the object, so the flag can be read after the deletion.
  bool* pDeleted_;
};

BEGIN_MESSAGE_MAP(CSelfDeleting, CWnd)
  ON_WM_NCDESTROY()
  ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()
}  // namespace

TEST(WndLifetimeTest, ObjectMayDeleteItselfAtWmNcDestroy) {
  const struct {
    const char* name;
    CSelfDeleting::Mode mode;
  } cases[] = {{"in its WM_NCDESTROY handler", CSelfDeleting::kInNcDestroyHandler},
               {"in PostNcDestroy", CSelfDeleting::kInPostNcDestroy}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool deleted = false;
    auto* wnd = new CSelfDeleting(c.mode, &deleted);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "self", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    // Copied now because wnd dangles once the window is destroyed.
    HWND hwnd = wnd->m_hWnd;
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
  }
}

TEST(WndLifetimeTest, HandlerMayDestroyItsWindowAndTheObjectGoesWithIt) {
  bool deleted = false;
  auto* wnd = new CSelfDeleting(CSelfDeleting::kInPostNcDestroy, &deleted);
  ASSERT_TRUE(wnd->CreateEx(0, nullptr, "self", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
  HWND hwnd = wnd->m_hWnd;
  // Posted rather than sent, so the handler runs from the message loop in PumpUntil. The window
  // procedure must then unwind through an object that its own handler has destroyed.
  PostMessageA(hwnd, WM_PROBE, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return deleted; }));
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(WndLifetimeTest, DeletingTheObjectDestroysItsWindow) {
  int postNcDestroyCalls = 0;
  auto* wnd = new CRecordingWnd;
  wnd->pPostNcDestroyCalls = &postNcDestroyCalls;
  ASSERT_TRUE(wnd->CreateEx(0, nullptr, "doomed", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
  HWND hwnd = wnd->m_hWnd;
  delete wnd;
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
  // Detached before the destruction: the dying object saw none of it.
  EXPECT_EQ(0, postNcDestroyCalls);
}

namespace {
// Counts its deletions, which shows whether the code that caught the pointer also freed it.
class CCountedException : public CException {
 public:
  explicit CCountedException(int* pDeleted) : pDeleted_(pDeleted) {}
  ~CCountedException() override { ++*pDeleted_; }

 private:
  int* pDeleted_;
};

// A handler that throws what it is told to.
class CThrowingWnd : public CWnd {
 public:
  int kind = 0;
  int* pDeleted = nullptr;

 protected:
  afx_msg LRESULT OnThrow(WPARAM, LPARAM) {
    switch (kind) {
      case 0:
        throw new CCountedException(pDeleted);
      case 1:
        // Throws, so control does not fall into case 2.
        AfxThrowOleException(E_FAIL);
      case 2:
        throw std::runtime_error("not a class-library exception");
      default:
        throw 42;
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
  ON_MESSAGE(WM_THROW, OnThrow)
END_MESSAGE_MAP()
}  // namespace

TEST(WndLifetimeTest, HandlerThatThrowsIsCaughtAtTheWindowProcedure) {
  const char* names[] = {"CException subclass", "COleException", "std::exception", "int"};
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(names[kind]);
    int deleted = 0;
    CThrowingWnd wnd;
    wnd.kind = kind;
    wnd.pDeleted = &deleted;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "thrower", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    // The exception must stop at the window procedure, and the sender gets 0 as the message
    // result.
    EXPECT_EQ(0, SendMessageA(wnd.m_hWnd, WM_THROW, 0, 0));
    EXPECT_EQ(kind == 0 ? 1 : 0, deleted);  // the caught exception was deleted
    // The window still works afterwards.
    wnd.SetWindowText("alive");
    EXPECT_EQ("alive", WindowText(wnd.m_hWnd));
    wnd.DestroyWindow();
  }
}

// ---------------------------------------------------------------------------
// Three subclass layers on one control: the class library's and two of
// another kind, attached and removed in any order.

namespace {
const UINT WM_LAYER_PING = WM_APP + 20;

class CCountingLayer : public CWnd {
 public:
  int pings = 0;

 protected:
  afx_msg LRESULT OnPing(WPARAM, LPARAM) {
    ++pings;
    // Passes the ping on to the layers below; without it, a foreign layer attached earlier would
    // not count it.
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingLayer, CWnd)
  ON_MESSAGE(WM_LAYER_PING, OnPing)
END_MESSAGE_MAP()

LRESULT CALLBACK ForeignLayer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR ref) {
  if (message == WM_LAYER_PING) ++*reinterpret_cast<int*>(ref);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// An edit control with up to three layers: layer 0 is the CWnd object, layers 1 and 2 are comctl32
// subclasses. Those two share one procedure and differ by subclass id, and each is given the
// address of its own counter. The object must therefore outlive its attached layers.
class LayeredEdit {
 public:
  explicit LayeredEdit(HWND parent) {
    edit = CreateWindowExA(0, "EDIT", "original", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent,
                           nullptr, nullptr, nullptr);
    // Read before any layer is attached, so the test can check that the procedure is restored once
    // all are off.
    original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
  }
  void Attach(int layer) {
    if (layer == 0) {
      ASSERT_TRUE(afx.SubclassWindow(edit));
    } else {
      ASSERT_TRUE(SetWindowSubclass(edit, ForeignLayer, static_cast<UINT_PTR>(layer),
                                    reinterpret_cast<DWORD_PTR>(&foreign[layer])));
    }
    // Reached only if attaching worked: a failed ASSERT_TRUE returns from this function, though
    // not from the calling test.
    on[layer] = true;
  }
  void Remove(int layer) {
    if (layer == 0) {
      EXPECT_EQ(edit, afx.UnsubclassWindow());
    } else {
      EXPECT_TRUE(RemoveWindowSubclass(edit, ForeignLayer, static_cast<UINT_PTR>(layer)));
    }
    on[layer] = false;
  }
  // Each layer still on sees one ping and the control still answers.
  void CheckPing() {
    int before[3] = {afx.pings, foreign[1], foreign[2]};
    SendMessageA(edit, WM_LAYER_PING, 0, 0);
    int after[3] = {afx.pings, foreign[1], foreign[2]};
    for (int layer = 0; layer < 3; ++layer) {
      SCOPED_TRACE("layer " + std::to_string(layer));
      // A layer that is on must go up by exactly 1 and one that is off by 0, so a ping that is
      // lost or delivered twice both show.
      EXPECT_EQ(before[layer] + (on[layer] ? 1 : 0), after[layer]);
    }
    // The text "original" has 8 characters, so the edit's own procedure is still reached through
    // the layers.
    EXPECT_EQ(8, SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
  }

  HWND edit;
  LONG_PTR original;
  CCountingLayer afx;
  int foreign[3] = {0, 0, 0};
  bool on[3] = {false, false, false};
};
}  // namespace

TEST(WndSubclassTest, ThreeLayersComeOffInAnyOrder) {
  TestWindow parent;
  // Must start sorted: next_permutation then goes through all six orders before it returns false.
  int order[3] = {0, 1, 2};
  do {
    // For order 0, 1, 2 the layers go on as 2, 0, 1. So each round removes the middle layer first,
    // then the top one, then the bottom one, and layer 0 takes each of these places in turn.
    int attach[3] = {order[2], order[0], order[1]};
    SCOPED_TRACE("attach " + std::to_string(attach[0]) + std::to_string(attach[1]) +
                 std::to_string(attach[2]) + ", remove " + std::to_string(order[0]) +
                 std::to_string(order[1]) + std::to_string(order[2]));
    LayeredEdit layered(parent.hwnd());
    for (int layer : attach) layered.Attach(layer);
    layered.CheckPing();
    for (int layer : order) {
      layered.Remove(layer);
      layered.CheckPing();
    }
    EXPECT_EQ(layered.original, GetWindowLongPtrA(layered.edit, GWLP_WNDPROC));
    // LayeredEdit has no destructor of its own that destroys the control, so each round does it
    // here.
    DestroyWindow(layered.edit);
  } while (std::next_permutation(order, order + 3));
}

TEST(WndSubclassTest, DestroyingTheWindowWithAllLayersOnDetachesTheObject) {
  TestWindow parent;
  LayeredEdit layered(parent.hwnd());
  for (int layer = 0; layer < 3; ++layer) layered.Attach(layer);
  HWND edit = layered.edit;
  DestroyWindow(edit);
  // No layer was removed by hand: destroying the window alone must clear the object's handle and
  // its map entry.
  EXPECT_EQ(nullptr, layered.afx.m_hWnd);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit));
}

TEST(WndSubclassTest, SubclassDlgItemAndRefusals) {
  TestWindow parent;
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 80, 20, parent.hwnd(),
                              reinterpret_cast<HMENU>(77), nullptr, nullptr);
  CWnd parentWnd;
  // Gives SubclassDlgItem a CWnd for the parent. The Detach at the end hands the window back to
  // TestWindow before parentWnd is destroyed.
  parentWnd.Attach(parent.hwnd());
  CCountingLayer first;
  ASSERT_TRUE(first.SubclassDlgItem(77, &parentWnd));
  EXPECT_EQ(edit, first.m_hWnd);
  CCountingLayer second;
  EXPECT_FALSE(second.SubclassWindow(edit));        // already held by another object
  EXPECT_FALSE(first.SubclassWindow(parent.hwnd()));  // this object already has a window
  EXPECT_FALSE(second.SubclassDlgItem(78, &parentWnd));  // no such item
  parentWnd.Detach();
}
