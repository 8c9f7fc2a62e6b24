/*
 * Builds both lists in one popup frame and judges a repaint by comparing pixels. The constructor
 * makes each list with its texts and probe, then lets the painters attach to the first list, and
 * shows the frame last. CheckFrames reads a settled frame, changes the texts, arms the probe,
 * forces a paint, disarms and reads the final frame. FrameCheckProblems then weighs one result
 * from each list. The pass counters in Impl keep the texts of the two lists in step, so both must
 * be checked equally often before their final frames are compared.
 */
#include "ListPaintPair.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "vo/window/FlickerFreeWnd.h"

namespace {

const int kListWidth = 600;
const int kListHeight = 400;
const int kRows = 500;
const int kColumns = 3;
const int kMargin = 10;

// The client area below the header.
RECT RowsArea(HWND list) {
  RECT rows;
  GetClientRect(list, &rows);
  HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  // A missing or hidden header leaves the whole client area as rows.
  if (header != nullptr && IsWindowVisible(header)) {
    RECT frame;
    GetWindowRect(header, &frame);
    // The rectangle is mapped from screen to list coordinates as two points. A header whose bottom
    // lands at 24 makes the rows start at 24.
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&frame), 2);
    if (frame.bottom > rows.top) rows.top = frame.bottom;
  }
  return rows;
}

// A plain subclass layer next to the list's own procedure; while armed it
// reads the rows area around every message it passes on.
class PaintProbe {
public:
  explicit PaintProbe(HWND list) : list_(list) {
    // The subclass keeps this object's address as its reference data, so a probe must stay where
    // it was built; hence no copies, and a unique_ptr as owner.
    attached_ = SetWindowSubclass(list_, Proc, 1, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
  }
  ~PaintProbe() {
    if (attached_) RemoveWindowSubclass(list_, Proc, 1);
  }
  PaintProbe(const PaintProbe&) = delete;
  PaintProbe& operator=(const PaintProbe&) = delete;

  bool attached() const { return attached_; }
  void Arm() {
    readings_.clear();
    rows_ = RowsArea(list_);  // asks the list: not from inside the probe
    // Armed last, because the header query above passes through Proc too and would otherwise be
    // recorded.
    armed_ = true;
  }
  std::vector<ClientPixels> Disarm() {
    armed_ = false;
    return std::move(readings_);
  }

private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                               DWORD_PTR self) {
    auto* probe = reinterpret_cast<PaintProbe*>(self);
    if (!probe->armed_) return DefSubclassProc(hwnd, msg, wp, lp);
    // Messages sent while the list handles this one re-enter Proc, so their readings fall between
    // this pair. If WM_PAINT sends WM_ERASEBKGND, the order is paint before, erase before, erase
    // after, paint after: four readings, the third showing the erased rows.
    probe->Read();
    const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
    probe->Read();
    return result;
  }
  void Read() { readings_.push_back(ReadClientPart(list_, rows_)); }

  HWND list_;
  bool attached_ = false;
  bool armed_ = false;
  // Fixed by Arm; working it out in Read would send the list a message, which would enter Proc and
  // Read again without end.
  RECT rows_ = {};
  std::vector<ClientPixels> readings_;
};

const char kFrameClass[] = "VOListPaintPair";

// The texts depend only on row, column and pass, so equal passes give equal lists. Row 2 in pass 3
// reads "Axis 3", "17.39 mm" (2 * 7 + 3, then 39 % 100) and "Pass 3 of the sequence". The first
// column stays the same between passes.
void SetTexts(HWND list, int pass) {
  char text[64];
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      switch (column) {
        case 0: std::snprintf(text, sizeof text, "Axis %d", row + 1); break;
        case 1: std::snprintf(text, sizeof text, "%d.%02d mm", row * 7 + pass, pass * 13 % 100); break;
        default: std::snprintf(text, sizeof text, "Pass %d of the sequence", pass); break;
      }
      LVITEMA item = {};
      item.iSubItem = column;
      item.pszText = text;
      SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
}

// Columns go in first, then empty rows, then the texts, since SetTexts only fills items and
// subitems that already exist. Returns null if the window cannot be made.
HWND CreateList(HWND parent, int x) {
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "",
                              WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                              x, kMargin, kListWidth, kListHeight, parent, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (list == nullptr) return nullptr;
  static const char* const kTitles[kColumns] = {"Axis", "Position", "Note"};
  static const int kWidths[kColumns] = {150, 180, 240};
  for (int column = 0; column < kColumns; ++column) {
    LVCOLUMNA c = {};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.pszText = const_cast<char*>(kTitles[column]);
    c.cx = kWidths[column];
    c.iSubItem = column;
    SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&c));
  }
  for (int row = 0; row < kRows; ++row) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>("");
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  SetTexts(list, 0);
  return list;
}

}  // namespace

