// The baselines' side of the benchmarks: a page's own dialog template made
// into a plain Win32 dialog, its hosted controls created directly through
// COM, without the class library.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <vector>

namespace plain {

inline const WORD* SkipSzOrOrd(const WORD* p) {
  if (*p == 0xFFFF) return p + 2;
  while (*p++) {
  }
  return p;
}

inline const BYTE* AlignDword(const BYTE* p, const BYTE* base) {
  return base + ((p - base + 3) & ~3);
}

// A hosted control of the template: its id and rectangle in dialog units.
struct HostedItem {
  WORD id;
  RECT dlu;
};

// A copy of a DIALOG or DIALOGEX template without its "{CLSID}" items, which
// are returned in template order.
inline bool StripHostedControls(const void* in, size_t size, std::vector<BYTE>& out,
                                std::vector<HostedItem>& hosted) {
  const BYTE* base = static_cast<const BYTE*>(in);
  const bool extended = reinterpret_cast<const WORD*>(base)[1] == 0xFFFF;
  // Header: the count of items, the style, then menu, class, title, font.
  const size_t headerSize = extended ? 26 : sizeof(DLGTEMPLATE);
  const size_t countOffset = extended ? 16 : 8;
  const DWORD style = *reinterpret_cast<const DWORD*>(base + (extended ? 12 : 0));
  const WORD count = *reinterpret_cast<const WORD*>(base + countOffset);
  const WORD* p = reinterpret_cast<const WORD*>(base + headerSize);
  p = SkipSzOrOrd(p);  // menu
  p = SkipSzOrOrd(p);  // class
  p = SkipSzOrOrd(p);  // title
  // The font: its size (and weight, italic, charset), then its name.
  if (style & DS_SETFONT) p = SkipSzOrOrd(p + (extended ? 3 : 1));
  const BYTE* item = AlignDword(reinterpret_cast<const BYTE*>(p), base);
  out.assign(base, item);
  WORD kept = 0;
  for (WORD i = 0; i < count; ++i) {
    // Items: x, y, cx, cy and the id sit after the styles (and help id).
    const BYTE* place = item + (extended ? 12 : 8);
    const short* xy = reinterpret_cast<const short*>(place);
    const WORD id = *reinterpret_cast<const WORD*>(place + 8);
    const WORD* cls = reinterpret_cast<const WORD*>(place + (extended ? 12 : 10));
    const WORD* title = SkipSzOrOrd(cls);
    const WORD* extra = SkipSzOrOrd(title);
    const BYTE* end = reinterpret_cast<const BYTE*>(extra + 1) + *extra;
    if (cls[0] == L'{') {
      hosted.push_back({id, {xy[0], xy[1], xy[0] + xy[2], xy[1] + xy[3]}});
    } else {
      while (out.size() % 4) out.push_back(0);
      out.insert(out.end(), item, end);
      ++kept;
    }
    item = AlignDword(end, base);
    if (static_cast<size_t>(item - base) > size) return false;
  }
  *reinterpret_cast<WORD*>(out.data() + countOffset) = kept;
  return true;
}

// Creates the control in `dialog` at its template place, loaded with
// `startup`, with the item's id; null when it cannot be created.
inline IOleObject* CreateHosted(REFCLSID clsid, HWND dialog, const HostedItem& item,
                                const std::vector<BYTE>& startup) {
  IOleObject* control = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(&control))))
    return nullptr;
  IPersistStreamInit* persist = nullptr;
  if (SUCCEEDED(control->QueryInterface(IID_IPersistStreamInit,
                                        reinterpret_cast<void**>(&persist)))) {
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    stream->Write(startup.data(), static_cast<ULONG>(startup.size()), nullptr);
    LARGE_INTEGER zero = {};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    persist->Load(stream);
    stream->Release();
    persist->Release();
  }
  RECT r = item.dlu;
  MapDialogRect(dialog, &r);
  control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, dialog, &r);
  IOleWindow* window = nullptr;
  if (SUCCEEDED(control->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
    HWND hwnd = nullptr;
    window->GetWindow(&hwnd);
    if (hwnd) SetWindowLongPtrA(hwnd, GWLP_ID, item.id);
    window->Release();
  }
  return control;
}

inline void DestroyHosted(IOleObject* control) {
  if (!control) return;
  control->Close(OLECLOSE_NOSAVE);
  control->Release();
}

}  // namespace plain
