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

bool SettingsGroup::Complete() const {
  switch (kind_.coordinates) {
    case GroupCoordinatesForm::BoardAxisIndex:
      return boardSet_ && axisSet_ && indexSet_;
    case GroupCoordinatesForm::BoardAxis:
      return boardSet_ && axisSet_;
    case GroupCoordinatesForm::Unflagged:
      break;
  }
  return false;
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

void SettingsGroup::ShowName(CWnd& edit, const char* name) {
  if (name == nullptr) name = "";
  if (kind_.readOnly) {
    // The host's text is cut to the cache's size first, so that the same
    // long text pushed again is found unchanged.
    char cut[SETTINGS_NAME_SIZE];
    CopyName(cut, name);
    if (std::strcmp(cut, cachedName_) == 0) return;
    CopyName(cachedName_, cut);
    // The edit's change notification sends the new cache.
    if (edit.GetSafeHwnd()) edit.SetWindowText(cachedName_);
    return;
  }
  if (!edit.GetSafeHwnd()) return;
  if (kind_.setNameOnlyWhenDifferent) {
    char shown[SETTINGS_NAME_SIZE];
    ReadText(edit, shown);
    if (std::strcmp(shown, name) == 0) return;
  }
  edit.SetWindowText(name);
}

bool SettingsGroup::WriteChangedName(const StoreAccess& store, const CWnd& edit) {
  if (kind_.readOnly) return true;
  char text[SETTINGS_NAME_SIZE];
  ReadText(edit, text);
  if (std::strcmp(text, cachedName_) == 0 || at_.index == 0) return true;

  const long board = static_cast<long>(at_.board);
  const bool skipName = at_.axis == 0 && (kind_.apply == GroupApplyForm::NoNameWriteOnAxisZero ||
                                          kind_.apply == GroupApplyForm::SkipNameOnAxisZero);
  const bool named =
      skipName ||
      store.SetStringAttribute(board, static_cast<long>(at_.axis), static_cast<long>(at_.index),
                               kind_.nameAttribute, text, SETTINGS_NAME_SIZE) == S_OK;
  if (kind_.apply == GroupApplyForm::EarlyCommit) store.Commit(board);
  const bool typed = named && store.SetAttribute(board, 0, 0, SETTINGS_TYPE_ATTRIBUTE,
                                                 SETTINGS_TYPE_CUSTOM) == S_OK;
  // Taken whether or not the writes succeeded: a second apply with the same
  // text goes straight to the control.
  CopyName(cachedName_, text);
  if (!typed) {
    // The ADC form commits an axis-0 apply whatever the settings-type write
    // returned; every other form stops here.
    if (skipName && kind_.apply == GroupApplyForm::NoNameWriteOnAxisZero) store.Commit(board);
    return false;
  }
  return store.Commit(board) == S_OK;
}

void SettingsGroup::SendNameChanged(const CWnd& edit) const {
  char text[SETTINGS_NAME_SIZE];
  if (kind_.readOnly)
    CopyName(text, cachedName_);
  else
    ReadText(edit, text);
  callback_.Send(CALLBACK_NAME_CHANGED, text);
}

void SettingsGroup::SendHelpTopic(const char* topic) const { callback_.SendTopic(topic); }
