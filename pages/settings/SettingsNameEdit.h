// The settings-name edit of the settings-type and initialization-groups
// pages: the name of the board's current settings (store string 138 at axis
// 0, index 0). The page's own writes of the edit are kept from the host (Wine
// sends EN_CHANGE on every WM_SETTEXT); a user's change reaches it as code 1.
#pragma once

#include <afxwin.h>

#include "MotionConfigCallback.h"
#include "StoreAccess.h"

constexpr long SETTINGS_NAME_ATTRIBUTE = 138;

class SettingsNameEdit {
public:
  void SetCallback(void* function, void* context) { callback_.Set(function, context); }
  const HostCallback& callback() const { return callback_; }

  // SetDisplayedName: the stored name into the edit; a failed read leaves
  // the edit as it is.
  void ShowStored(const StoreAccess& store, unsigned long board, CWnd& edit);
  // SetSettingsName: the name (null counts as "") into the edit, only when
  // the edit's text differs.
  void Show(CWnd& edit, const char* name);
  // EN_CHANGE of the edit: false for the page's own writes; else sends code
  // 1 with the edit's text (when a callback is set) and returns true.
  bool OnChange(const CWnd& edit) const;
  // The edit's text written to the store.
  HRESULT Write(const StoreAccess& store, unsigned long board, const CWnd& edit) const;

  // The edit's text, at most SETTINGS_NAME_SIZE - 1 characters; empty
  // without a window.
  static void ReadText(const CWnd& edit, char (&text)[SETTINGS_NAME_SIZE]);

private:
  void Put(CWnd& edit, const char* text);

  HostCallback callback_;
  long writingName_ = 0;
};
