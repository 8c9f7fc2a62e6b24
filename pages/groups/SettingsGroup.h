// What every settings-group page does the same way, written once: the
// coordinates and the flags of those the host has set, the cached settings
// name and its store calls, the host's callback. A page holds one
// SettingsGroup described by a static SettingsGroupSpec and keeps only its
// own control calls.
#pragma once

#include <afxwin.h>

#include <utility>

#include "Guarded.h"
#include "MotionConfigCallback.h"
#include "StoreAccess.h"

// The board's settings type (store attribute at axis 0, index 0), set to
// SETTINGS_TYPE_CUSTOM whenever a page writes a changed name.
constexpr long SETTINGS_TYPE_ATTRIBUTE = 139;

// How OnApplyChanges writes a changed name before the control applies.
enum class NameWrite {
  // The name; only if that succeeded the settings type; the cache takes the
  // text either way; stop if either failed; commit; stop if that failed.
  Always,
  // As Always, but at axis 0 the name write is skipped as if it succeeded.
  NotAtAxisZero,
  // As Always, with a commit right after the name write whose result is
  // not looked at.
  CommitAfterName,
};

struct SettingsGroupSpec {
  long nameAttribute;             // the string attribute holding the name
  NameWrite nameWrite;
  bool setNameOnlyWhenDifferent;  // SetSettingsName compares with the edit first
};

struct GroupCoordinates {
  unsigned long board;
  unsigned long axis;
  unsigned long index;  // the settings index, or the resource number
};

class SettingsGroup {
public:
  // `start`: the constructor's coordinates. A page without an index setter
  // passes `fixedIndex`: its index counts as set from the start.
  SettingsGroup(const SettingsGroupSpec& spec, GroupCoordinates start, bool fixedIndex = false);
  SettingsGroup(const SettingsGroup&) = delete;
  SettingsGroup& operator=(const SettingsGroup&) = delete;

  // --- coordinates: each setter stores the value and flags it as set
  void SetBoard(unsigned long board);
  void SetAxis(unsigned long axis);
  void SetIndex(unsigned long index);
  const GroupCoordinates& at() const { return at_; }
  bool Complete() const { return boardSet_ && axisSet_ && indexSet_; }

  // --- the settings name
  // The stored name into the cache, which is empty when the read fails.
  void ReadName(const StoreAccess& store);
  // ReadName once board, axis and index are all set.
  void ReadNameIfComplete(const StoreAccess& store);
  // SetDisplayedName: a stored name goes into the edit and the cache; a
  // failed read changes nothing.
  void DisplayStoredName(const StoreAccess& store, CWnd& edit);
  // SetSettingsName: the host's name into the edit (only when it differs
  // from the edit's text, for the pages that compare). The cache is not
  // touched.
  void ShowName(CWnd& edit, const char* name) const;
  // OnApplyChanges up to the control's apply: writes the edit's text when it
  // differs (byte-wise) from the cache and the index is not 0. True when the
  // control's apply is to run.
  bool WriteChangedName(const StoreAccess& store, const CWnd& edit);
  // OnApplyChanges: WriteChangedName, then the guarded `apply`.
  template <class Apply>
  void ApplyChanges(const StoreAccess& store, const CWnd& edit, Apply&& apply) {
    if (WriteChangedName(store, edit)) Guarded(std::forward<Apply>(apply));
  }
  const char* cachedName() const { return cachedName_; }

  // --- the host's callback; nothing is sent while none is set
  void SetCallback(void* callback, void* context);
  // The edit's text (at most 255 characters) with code 1.
  void SendNameChanged(const CWnd& edit) const;
  // The topic with code 3, unless it is empty.
  void SendHelpTopic(const char* topic) const;

private:
  const SettingsGroupSpec& spec_;
  GroupCoordinates at_;
  long boardSet_ = 0;
  long axisSet_ = 0;
  long indexSet_ = 0;
  MotionConfigCallback callback_ = nullptr;
  void* context_ = nullptr;
  char cachedName_[SETTINGS_NAME_SIZE] = {};
};
