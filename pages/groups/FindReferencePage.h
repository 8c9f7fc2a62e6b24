// What the five find-reference pages share: one control and its wrapper,
// one set of ids, the name in attribute 132 at (board, axis, 1), and a
// SetBoardID that first tells the control its find type. The find type
// reaches the control only there, so a host sets the board after it created
// the window.
#pragma once

#include "FindTypeOrder.h"
#include "HomeIndexSettingsImpl.h"
#include "SettingsGroupPage.h"
#include "SettingsGroup_ids.h"

class FindReferencePage : public SettingsGroupPage<CHomeIndexSettingsImpl> {
public:
  // A find page's descriptor: its template and the axis before the host
  // sets one.
  static constexpr SettingsGroupPageDescriptor Descriptor(UINT templateId, unsigned long axis) {
    return {templateId,
            IDC_FIND_NAME,
            {IDC_FIND_FRAME_BOTTOM, IDC_FIND_FRAME_TOP, IDC_FIND_FRAME_MIDDLE},
            IDC_FIND_CONTROL,
            {kNameAttribute, true, GroupCoordinatesForm::BoardAxis, GroupApplyForm::Pattern},
            {0, axis, kIndex}};
  }

protected:
  FindReferencePage(const SettingsGroupPageDescriptor& page, FindTypeOrder type, CWnd* pParent)
      : SettingsGroupPage(page, pParent), type_(type) {}

  // The guarded FindType put, then SetBoard (in a guard of its own).
  void SetFindBoard(unsigned long board) {
    Guarded([&] { m_control.SetFindType(type_); });
    SetBoard(board);
  }

private:
  static constexpr long kNameAttribute = 132;
  static constexpr unsigned long kIndex = 1;
  const FindTypeOrder type_;
};
