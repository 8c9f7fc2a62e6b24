// The window-layer chain (afxlayers.h).
//
// A window's layers live in segments. The usual one replaces the window's
// procedure with ChainProc and keeps the procedure it replaced; it is made
// only while the window's procedure is still its class's, so nothing else
// sits under it. When something else already subclassed the window (a
// comctl32 layer, a procedure set with SetWindowLongPtr) new layers go into
// a segment that is itself one comctl32 layer on top: comctl32 keeps its
// own chain in order whatever comes and goes, and that path costs what it
// cost before, only for such windows. (The chain's procedure must never sit
// above a comctl32 chain: Wine's RemoveWindowSubclass, taking the last
// comctl32 layer off, puts back the procedure it kept without looking at
// what is on top, and would cut the chain off.) Layers within a segment are
// in the order they came; a layer added while something else sits above the
// segment opens a new segment above it.
//
// One lock guards the map, the segments and the layers; no procedure runs
// while it is held. A layer or segment that a message is passing through is
// freed only when the message has left it.
#include "AfxImpl.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

struct Layer {
  SUBCLASSPROC proc;
  UINT_PTR id;
  DWORD_PTR refData;
  bool removed = false;
  int busy = 0;  // messages passing through it now
};

struct Window;

struct Segment {
  HWND hWnd = nullptr;
  bool hosted = false;      // a comctl32 layer of its own
  bool unicode = false;     // the character set the procedure was set in
  WNDPROC kept = nullptr;   // the procedure ChainProc replaced
  std::vector<Layer*> layers;  // bottom first; removed ones stay while busy
  int live = 0;             // layers not removed
  int busy = 0;
  bool detached = false;    // off the window; freed when no longer busy
};

struct Window {
  DWORD thread = 0;                // the window's thread
  std::vector<Segment*> segments;  // bottom first
};

struct Registry {
  AfxLock lock;
  std::unordered_map<HWND, Window*> windows;
  DWORD frameSlot = TlsAlloc();
};

Registry& GetRegistry() {
  static Registry* s_registry = new Registry;  // never freed: used until exit
  return *s_registry;
}

// A message passing through one layer on this thread; frames nest.
struct Frame {
  HWND hWnd;
  Segment* segment;
  Layer* layer;
  Frame* outer;
};

Frame* InnermostFrame(Registry& r) { return static_cast<Frame*>(TlsGetValue(r.frameSlot)); }

LRESULT CALLBACK ChainProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HostedProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

LONG_PTR CurrentProc(HWND hWnd, bool unicode) {
  return unicode ? GetWindowLongPtrW(hWnd, GWLP_WNDPROC) : GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
}

bool ChainIsCurrent(const Segment* s) {
  return CurrentProc(s->hWnd, s->unicode) == reinterpret_cast<LONG_PTR>(&ChainProc);
}

// --- with the lock held ----------------------------------------------------

void FreeIfDone(Segment* s) {
  if (!s->detached || s->busy != 0) return;
  for (Layer* l : s->layers) delete l;
  delete s;
}

// Drops the removed layers no message is passing through.
void Purge(Segment* s) {
  auto& v = s->layers;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [](Layer* l) {
                           if (!l->removed || l->busy != 0) return false;
                           delete l;
                           return true;
                         }),
          v.end());
}

void Detach(Registry& r, Segment* s) {
  if (s->detached) return;
  s->detached = true;
  auto it = r.windows.find(s->hWnd);
  if (it != r.windows.end()) {
    auto& segments = it->second->segments;
    segments.erase(std::remove(segments.begin(), segments.end(), s), segments.end());
    if (segments.empty()) {
      delete it->second;
      r.windows.erase(it);
    }
  }
}

// A segment without layers leaves the window: a hosted one as any comctl32
// layer does; the procedure segment puts the kept procedure back, when the
// window's procedure is still the chain's. Otherwise a subclass went on
// top meanwhile and must not be cut off: the chain stays and passes every
// message through, until a message finds it on top again.
void LeaveIfEmpty(Registry& r, Segment* s) {
  if (s->live != 0 || s->detached) return;
  if (s->hosted) {
    RemoveWindowSubclass(s->hWnd, HostedProc, reinterpret_cast<UINT_PTR>(s));
  } else if (ChainIsCurrent(s)) {
    if (s->unicode)
      SetWindowLongPtrW(s->hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->kept));
    else
      SetWindowLongPtrA(s->hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->kept));
  } else {
    return;
  }
  Detach(r, s);
}

// The first layer at or below position `from` that is not removed.
Layer* LiveAtOrBelow(Segment* s, int from) {
  for (int i = from; i >= 0; --i)
    if (!s->layers[static_cast<size_t>(i)]->removed) return s->layers[static_cast<size_t>(i)];
  return nullptr;
}

