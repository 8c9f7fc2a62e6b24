// The members most wrappers of a hosted settings control declare in their
// own class, in the class library's DECLARE_/IMPLEMENT_ pairs. The members
// stay the wrapper's own (the module exports them under the wrapper's name);
// only their text is written once, here.
//
// In the class, derived from SettingsControl:
//   DECLARE_SETTINGS_CONTROL(theClass)  the runtime class, the constructor,
//       the destructor, Create, the BoardID and AxisNumber puts and the
//       Apply(flag), ResetSettings and RefreshSettings methods
//   DECLARE_SETTINGS_CONTROL_OPERATIONS(theClass)  the same but AxisNumber
//       and Apply, for a wrapper that has no AxisNumber or another Apply
// and where the control has them:
//   DECLARE_SETTINGS_CONTROL_AXIS()   the AxisNumber put
//   DECLARE_SETTINGS_CONTROL_INDEX()  the IndexNumber put
//   DECLARE_SETTINGS_CONTROL_MODE()   the Mode put
// In its .cpp, after the dispid enum, the IMPLEMENT_ of each: (theClass,
// clsid) for the first two, (theClass) for the others. The enum names each
// dispid used after its member: kBoardID, kAxisNumber, kIndexNumber, kMode,
// kApply, kResetSettings, kRefreshSettings. The wrapper's other members are
// declared and defined in its own files.
//
// Each macro leaves its members public.
#pragma once

#include "SettingsControl.h"

#define DECLARE_SETTINGS_CONTROL_OPERATIONS(theClass)                                       \
  DECLARE_DYNCREATE(theClass)                                                               \
 public:                                                                                    \
  theClass();                                                                               \
  ~theClass() override;                                                                     \
  /* Creates the control by its class id as a child of pParentWnd. */                       \
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, \
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;     \
  void SetBoardID(long board);                                                              \
  void ResetSettings();                                                                     \
  void RefreshSettings();

#define DECLARE_SETTINGS_CONTROL_AXIS() \
 public:                                \
  void SetAxisNumber(long axis);

#define DECLARE_SETTINGS_CONTROL(theClass)      \
  DECLARE_SETTINGS_CONTROL_OPERATIONS(theClass) \
  DECLARE_SETTINGS_CONTROL_AXIS()               \
  void Apply(long flag);

#define DECLARE_SETTINGS_CONTROL_INDEX() \
 public:                                 \
  void SetIndexNumber(long index);

#define DECLARE_SETTINGS_CONTROL_MODE() \
 public:                                \
  void SetMode(long mode);

// The runtime class is named after the class, on CWnd, with schema 0xFFFF.
#define IMPLEMENT_SETTINGS_CONTROL_OPERATIONS(theClass, clsid)                          \
  IMPLEMENT_DYNCREATE(theClass, CWnd)                                                   \
  theClass::theClass() = default;                                                       \
  theClass::~theClass() = default;                                                      \
  BOOL theClass::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, \
                        CWnd* pParentWnd, UINT nID, CCreateContext*) {                  \
    return CreateControl(clsid, lpszWindowName, dwStyle, rect, pParentWnd, nID);        \
  }                                                                                     \
  void theClass::SetBoardID(long board) { Put(kBoardID, board); }                       \
  void theClass::ResetSettings() { Call(kResetSettings); }                              \
  void theClass::RefreshSettings() { Call(kRefreshSettings); }

#define IMPLEMENT_SETTINGS_CONTROL_AXIS(theClass) \
  void theClass::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }

#define IMPLEMENT_SETTINGS_CONTROL(theClass, clsid)      \
  IMPLEMENT_SETTINGS_CONTROL_OPERATIONS(theClass, clsid) \
  IMPLEMENT_SETTINGS_CONTROL_AXIS(theClass)              \
  void theClass::Apply(long flag) { Call(kApply, flag); }

#define IMPLEMENT_SETTINGS_CONTROL_INDEX(theClass) \
  void theClass::SetIndexNumber(long index) { Put(kIndexNumber, index); }

#define IMPLEMENT_SETTINGS_CONTROL_MODE(theClass) \
  void theClass::SetMode(long mode) { Put(kMode, mode); }
