// The settings label of a board type (store attribute 128 of the board),
// from the module's string table. Board types without a label leave the
// label control's text as it is.
#pragma once

#include <afxwin.h>

#include <string>

#include "BoardTypeLabel_ids.h"
#include "ModuleString.h"

constexpr long BOARD_TYPE_ATTRIBUTE = 128;

// The label's string id; 0 for a board type without one.
inline UINT BoardTypeLabelId(unsigned long boardType) {
  switch (boardType) {
    case 2: return IDS_BOARD_LABEL_2625;
    case 6: return IDS_BOARD_LABEL_2615;
    case 8: return IDS_BOARD_LABEL_2635;
    case 9: return IDS_BOARD_LABEL_LUMERA;
    case 10: return IDS_BOARD_LABEL_2652;
    default: return 0;
  }
}

// Sets the control's text to the board type's label (at most 99
// characters); for a type without one leaves the control alone and returns
// false.
inline bool ShowBoardTypeLabel(CWnd& control, unsigned long boardType) {
  const UINT id = BoardTypeLabelId(boardType);
  if (id == 0 || !control.GetSafeHwnd()) return false;
  control.SetWindowText(ModuleString(id, 100).c_str());
  return true;
}
