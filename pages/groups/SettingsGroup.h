// What every settings-group page does the same way, written once: the
// coordinates and the flags of those the host has set, the cached settings
// name and its store calls, the host's callback. A page holds one
// SettingsGroup described by a static SettingsGroupKind and keeps only its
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

// Which coordinates the host sets, and when a setter reads the name. With
// BoardAxis the index is fixed (the constructor's value, which no operation
// changes) and the name is read once board and axis are set. With Unflagged
// the host sets all three but no setter ever reads: only SetDisplayedName
// and an apply fill the cache.
enum class GroupCoordinatesForm { BoardAxisIndex, BoardAxis, Unflagged };

// How OnApplyChanges writes a changed name (WriteChangedName).
enum class GroupApplyForm {
  Pattern,
  // With axis 0 the name write is skipped as if it had succeeded; the
  // commit runs whatever the settings-type write returned.
  NoNameWriteOnAxisZero,
  // With axis 0 the name write is skipped as if it had succeeded; otherwise
  // as the pattern (a failed settings-type write stops before the commit).
  SkipNameOnAxisZero,
  // A commit right after the name write, whose result is not looked at;
  // then as the pattern, with its commit.
  EarlyCommit,
};

struct SettingsGroupKind {
  long nameAttribute;             // the string attribute holding the name
  bool setNameOnlyWhenDifferent;  // SetSettingsName compares with the edit first
  GroupCoordinatesForm coordinates = GroupCoordinatesForm::BoardAxisIndex;
  GroupApplyForm apply = GroupApplyForm::Pattern;
  // The name is shown, never written: SetSettingsName compares the host's
  // text with the cache and sets cache and edit, code 1 sends the cache,
  // and an apply goes straight to the control.
  bool readOnly = false;
};

struct GroupCoordinates {
  unsigned long board;
  unsigned long axis;
  unsigned long index;  // the settings index, or the resource number
};

class SettingsGroup {
public:
  // `start`: the constructor's coordinates.
  SettingsGroup(const SettingsGroupKind& kind, GroupCoordinates start);
  SettingsGroup(const SettingsGroup&) = delete;
  SettingsGroup& operator=(const SettingsGroup&) = delete;

  // --- coordinates and the flags of those the host has set
  void SetBoard(unsigned long board);
  void SetAxis(unsigned long axis);
  void SetIndex(unsigned long index);
  const GroupCoordinates& at() const { return at_; }
  bool Complete() const;

  // --- the settings name
  // The stored name into the cache, which is empty when the read fails.
  void ReadName(const StoreAccess& store);
  // ReadName once the host has set every coordinate of the page's form.
  void ReadNameIfComplete(const StoreAccess& store);
  // SetDisplayedName: a stored name goes into the edit and the cache; a
  // failed read changes nothing.
  void DisplayStoredName(const StoreAccess& store, CWnd& edit);
  // SetSettingsName: the host's name into the edit (only when it differs
  // from the edit's text, for the pages that compare). The cache is not
  // touched, except on a read-only page, where the name (at most 255
  // characters) goes into the cache and then the edit when it differs from
  // the cache.
  void ShowName(CWnd& edit, const char* name);
  // OnApplyChanges up to the control's apply: when the edit's text differs
  // (byte-wise) from the cache and the index is not 0, the name; only if
  // that succeeded the settings type; the cache takes the text either way;
  // stop if either failed; commit; stop if that failed. True when the
  // control's apply is to run. (The other GroupApplyForms change the axis-0
  // case or add a commit; a read-only page writes nothing.)
  bool WriteChangedName(const StoreAccess& store, const CWnd& edit);
  // OnApplyChanges: WriteChangedName, then the guarded `apply`.
  template <class Apply>
  void ApplyChanges(const StoreAccess& store, const CWnd& edit, Apply&& apply) {
    if (WriteChangedName(store, edit)) Guarded(std::forward<Apply>(apply));
  }
  const char* cachedName() const { return cachedName_; }

  // --- the host's callback; nothing is sent while none is set
  void SetCallback(void* callback, void* context) { callback_.Set(callback, context); }
  // The edit's text (at most 255 characters) with code 1; a read-only page
  // sends the cache.
  void SendNameChanged(const CWnd& edit) const;
  // Any other code and text.
  void Send(long code, char* text) const { callback_.Send(code, text); }
  // The topic with code 3, unless it is empty.
  void SendHelpTopic(const char* topic) const;

private:
  const SettingsGroupKind& kind_;
  GroupCoordinates at_;
  long boardSet_ = 0;
  long axisSet_ = 0;
  long indexSet_ = 0;
  HostCallback callback_;
  char cachedName_[SETTINGS_NAME_SIZE] = {};
};
