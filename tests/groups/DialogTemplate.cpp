/*
 * Turns raw resource bytes into the header's structures. Both readers first enumerate the
 * resource's languages for an exact match, then lock the bytes and walk them front to back with
 * one cursor. Strings vary in length and fields carry no offsets, so even unwanted ones must be
 * read, in order, to reach the next. A short read latches a failure that is returned at the end;
 * the output may then be partly filled, so use it only after true.
 */
#include "DialogTemplate.h"

#include <cstring>

namespace {

// Once a read would pass the end, ok_ stays false and later reads yield 0 without moving, so
// callers can parse on and test ok() once. The bytes are borrowed and must outlive the reader.
class Reader {
public:
  Reader(const BYTE* data, DWORD size) : p_(data), end_(data + size) {}
  bool ok() const { return ok_; }
  WORD Word() {
    WORD w = 0;
    Take(&w, sizeof w);
    return w;
  }
  DWORD Dword() {
    DWORD d = 0;
    Take(&d, sizeof d);
    return d;
  }
  short Short() { return static_cast<short>(Word()); }
  // A string (UTF-16, NUL-ended) or 0xFFFF and an ordinal, as "#<n>".
  std::string StringOrOrdinal() {
    WORD first = Word();
    if (first == 0xFFFF) return "#" + std::to_string(Word());
    std::string text;
    // A failed Word() returns 0, which ends the loop just as the NUL does. Characters from 0x80 up
    // become '?'.
    for (WORD c = first; ok_ && c != 0; c = Word()) text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
  }
  // Padding is measured from the template's start, not from the address: offset 30 moves to 32,
  // offset 32 stays.
  void AlignDword(const BYTE* base) {
    while (ok_ && (p_ - base) % 4) ++p_;
  }
  void Skip(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n)
      ok_ = false;
    else
      p_ += n;
  }
  const BYTE* at() const { return p_; }

private:
  void Take(void* to, size_t n) {
    if (!ok_ || static_cast<size_t>(end_ - p_) < n) {
      ok_ = false;
      return;
    }
    std::memcpy(to, p_, n);
    p_ += n;
  }
  const BYTE* p_;
  const BYTE* end_;
  bool ok_ = true;
};

bool Load(HMODULE module, UINT id, LPCSTR type, LANGID lang, const BYTE** data, DWORD* size) {
  HRSRC res = FindResourceExA(module, type, MAKEINTRESOURCEA(id), lang);
  if (!res) return false;
  HGLOBAL global = LoadResource(module, res);
  if (!global) return false;
  *data = static_cast<const BYTE*>(LockResource(global));
  *size = SizeofResource(module, res);
  return *data != nullptr;
}

struct Search {
  LANGID lang;
  bool found;
};

BOOL CALLBACK OnLanguage(HMODULE, LPCSTR, LPCSTR, WORD lang, LONG_PTR param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (lang == search->lang) search->found = true;
  return TRUE;
}

// FindResourceEx falls back to another language; only an exact match counts.
bool HasExactly(HMODULE module, UINT id, LPCSTR type, LANGID lang) {
  Search search = {lang, false};
  EnumResourceLanguagesA(module, type, MAKEINTRESOURCEA(id), &OnLanguage,
                         reinterpret_cast<LONG_PTR>(&search));
  return search.found;
}

std::string AtomName(const std::string& cls) {
  static const char* const kNames[] = {"Button",  "Edit",      "Static",
                                       "ListBox", "ScrollBar", "ComboBox"};
  if (cls.size() > 1 && cls[0] == '#') {
    // "#129" gives 129, which is 0x81, so index 1: "Edit". Ordinals outside the table stay as
    // "#n".
    int atom = std::stoi(cls.substr(1));
    if (atom >= 0x80 && atom <= 0x85) return kNames[atom - 0x80];
  }
  return cls;
}

}  // namespace

// With duplicate ids the first in template order wins, as for items sharing 0xFFFF. The pointer
// goes into items and is invalid once that vector is refilled.
const TemplateItem* DialogTemplate::Find(int id) const {
  for (const TemplateItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

int DialogTemplate::IndexOf(int id) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].id == id) return static_cast<int>(i);
  return -1;
}

bool ReadDialogTemplate(HMODULE module, UINT id, LANGID lang, DialogTemplate* out) {
  const BYTE* data = nullptr;
  DWORD size = 0;
  if (!HasExactly(module, id, RT_DIALOG, lang) || !Load(module, id, RT_DIALOG, lang, &data, &size))
    return false;
  Reader r(data, size);
  // An extended template starts with version 1 and the signature 0xFFFF.
  out->extended = size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
  // The two layouts store style and exStyle in opposite order.
  if (out->extended) {
    r.Dword();  // version and signature
    r.Dword();  // help id
    out->exStyle = r.Dword();
    out->style = r.Dword();
  } else {
    out->style = r.Dword();
    out->exStyle = r.Dword();
  }
  const int count = r.Word();
  r.Short();
  r.Short();
  out->cx = r.Short();
  out->cy = r.Short();
  r.StringOrOrdinal();  // menu
  r.StringOrOrdinal();  // class
  r.StringOrOrdinal();  // caption
  // The font fields exist only with this style bit; reading them regardless would shift every item
  // after them.
  if (out->style & DS_SETFONT) {
    r.Word();
    if (out->extended) {
      r.Word();  // weight
      r.Word();  // italic, character set
    }
    r.StringOrOrdinal();
  }
  out->items.clear();
  for (int i = 0; i < count && r.ok(); ++i) {
    r.AlignDword(data);
    TemplateItem item;
    if (out->extended) {
      r.Dword();  // help id
      r.Dword();  // extended style
    }
    item.style = r.Dword();
    if (!out->extended) r.Dword();
    item.x = r.Short();
    item.y = r.Short();
    item.cx = r.Short();
    item.cy = r.Short();
    item.id = out->extended ? static_cast<int>(r.Dword()) : r.Word();
    // A 32-bit -1 becomes the value a 16-bit id of 0xFFFF already has, so both layouts report a
    // missing id alike.
    if (item.id == -1) item.id = 0xFFFF;
    item.cls = AtomName(r.StringOrOrdinal());
    item.text = r.StringOrOrdinal();
    r.Skip(r.Word());
    out->items.push_back(item);
  }
  return r.ok();
}

bool ReadStartupRecord(HMODULE module, UINT id, LANGID lang, StartupRecord* out) {
  const BYTE* data = nullptr;
  DWORD size = 0;
  if (!HasExactly(module, id, MAKEINTRESOURCEA(240), lang) ||
      !Load(module, id, MAKEINTRESOURCEA(240), lang, &data, &size))
    return false;
  Reader r(data, size);
  out->control = r.Word();
  out->message = r.Word();
  out->size = r.Dword();
  out->words.clear();
  // Whole dwords only: size 16 gives four words. A size beyond the data stops the loop at the
  // first failed read, and the result is false.
  for (DWORD i = 0; i < out->size / 4 && r.ok(); ++i) out->words.push_back(r.Dword());
  return r.ok();
}
