// A dialog template and a hosted control's start-up data as the module's
// resources hold them, read with FindResourceEx for one language.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TemplateItem {
  int id;            // 0xFFFF for an item without one
  std::string cls;   // "Edit", "Static", ... (atoms by name) or the class string as stored
  std::string text;  // the title, or "#376" for a resource ordinal
  int x, y, cx, cy;  // dialog units
  DWORD style;
};

struct DialogTemplate {
  int cx, cy;  // dialog units
  DWORD style;
  DWORD exStyle;
  bool extended;  // DLGTEMPLATEEX
  std::vector<TemplateItem> items;  // in template order
  const TemplateItem* Find(int id) const;
  int IndexOf(int id) const;  // -1 when absent
};

// False when the module has no such template under exactly that language.
bool ReadDialogTemplate(HMODULE module, UINT id, LANGID lang, DialogTemplate* out);

// A type-240 record: the control id, the container's message, the data's
// size and the data's words (0, 768, extent x, extent y).
struct StartupRecord {
  int control;
  int message;
  DWORD size;
  std::vector<DWORD> words;
};
bool ReadStartupRecord(HMODULE module, UINT id, LANGID lang, StartupRecord* out);
