// The members every settings-group page declares in its own class and
// forwards, one line each, to a step of its core, in the class library's
// DECLARE_/IMPLEMENT_ pairs. The members stay the page's own (the module
// exports them under the page class's name); only their text is written
// once, here.
//
// In the class, after its IDD:
//   DECLARE_SETTINGS_GROUP_PAGE(theClass)  the constructor (the page defines
//       it), the destructor, the host operations, DoDataExchange, OnOK,
//       OnCancel, OnContextHelpUpdate and both maps
//   DECLARE_SETTINGS_GROUP_OPERATIONS(theClass)  the same but OnApplyChanges,
//       for a page that declares its own
// and where the page has them:
//   DECLARE_SETTINGS_GROUP_INDEX()        SetIndexNumber
//   DECLARE_SETTINGS_GROUP_RESOURCE()     SetResourceNumber
//   DECLARE_SETTINGS_GROUP_NAME_CHANGE()  OnAxisNameChange
//   DECLARE_SETTINGS_GROUP_INIT_DIALOG()  OnInitDialog
//   DECLARE_SETTINGS_GROUP_HELP_INFO()    OnHelpInfo
// In its .cpp, the IMPLEMENT_ of each (theClass); a find-reference page uses
// IMPLEMENT_FIND_REFERENCE_PAGE for IMPLEMENT_SETTINGS_GROUP_PAGE, and a page
// whose member forwards to another step defines that member itself. The
// constructor's definition, the descriptor, the message map and the
// event-sink map (with ON_EN_CHANGE for the name change and ON_WM_HELPINFO
// for F1) stay with the page.
//
// Each macro leaves the access it declared its last member under; a page
// states the access of what it declares after one.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#define DECLARE_SETTINGS_GROUP_OPERATIONS(theClass)                    \
 public:                                                               \
  explicit theClass(CWnd* pParent = nullptr);                          \
  ~theClass() override;                                                \
  void SetBoardID(unsigned long board);                                \
  void SetAxisNumber(unsigned long axis);                              \
  void Refresh();                                                      \
  void ResetToDefaults();                                              \
  void SetDisplayedName();                                             \
  void SetSettingsName(char* name);                                    \
  void SetCallbackFunction(void* callback, void* context);             \
                                                                       \
 protected:                                                            \
  void DoDataExchange(CDataExchange* pDX) override;                    \
  /* An embedded page: Enter and Esc leave it as it is. */             \
  void OnOK() override;                                                \
  void OnCancel() override;                                            \
  afx_msg void OnContextHelpUpdate(char* topic);                       \
  DECLARE_MESSAGE_MAP()                                                \
  DECLARE_EVENTSINK_MAP()

#define DECLARE_SETTINGS_GROUP_PAGE(theClass)   \
  DECLARE_SETTINGS_GROUP_OPERATIONS(theClass)   \
 public:                                        \
  void OnApplyChanges(unsigned long flag);

#define DECLARE_SETTINGS_GROUP_INDEX() \
 public:                               \
  void SetIndexNumber(unsigned long index);

#define DECLARE_SETTINGS_GROUP_RESOURCE() \
 public:                                  \
  void SetResourceNumber(unsigned long resource);

// Code 1 to the host; the page's message map routes the name edit's
// EN_CHANGE here.
#define DECLARE_SETTINGS_GROUP_NAME_CHANGE() \
 protected:                                  \
  afx_msg void OnAxisNameChange();

// The class library's, then TRUE.
#define DECLARE_SETTINGS_GROUP_INIT_DIALOG() \
 protected:                                  \
  BOOL OnInitDialog() override;

// F1: the class library's default, which passes it on to the host. The
// page's message map holds ON_WM_HELPINFO.
#define DECLARE_SETTINGS_GROUP_HELP_INFO() \
 protected:                                \
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

// All but OnApplyChanges, with boardStep the core step SetBoardID forwards
// to.
#define IMPLEMENT_SETTINGS_GROUP_OPERATIONS_(theClass, boardStep)                          \
  theClass::~theClass() = default;                                                         \
  void theClass::SetBoardID(unsigned long board) { boardStep(board); }                     \
  void theClass::SetAxisNumber(unsigned long axis) { SetAxis(axis); }                      \
  void theClass::Refresh() { RefreshControl(); }                                           \
  void theClass::ResetToDefaults() { ResetControl(); }                                     \
  void theClass::SetDisplayedName() { DisplayStoredName(); }                               \
  void theClass::SetSettingsName(char* name) { ShowName(name); }                           \
  void theClass::SetCallbackFunction(void* callback, void* context) {                      \
    SetCallback(callback, context);                                                        \
  }                                                                                        \
  void theClass::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }                 \
  void theClass::OnOK() {}                                                                 \
  void theClass::OnCancel() {}                                                             \
  void theClass::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }

#define IMPLEMENT_SETTINGS_GROUP_OPERATIONS(theClass) \
  IMPLEMENT_SETTINGS_GROUP_OPERATIONS_(theClass, SetBoard)

#define IMPLEMENT_SETTINGS_GROUP_APPLY_(theClass) \
  void theClass::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }

#define IMPLEMENT_SETTINGS_GROUP_PAGE(theClass) \
  IMPLEMENT_SETTINGS_GROUP_OPERATIONS(theClass) \
  IMPLEMENT_SETTINGS_GROUP_APPLY_(theClass)

// The board first tells the control the page's find type (FindReferencePage).
#define IMPLEMENT_FIND_REFERENCE_PAGE(theClass)                \
  IMPLEMENT_SETTINGS_GROUP_OPERATIONS_(theClass, SetFindBoard) \
  IMPLEMENT_SETTINGS_GROUP_APPLY_(theClass)

#define IMPLEMENT_SETTINGS_GROUP_INDEX(theClass) \
  void theClass::SetIndexNumber(unsigned long index) { SetIndex(index); }

// The control is never told the resource number; only its Mode follows.
#define IMPLEMENT_SETTINGS_GROUP_RESOURCE(theClass) \
  void theClass::SetResourceNumber(unsigned long resource) { SetIndexWithoutPut(resource); }

#define IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(theClass) \
  void theClass::OnAxisNameChange() { SendNameChanged(); }

#define IMPLEMENT_SETTINGS_GROUP_INIT_DIALOG(theClass) \
  BOOL theClass::OnInitDialog() {                      \
    CDialog::OnInitDialog();                           \
    return TRUE;                                       \
  }

#define IMPLEMENT_SETTINGS_GROUP_HELP_INFO(theClass) \
  BOOL theClass::OnHelpInfo(HELPINFO* pHelpInfo) { return CWnd::OnHelpInfo(pHelpInfo); }
