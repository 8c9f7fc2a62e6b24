// The core of every settings-group page: an embedded dialog with a name
// edit, three frame lines and one hosted settings control, whose host
// operations differ from page to page only in data (the page's
// SettingsGroupPageDescriptor) and in which of the steps below they use.
//
// A page is a class of its own, exported, deriving from
// SettingsGroupPage<its wrapper>: the module's export table names the
// page's own members, so it declares every host operation and handler it
// has and forwards each to one step here (the DECLARE_/IMPLEMENT_ macros of
// SettingsGroupDeclare.h). Its message map and event-sink map name its own
// ids. A page that differs in a step writes that step itself
// from the pieces below (m_control, m_group, Store()).
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include "Guarded.h"
#include "MotionConfigBaseDlg.h"
#include "SettingsGroup.h"
#include "SettingsGroupTraits.h"

struct SettingsGroupPageDescriptor {
  UINT templateId;
  int nameEdit;
  int frames[3];  // in the order DoDataExchange binds them
  int control;
  SettingsGroupKind group;   // name attribute, coordinates, SetSettingsName, apply, read only
  GroupCoordinates presets;  // the constructor's board, axis and index
};

// The Mode value that follows every coordinate put but the board's.
constexpr long SETTINGS_CONTROL_MODE = 2;

template <class Control>
class SettingsGroupPage : public CDialog, public CMotionConfigBaseDlg {
protected:
  SettingsGroupPage(const SettingsGroupPageDescriptor& page, CWnd* pParent)
      : CDialog(page.templateId, pParent), m_page(page), m_group(page.group, page.presets) {}

  // --- coordinates. The order of the control calls, the store and the
  // name read is part of the contract: a control may call back from a put.

  // Store and flag the board, then the guarded BoardID put, then the read.
  void SetBoard(unsigned long board) {
    m_group.SetBoard(board);
    Guarded([&] { m_control.SetBoardID(static_cast<long>(board)); });
    m_group.ReadNameIfComplete(Store());
  }
  // The guarded AxisNumber and Mode puts, then store, flag and read.
  void SetAxis(unsigned long axis) {
    Guarded([&] {
      m_control.SetAxisNumber(static_cast<long>(axis));
      if constexpr (HasModePut<Control>::value) m_control.SetMode(SETTINGS_CONTROL_MODE);
    });
    m_group.SetAxis(axis);
    m_group.ReadNameIfComplete(Store());
  }
  // The guarded IndexNumber and Mode puts, then store, flag and read.
  void SetIndex(unsigned long index) {
    Guarded([&] {
      m_control.SetIndexNumber(static_cast<long>(index));
      m_control.SetMode(SETTINGS_CONTROL_MODE);
    });
    StoreIndex(index);
  }
  // A third coordinate the control is never told (the torque index, the
  // resource number): only the guarded Mode put, where the control has one,
  // then store, flag and read.
  void SetIndexWithoutPut(unsigned long index) {
    if constexpr (HasModePut<Control>::value)
      Guarded([&] { m_control.SetMode(SETTINGS_CONTROL_MODE); });
    StoreIndex(index);
  }
  void StoreIndex(unsigned long index) {
    m_group.SetIndex(index);
    m_group.ReadNameIfComplete(Store());
  }

  // --- the other host operations
  void ApplyChanges(unsigned long flag) {
    m_group.ApplyChanges(Store(), m_nameEdit, [&] { m_control.Apply(static_cast<long>(flag)); });
  }
  // For a control whose Apply takes no argument.
  void ApplyChanges() {
    m_group.ApplyChanges(Store(), m_nameEdit, [&] { m_control.Apply(); });
  }
  void RefreshControl() {
    Guarded([&] { m_control.RefreshSettings(); });
  }
  void ResetControl() {
    Guarded([&] { m_control.ResetSettings(); });
  }
  void DisplayStoredName() { m_group.DisplayStoredName(Store(), m_nameEdit); }
  void ShowName(const char* name) { m_group.ShowName(m_nameEdit, name); }
  void SetCallback(void* callback, void* context) { m_group.SetCallback(callback, context); }

  // --- handlers
  void BindControls(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_page.nameEdit, m_nameEdit);
    for (int i = 0; i < 3; ++i) DDX_Control(pDX, m_page.frames[i], m_frames[i]);
    DDX_Control(pDX, m_page.control, m_control);
  }
  void SendNameChanged() { m_group.SendNameChanged(m_nameEdit); }
  void SendHelpTopic(const char* topic) { m_group.SendHelpTopic(topic); }
  void SendEvent(long code, char* text) { m_group.Send(code, text); }

  const SettingsGroupPageDescriptor& m_page;
  CEdit m_nameEdit;
  CStatic m_frames[3];
  Control m_control;
  SettingsGroup m_group;
};
