/*
 * Moves the settings name between the edit, the store and the host. Text enters the edit through
 * Put alone, whose flag lets OnChange tell the page's writes from the user's.
 */
#include "SettingsNameEdit.h"

#include <cstring>

void SettingsNameEdit::ReadText(const CWnd& edit, char (&text)[SETTINGS_NAME_SIZE]) {
  text[0] = 0;
  if (HWND hwnd = edit.GetSafeHwnd()) ::GetWindowTextA(hwnd, text, SETTINGS_NAME_SIZE);
  text[SETTINGS_NAME_SIZE - 1] = 0;
}

void SettingsNameEdit::Put(CWnd& edit, const char* text) {
  if (!edit.GetSafeHwnd()) return;
  // SetWindowText sends EN_CHANGE before it returns, so OnChange runs while the flag is set. Left
  // set, it would silence the user's typing too.
  writingName_ = 1;
  edit.SetWindowText(text);
  writingName_ = 0;
}

void SettingsNameEdit::ShowStored(const StoreAccess& store, unsigned long board, CWnd& edit) {
  char name[SETTINGS_NAME_SIZE] = {};
  if (store.GetStringAttribute(static_cast<long>(board), 0, 0, SETTINGS_NAME_ATTRIBUTE, name,
                               SETTINGS_NAME_SIZE) != S_OK)
    return;
  Put(edit, name);
}

void SettingsNameEdit::Show(CWnd& edit, const char* name) {
  if (name == nullptr) name = "";
  char shown[SETTINGS_NAME_SIZE];
  ReadText(edit, shown);
  // ReadText cuts at SETTINGS_NAME_SIZE - 1 characters, so a longer name always differs and is
  // written again on each call.
  if (std::strcmp(shown, name) != 0) Put(edit, name);
}

bool SettingsNameEdit::OnChange(const CWnd& edit) const {
  if (writingName_) return false;
  char text[SETTINGS_NAME_SIZE];
  ReadText(edit, text);
  callback_.Send(CALLBACK_NAME_CHANGED, text);
  return true;
}

HRESULT SettingsNameEdit::Write(const StoreAccess& store, unsigned long board,
                                const CWnd& edit) const {
  char text[SETTINGS_NAME_SIZE];
  ReadText(edit, text);
  return store.SetStringAttribute(static_cast<long>(board), 0, 0, SETTINGS_NAME_ATTRIBUTE, text,
                                  SETTINGS_NAME_SIZE);
}