struct ListPaintPair::Impl {
  HWND frame = nullptr;
  HWND lists[2] = {nullptr, nullptr};
  CvoFlickerFreeWnd listPainter;
  CvoFlickerFreeWnd headerPainter;
  std::unique_ptr<PaintProbe> probes[2];
  // Zero matches the texts CreateList sets, so the first check shows pass 1.
  int passes[2] = {0, 0};
};

ListPaintPair::ListPaintPair() : impl_(new Impl) {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSA wc = {};
  // Registers the class once per process; a second pair finds it and reuses it.
  if (!GetClassInfoA(GetModuleHandleA(nullptr), kFrameClass, &wc)) {
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFrameClass;
    RegisterClassA(&wc);
  }
  impl_->frame = CreateWindowExA(0, kFrameClass, "flicker-free (left) and direct (right)",
                                 WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, 10, 10,
                                 2 * kListWidth + 3 * kMargin + 8,
                                 kListHeight + 2 * kMargin + 30, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  if (impl_->frame == nullptr) return;
  for (int which = 0; which < 2; ++which) {
    // The left edges come to 10 and 10 + 610 = 620.
    HWND list = CreateList(impl_->frame, kMargin + which * (kListWidth + kMargin));
    if (list == nullptr) return;
    impl_->lists[which] = list;
    // The probe goes on before the painters, so they get each message first and the probe sees
    // only what they pass down to the list.
    impl_->probes[which].reset(new PaintProbe(list));
  }
  HWND list = impl_->lists[kFlickerFree];
  impl_->listPainter.SetBkSysColor(COLOR_WINDOW);
  impl_->listPainter.SubclassWindow(list);
  impl_->headerPainter.SubclassWindow(
      reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)));
  // Shown without taking the focus from whatever else runs on the display.
  ShowWindow(impl_->frame, SW_SHOWNOACTIVATE);
  UpdateWindow(impl_->frame);
}

// The windows go while impl_ still exists, because Proc runs during their destruction and reads
// the probe object.
ListPaintPair::~ListPaintPair() {
  // Every layer comes off with the windows; a probe taken off first would
  // leave the painters above it behind.
  if (impl_->frame != nullptr) DestroyWindow(impl_->frame);
}

bool ListPaintPair::ok() const {
  // The direct list is stored last, so testing it first also guards the probe pointers: after an
  // early return in the constructor they may be null.
  return impl_->lists[kDirect] != nullptr && impl_->probes[kFlickerFree]->attached() &&
         impl_->probes[kDirect]->attached() && impl_->listPainter.m_hWnd != nullptr &&
         impl_->headerPainter.m_hWnd != nullptr;
}

HWND ListPaintPair::list(Which which) const { return impl_->lists[which]; }

void ListPaintPair::Repaint(Which which) {
  InvalidateRect(impl_->lists[which], nullptr, TRUE);
  // Sends WM_PAINT at once instead of leaving it to the message loop, so the paint is over on
  // return. Both the timing and the probe depend on that.
  UpdateWindow(impl_->lists[which]);
}

FrameCheckResult ListPaintPair::CheckFrames(Which which) {
  HWND list = impl_->lists[which];
  Repaint(which);
  const ClientPixels before = ReadClientPart(list, RowsArea(list));
  // Each list's n-th check shows the same texts on both.
  SetTexts(list, ++impl_->passes[which]);
  PaintProbe& probe = *impl_->probes[which];
  // Armed after the texts are set and disarmed before the final read, so that only messages of the
  // repaint are recorded.
  probe.Arm();
  Repaint(which);
  const std::vector<ClientPixels> readings = probe.Disarm();

  FrameCheckResult result;
  result.finalFrame = ReadClientPart(list, RowsArea(list));
  result.changed = result.finalFrame != before;
  result.readings = static_cast<int>(readings.size());
  // With readings before, before, erased, after, only the third matches neither frame, so
  // intermediate becomes 1.
  for (const ClientPixels& reading : readings)
    if (reading != before && reading != result.finalFrame) ++result.intermediate;
  return result;
}

std::string FrameCheckProblems(const FrameCheckResult& flickerFree,
                               const FrameCheckResult& direct) {
  std::string problems;
  auto add = [&](const std::string& problem) {
    if (!problems.empty()) problems += "; ";
    problems += problem;
  };
  if (flickerFree.readings == 0) add("the probe read nothing on the flicker-free list");
  if (flickerFree.intermediate != 0)
    add("the flicker-free list showed " + std::to_string(flickerFree.intermediate) +
        " intermediate frames");
  // This also catches a direct list whose probe read nothing, as its count is then 0.
  if (direct.intermediate == 0) add("the direct list showed no intermediate frame");
  if (!flickerFree.changed || !direct.changed) add("a paint left the rows as they were");
  if (flickerFree.finalFrame != direct.finalFrame)
    add("the two lists' final frames differ in " +
        std::to_string(DifferingPixels(flickerFree.finalFrame, direct.finalFrame)) + " pixels");
  return problems;
}