Layer* LiveBelow(Segment* s, Layer* layer) {
  auto it = std::find(s->layers.begin(), s->layers.end(), layer);
  if (it == s->layers.end()) return nullptr;
  return LiveAtOrBelow(s, static_cast<int>(it - s->layers.begin()) - 1);
}

// --- calls, without the lock ------------------------------------------------

// A procedure handle (what GetWindowLongPtr gives for a procedure of the
// other character set) needs CallWindowProc; a plain function pointer is
// called as it is, which saves CallWindowProc's own bookkeeping on every
// message.
LRESULT CallProc(WNDPROC proc, bool unicode, HWND hWnd, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  if ((reinterpret_cast<UINT_PTR>(proc) >> 16) == 0xFFFF)
    return unicode ? CallWindowProcW(proc, hWnd, message, wParam, lParam)
                   : CallWindowProcA(proc, hWnd, message, wParam, lParam);
  return proc(hWnd, message, wParam, lParam);
}

// What lies under a segment: the kept procedure, or comctl32's next layer.
LRESULT CallUnder(Segment* s, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (s->hosted) return DefSubclassProc(hWnd, message, wParam, lParam);
  return CallProc(s->kept, s->unicode, hWnd, message, wParam, lParam);
}

// The message through `layer`, whose busy count the caller took (null:
// straight under the segment).
LRESULT RunLayer(Registry& r, Segment* s, Layer* layer, HWND hWnd, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  if (layer == nullptr) return CallUnder(s, hWnd, message, wParam, lParam);
  Frame frame{hWnd, s, layer, InnermostFrame(r)};
  TlsSetValue(r.frameSlot, &frame);
  LRESULT result = 0;
  // The layers catch their own exceptions; one that still escapes stops
  // here rather than unwind through the window manager.
  try {
    result = layer->proc(hWnd, message, wParam, lParam, layer->id, layer->refData);
  } catch (...) {
  }
  TlsSetValue(r.frameSlot, frame.outer);
  return result;
}

// With the lock held, after RunLayer.
void LayerDone(Segment* s, Layer* layer) {
  if (layer != nullptr && --layer->busy == 0 && layer->removed) Purge(s);
}

// With the lock held: the segment's topmost layer, its busy count taken.
Layer* TakeTop(Segment* s) {
  Layer* top = LiveAtOrBelow(s, static_cast<int>(s->layers.size()) - 1);
  if (top) ++top->busy;
  return top;
}

// A message entering a segment from above; the caller took the segment's
// busy count and the top layer's.
LRESULT Enter(Registry& r, Segment* s, Layer* top, HWND hWnd, UINT message, WPARAM wParam,
              LPARAM lParam) {
  const LRESULT result = RunLayer(r, s, top, hWnd, message, wParam, lParam);
  AfxLockGuard guard(r.lock);
  LayerDone(s, top);
  if (message == WM_NCDESTROY) {
    // Every layer has seen the window's last message.
    for (Layer* l : s->layers) l->removed = true;
    s->live = 0;
    Purge(s);
    if (!s->hosted && !s->detached && ChainIsCurrent(s)) {
      if (s->unicode)
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->kept));
      else
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->kept));
    }
    if (s->hosted && !s->detached)
      RemoveWindowSubclass(hWnd, HostedProc, reinterpret_cast<UINT_PTR>(s));
    Detach(r, s);
  }
  --s->busy;
  FreeIfDone(s);
  return result;
}

LRESULT CALLBACK ChainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Registry& r = GetRegistry();
  Segment* s = nullptr;
  Layer* top = nullptr;
  {
    AfxLockGuard guard(r.lock);
    auto it = r.windows.find(hWnd);
    if (it != r.windows.end() && !it->second->segments.empty() &&
        !it->second->segments.front()->hosted)
      s = it->second->segments.front();
    if (s != nullptr) {
      ++s->busy;
      // Passing through without layers: leave as soon as nothing sits on top.
      if (s->live == 0) LeaveIfEmpty(r, s);
      top = TakeTop(s);
    }
  }
  if (s == nullptr) {
    return IsWindowUnicode(hWnd) ? DefWindowProcW(hWnd, message, wParam, lParam)
                                 : DefWindowProcA(hWnd, message, wParam, lParam);
  }
  return Enter(r, s, top, hWnd, message, wParam, lParam);
}

LRESULT CALLBACK HostedProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR refData) {
  Registry& r = GetRegistry();
  auto* s = reinterpret_cast<Segment*>(refData);
  Layer* top;
  {
    AfxLockGuard guard(r.lock);
    ++s->busy;
    top = TakeTop(s);
  }
  return Enter(r, s, top, hWnd, message, wParam, lParam);
}

}  // namespace

