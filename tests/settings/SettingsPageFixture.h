// Shared by the settings-type and initialization-groups page tests: the page
// created in a host view as the host does (construct, Create(IDD, view), the
// callback, then the board), the store's timeline, and what a user does:
// clicks on enabled buttons and typing in the name edit.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CallbackRecorder.h"
#include "HostWindow.h"
#include "PageText.h"
#include "Pump.h"
#include "Timeline.h"
#include "sim_init.h"

using Sequence = std::vector<std::string>;

// ---- store entries as the timeline shows them
inline std::string Get(long attribute, long board = 1) {
  return Format("store GetAttribute(%ld,0,0,%ld)", board, attribute);
}
inline std::string Set(long attribute, long value, long board = 1) {
  return Format("store SetAttribute(%ld,0,0,%ld,%ld)", board, attribute, value);
}
inline std::string ReadName(long board = 1) {
  return Format("store GetStringAttribute(%ld,0,0,138,256)", board);
}
inline std::string WriteName(const char* text, long board = 1) {
  return Format("store SetStringAttribute(%ld,0,0,138,\"%s\",256)", board, text);
}
inline std::string LoadDefaults(long type, long board = 1) {
  return Format("store LoadDefaultSettings(%ld,%ld)", board, type);
}
inline std::string Supported(long attribute) {
  return Format("store IsAttributeSupported(1,0,0,%ld)", attribute);
}
inline std::string FromSource(long source, long attribute) {
  return Format("store GetAttributeFromSource(1,0,0,%ld,%ld)", source, attribute);
}

