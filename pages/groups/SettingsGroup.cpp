#include "SettingsGroup.h"

#include <cstring>

namespace {

// The window's text, at most SETTINGS_NAME_SIZE - 1 characters; empty
// without a window.
void ReadText(const CWnd& wnd, char (&text)[SETTINGS_NAME_SIZE]) {
  text[0] = 0;
  if (HWND hwnd = wnd.GetSafeHwnd()) ::GetWindowTextA(hwnd, text, SETTINGS_NAME_SIZE);
  text[SETTINGS_NAME_SIZE - 1] = 0;
}

void CopyName(char (&to)[SETTINGS_NAME_SIZE], const char* from) {
  size_t n = ::strnlen(from, SETTINGS_NAME_SIZE - 1);
  std::memcpy(to, from, n);
  to[n] = 0;
}

}  // namespace

SettingsGroup::SettingsGroup(const SettingsGroupKind& kind, GroupCoordinates start)
    : kind_(kind), at_(start) {}

void SettingsGroup::SetBoard(unsigned long board) {
  at_.board = board;
  boardSet_ = 1;
}

void SettingsGroup::SetAxis(unsigned long axis) {
  at_.axis = axis;
  axisSet_ = 1;
}

void SettingsGroup::SetIndex(unsigned long index) {
  at_.index = index;
  indexSet_ = 1;
}

void SettingsGroup::ReadName(const StoreAccess& store) {
  if (store.GetStringAttribute(static_cast<long>(at_.board), static_cast<long>(at_.axis),
                               static_cast<long>(at_.index), kind_.nameAttribute, cachedName_,
                               SETTINGS_NAME_SIZE) != S_OK)
    cachedName_[0] = 0;
  cachedName_[SETTINGS_NAME_SIZE - 1] = 0;
}

void SettingsGroup::ReadNameIfComplete(const StoreAccess& store) {
  if (Complete()) ReadName(store);
}

void SettingsGroup::DisplayStoredName(const StoreAccess& store, CWnd& edit) {
  char name[SETTINGS_NAME_SIZE] = {};
  if (store.GetStringAttribute(static_cast<long>(at_.board), static_cast<long>(at_.axis),
                               static_cast<long>(at_.index), kind_.nameAttribute, name,
                               SETTINGS_NAME_SIZE) != S_OK)
    return;
  name[SETTINGS_NAME_SIZE - 1] = 0;
  // The edit's change notification reaches the host from inside this call.
  if (edit.GetSafeHwnd()) edit.SetWindowText(name);
  CopyName(cachedName_, name);
}

void SettingsGroup::ShowName(CWnd& edit, const char* name) const {
  if (!edit.GetSafeHwnd()) return;
  if (name == nullptr) name = "";
  if (kind_.setNameOnlyWhenDifferent) {
    char shown[SETTINGS_NAME_SIZE];
    ReadText(edit, shown);
    if (std::strcmp(shown, name) == 0) return;
  }
  edit.SetWindowText(name);
}

bool SettingsGroup::WriteChangedName(const StoreAccess& store, const CWnd& edit) {
  char text[SETTINGS_NAME_SIZE];
  ReadText(edit, text);
  if (std::strcmp(text, cachedName_) == 0 || at_.index == 0) return true;

  const long board = static_cast<long>(at_.board);
  if (kind_.apply == GroupApplyForm::NoNameWriteOnAxisZero && at_.axis == 0) {
    const bool typed =
        store.SetAttribute(board, 0, 0, SETTINGS_TYPE_ATTRIBUTE, SETTINGS_TYPE_CUSTOM) == S_OK;
    CopyName(cachedName_, text);
    const bool committed = store.Commit(board) == S_OK;
    return typed && committed;
  }
  const bool named =
      store.SetStringAttribute(board, static_cast<long>(at_.axis), static_cast<long>(at_.index),
                               kind_.nameAttribute, text, SETTINGS_NAME_SIZE) == S_OK;
  const bool typed = named && store.SetAttribute(board, 0, 0, SETTINGS_TYPE_ATTRIBUTE,
                                                 SETTINGS_TYPE_CUSTOM) == S_OK;
  // Taken whether or not the writes succeeded: a second apply with the same
  // text goes straight to the control.
  CopyName(cachedName_, text);
  if (!typed) return false;
  return store.Commit(board) == S_OK;
}

void SettingsGroup::SendNameChanged(const CWnd& edit) const {
  char text[SETTINGS_NAME_SIZE];
  ReadText(edit, text);
  callback_.Send(CALLBACK_NAME_CHANGED, text);
}

void SettingsGroup::SendHelpTopic(const char* topic) const { callback_.SendTopic(topic); }