extern "C" BOOL WINAPI AfxAddWindowLayer(HWND hWnd, SUBCLASSPROC proc, UINT_PTR id,
                                         DWORD_PTR refData) {
  if (proc == nullptr || !IsWindow(hWnd) ||
      GetWindowThreadProcessId(hWnd, nullptr) != GetCurrentThreadId())
    return FALSE;
  Registry& r = GetRegistry();
  AfxLockGuard guard(r.lock);
  Window*& window = r.windows[hWnd];
  if (window != nullptr && window->thread != GetCurrentThreadId()) {
    // A handle reused after a thread ended without destroying its window:
    // that window never had its WM_NCDESTROY.
    Window* stale = window;
    for (Segment* s : stale->segments) {
      s->detached = true;
      FreeIfDone(s);
    }
    delete stale;
    window = nullptr;
  }
  if (window == nullptr) {
    window = new Window;
    window->thread = GetCurrentThreadId();
  }
  for (Segment* s : window->segments)
    for (Layer* l : s->layers)
      if (!l->removed && l->proc == proc && l->id == id) {
        l->refData = refData;
        return TRUE;
      }

  Segment* top = window->segments.empty() ? nullptr : window->segments.back();
  if (top == nullptr || top->hosted || !ChainIsCurrent(top)) {
    auto* s = new Segment;
    s->hWnd = hWnd;
    s->unicode = IsWindowUnicode(hWnd) != FALSE;
    const LONG_PTR classProc = s->unicode ? GetClassLongPtrW(hWnd, GCLP_WNDPROC)
                                          : GetClassLongPtrA(hWnd, GCLP_WNDPROC);
    bool ok;
    if (top == nullptr && CurrentProc(hWnd, s->unicode) == classProc) {
      s->kept = reinterpret_cast<WNDPROC>(
          s->unicode ? SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProc))
                     : SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProc)));
      ok = s->kept != nullptr;
    } else {
      s->hosted = true;
      ok = SetWindowSubclass(hWnd, HostedProc, reinterpret_cast<UINT_PTR>(s),
                             reinterpret_cast<DWORD_PTR>(s)) != FALSE;
    }
    if (!ok) {
      delete s;
      if (window->segments.empty()) {
        delete window;
        r.windows.erase(hWnd);
      }
      return FALSE;
    }
    window->segments.push_back(s);
    top = s;
  }
  top->layers.push_back(new Layer{proc, id, refData});
  ++top->live;
  return TRUE;
}

extern "C" BOOL WINAPI AfxRemoveWindowLayer(HWND hWnd, SUBCLASSPROC proc, UINT_PTR id) {
  Registry& r = GetRegistry();
  AfxLockGuard guard(r.lock);
  auto it = r.windows.find(hWnd);
  if (it == r.windows.end()) return FALSE;
  // LeaveIfEmpty may drop the window's record: work on a copy.
  const std::vector<Segment*> segments = it->second->segments;
  for (Segment* s : segments)
    for (Layer* l : s->layers)
      if (!l->removed && l->proc == proc && l->id == id) {
        l->removed = true;
        --s->live;
        Purge(s);
        LeaveIfEmpty(r, s);
        FreeIfDone(s);
        return TRUE;
      }
  return FALSE;
}

extern "C" LRESULT WINAPI AfxCallNextLayer(HWND hWnd, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  Registry& r = GetRegistry();
  Frame* frame = InnermostFrame(r);
  while (frame != nullptr && frame->hWnd != hWnd) frame = frame->outer;
  if (frame != nullptr) {
    // The message that entered the segment keeps it alive.
    Segment* s = frame->segment;
    Layer* next;
    {
      AfxLockGuard guard(r.lock);
      next = LiveBelow(s, frame->layer);
      if (next != nullptr) ++next->busy;
    }
    const LRESULT result = RunLayer(r, s, next, hWnd, message, wParam, lParam);
    if (next != nullptr) {
      AfxLockGuard guard(r.lock);
      LayerDone(s, next);
    }
    return result;
  }

  // Outside a layer: the window's own procedure, under every segment.
  Segment* s = nullptr;
  {
    AfxLockGuard guard(r.lock);
    auto it = r.windows.find(hWnd);
    if (it != r.windows.end()) {
      s = it->second->segments.front();
      ++s->busy;
    }
  }
  if (s == nullptr) {
    const bool unicode = IsWindowUnicode(hWnd) != FALSE;
    return CallProc(reinterpret_cast<WNDPROC>(CurrentProc(hWnd, unicode)), unicode, hWnd, message,
                    wParam, lParam);
  }
  const LRESULT result = CallUnder(s, hWnd, message, wParam, lParam);
  AfxLockGuard guard(r.lock);
  --s->busy;
  FreeIfDone(s);
  return result;
}