inline Sequence Concat(std::initializer_list<Sequence> parts) {
  Sequence all;
  for (const Sequence& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Makes the store's `operation` fail with E_FAIL (and do nothing else) for
// `attribute` (-1: any), the next `count` calls or always.
inline void FailStore(const char* operation, long attribute = -1, int count = -1) {
  SimStore_FailCall(operation, -1, -1, -1, attribute, E_FAIL, count, 0);
}

constexpr int kNameEdit = 1256;

// A subclass put on top of a window for its lifetime: it records each
// `message` that reaches the window, with the GDI object type of its wParam
// taken during the call (for a DC the message brings).
class MessageProbe {
public:
  struct Hit {
    WPARAM wParam;
    LPARAM lParam;
    DWORD wParamObjectType;
  };
  MessageProbe(HWND hwnd, UINT message) : hwnd_(hwnd), message_(message) {
    SetPropA(hwnd_, kProp, this);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~MessageProbe() {
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropA(hwnd_, kProp);
  }
  MessageProbe(const MessageProbe&) = delete;
  MessageProbe& operator=(const MessageProbe&) = delete;
  const std::vector<Hit>& hits() const { return hits_; }
  int count() const { return static_cast<int>(hits_.size()); }

private:
  static constexpr const char* kProp = "MessageProbe";
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = static_cast<MessageProbe*>(GetPropA(hwnd, kProp));
    if (msg == self->message_)
      self->hits_.push_back({wp, lp, GetObjectType(reinterpret_cast<HGDIOBJ>(wp))});
    return CallWindowProcA(self->previous_, hwnd, msg, wp, lp);
  }
  HWND hwnd_;
  UINT message_;
  WNDPROC previous_ = nullptr;
  std::vector<Hit> hits_;
};

template <class Page>
class SettingsPageTest : public ::testing::Test {
protected:
  // Constructs and creates the page; the store log starts empty.
  void Create(bool withCallback = true) {
    page = std::make_unique<Page>(CWnd::FromHandle(view.hwnd()));
    ASSERT_TRUE(page->Create(Page::IDD, CWnd::FromHandle(view.hwnd())));
    if (withCallback)
      page->SetCallbackFunction(reinterpret_cast<void*>(&CallbackRecorder::Callback),
                                recorder.context());
    ClearTimeline();
  }
  // Create, then the board.
  void Open(unsigned long board = 1, bool withCallback = true) {
    Create(withCallback);
    if (!page) return;
    page->SetBoardID(board);
  }

  HWND Item(int id) const { return ::GetDlgItem(page->GetSafeHwnd(), id); }
  bool Checked(int id) const { return ::IsDlgButtonChecked(page->GetSafeHwnd(), id) == BST_CHECKED; }
  bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
  bool Visible(int id) const { return ::IsWindowVisible(Item(id)) != FALSE; }
  std::string Text(int id) const { return WindowText(Item(id)); }

  // A user's click. Wine can hang on BM_CLICK at a disabled button.
  void Click(int id) {
    ASSERT_TRUE(Enabled(id)) << "control " << id << " is disabled";
    ::SendMessageA(Item(id), BM_CLICK, 0, 0);
  }
  // What a user's edit of the name does: the edit's own WM_SETTEXT.
  void Type(const char* text) {
    ::SendMessageA(Item(kNameEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  // A user's choice in a drop-down list.
  void Choose(int comboId, int index) {
    ::SendMessageA(Item(comboId), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(Item(comboId)));
  }
  // The text of a list's selection; "" when there is none.
  std::string Selection(int comboId) const {
    const LRESULT sel = ::SendMessageA(Item(comboId), CB_GETCURSEL, 0, 0);
    if (sel == CB_ERR) return "";
    char text[256] = {};
    ::SendMessageA(Item(comboId), CB_GETLBTEXT, static_cast<WPARAM>(sel),
                   reinterpret_cast<LPARAM>(text));
    return text;
  }
  // A list's items as "text=data".
  std::vector<std::string> Items(int comboId) const {
    std::vector<std::string> items;
    const LRESULT count = ::SendMessageA(Item(comboId), CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[256] = {};
      ::SendMessageA(Item(comboId), CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text));
      const LRESULT data = ::SendMessageA(Item(comboId), CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
      items.push_back(Format("%s=%ld", text, static_cast<long>(data)));
    }
    return items;
  }
  // A hover over a control, as its hook sees it.
  void Hover(int id) { ::SendMessageA(Item(id), WM_NCHITTEST, 0, 0); }

  struct HoverCase {
    int id;
    const char* topic;
  };
  // Each control's hover sends its topic: at once, or held until the delay
  // of the one before ends.
  void ExpectTopics(std::initializer_list<HoverCase> cases) {
    for (const HoverCase& c : cases) {
      SCOPED_TRACE(c.id);
      recorder.clear();
      Hover(c.id);
      ASSERT_TRUE(PumpUntil([&] { return !recorder.events().empty(); }));
      EXPECT_EQ(recorder.Text(3, c.topic), recorder.events().back());
    }
  }
  // On a fresh page: the first hover is sent at once, the second is held
  // until the delay ends. Another timer of the page (id 7) ends it too when
  // `anyTimerEndsDelay`.
  void ExpectHeldUntilDelayEnds(HoverCase first, HoverCase second, bool anyTimerEndsDelay) {
    recorder.clear();
    Hover(first.id);
    Hover(second.id);
    EXPECT_EQ((std::vector<CallbackEvent>{recorder.Text(3, first.topic)}), recorder.events());
    ::SendMessageA(page->GetSafeHwnd(), WM_TIMER, 7, 0);
    EXPECT_EQ(anyTimerEndsDelay ? 2u : 1u, recorder.events().size());
    ASSERT_TRUE(PumpUntil([&] { return recorder.events().size() == 2; }));
    EXPECT_EQ(recorder.Text(3, second.topic), recorder.events().back());
  }

  // The WM_PRINTCLIENT messages that a subclass on top of all of the
  // control's layers sees during one repaint of it.
  std::vector<MessageProbe::Hit> PrintsOnRepaint(int id) {
    MessageProbe probe(Item(id), WM_PRINTCLIENT);
    ::InvalidateRect(Item(id), nullptr, TRUE);
    ::UpdateWindow(Item(id));
    return probe.hits();
  }
  // Each painted control draws itself once into a memory DC, client area
  // only; the others are not asked to.
  void ExpectPainted(std::initializer_list<int> painted, std::initializer_list<int> unpainted) {
    for (int id : painted) {
      SCOPED_TRACE("painted " + std::to_string(id));
      const std::vector<MessageProbe::Hit> hits = PrintsOnRepaint(id);
      ASSERT_EQ(1u, hits.size());
      EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), hits[0].wParamObjectType);
      EXPECT_EQ(static_cast<LPARAM>(PRF_CLIENT), hits[0].lParam);
    }
    for (int id : unpainted) EXPECT_EQ(0u, PrintsOnRepaint(id).size()) << "control " << id;
  }

  // The host's own names (`shown` is the stored one, now in the edit): the
  // edit is written only when the text differs, a null name counts as "",
  // nothing reaches the host and the page stays clean.
  void ExpectHostNamesSilent(const char* shown) {
    recorder.clear();
    {
      SetTextCounter counter(Item(kNameEdit));
      page->SetDisplayedName();
      page->SetSettingsName(const_cast<char*>(shown));
      const int beforeOther = counter.count;
      page->SetSettingsName(const_cast<char*>("Other"));
      EXPECT_EQ(beforeOther + 1, counter.count);
    }
    EXPECT_EQ("Other", Text(kNameEdit));
    {
      SetTextCounter counter(Item(kNameEdit));
      page->SetSettingsName(const_cast<char*>("Other"));
      EXPECT_EQ(0, counter.count);
    }
    page->SetSettingsName(nullptr);
    EXPECT_EQ("", Text(kNameEdit));
    EXPECT_TRUE(recorder.events().empty());
    ClearTimeline();
    page->OnApplyChanges();
    EXPECT_SEQUENCE(Sequence{}, Timeline());
  }

  HostWindow view;
  CallbackRecorder recorder;
  std::unique_ptr<Page> page;
};

// The module's language ids of a template, among those the pages know.
inline std::vector<LANGID> TemplateLanguages(UINT templateId) {
  static const LANGID kLanguages[] = {1033, 1028, 1041, 1042, 2052, 3076, 4100};
  std::vector<LANGID> found;
  HMODULE module = ::GetModuleHandleA("VOMotionConfig.dll");
  for (LANGID lang : kLanguages)
    if (::FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(templateId), lang)) found.push_back(lang);
  return found;
}
