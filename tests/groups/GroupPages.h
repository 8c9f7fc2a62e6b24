// The settings-group pages as the shared tests see them: one row per page
// class with its ids, dispids, name attribute, presets and switches, and one
// interface over the page classes so that a test drives every row alike.
//
// A new page joins with one row in kGroupPages (GroupPages.cpp). A page
// whose third coordinate is a resource number gets it through
// SetThirdCoordinate like an index.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

// A page object behind one interface; the page's own class is made by the
// row's factory.
class GroupPageUnderTest {
public:
  virtual ~GroupPageUnderTest() = default;
  virtual BOOL Create(CWnd* view) = 0;
  virtual CWnd& Window() = 0;
  virtual void SetBoardID(unsigned long board) = 0;
  virtual void SetAxisNumber(unsigned long axis) = 0;
  // SetIndexNumber or SetResourceNumber; false when the page has neither.
  virtual bool SetThirdCoordinate(unsigned long value) = 0;
  // OnApplyChanges(flag), or OnApplyChanges() on a page whose apply takes
  // no flag.
  virtual void OnApplyChanges(unsigned long flag) = 0;
  virtual void Refresh() = 0;
  virtual void ResetToDefaults() = 0;
  virtual void SetDisplayedName() = 0;
  virtual void SetSettingsName(char* name) = 0;
  virtual void SetCallbackFunction(void* callback, void* context) = 0;
};

constexpr long kNoDispid = -1;

struct GroupPageRow {
  const char* name;       // for failure messages and test names: "ADC"
  const char* className;  // the exported page class
  const char* wrapper;    // its control's wrapper class
  std::unique_ptr<GroupPageUnderTest> (*make)(CWnd* parent);
  int nameEdit;
  int control;
  const char* kind;  // the stand-in control's key, as the timeline names it
  struct {
    long board, axis, index, mode, apply, reset, refresh;  // kNoDispid: the wrapper has none
  } dispid;
  long findType;  // put 17 FindType(findType) before the board; -1: none
  long nameAttribute;
  unsigned long presets[3];  // board, axis, index after construction
  // The setter of the third coordinate, "SetIndexNumber" or
  // "SetResourceNumber"; null when it is fixed at presets[2].
  const char* thirdSetter;
  bool sendsNameChange;  // EN_CHANGE of the name edit sends code 1 (OnAxisNameChange)
  bool comparesName;     // SetSettingsName sets only a different text
  bool helpInfo;         // OnHelpInfo
  bool initDialog;       // OnInitDialog
  // The forms that break one of the pattern's assumptions (dispid.mode is
  // kNoDispid on a control without Mode):
  bool unflagged = false;    // no set flags: no setter reads the name
  bool earlyCommit = false;  // an apply commits right after the name write, unchecked
  bool readOnly = false;     // never writes the name; OnApplyChanges() takes no flag
  bool axisZeroSkipsName = false;  // with axis 0 an apply writes the settings type only
};

const std::vector<GroupPageRow>& GroupPages();
// The row of that name.
const GroupPageRow& GroupPage(const std::string& name);

class CallbackRecorder;
// The row's page created in `view` as the host creates it, with the callback
// set to `recorder` (null: none); null when the window was not created.
std::unique_ptr<GroupPageUnderTest> OpenPage(const GroupPageRow& row, HWND view,
                                             CallbackRecorder* recorder);
// The stand-in instance of the page's hosted control, or 0.
int ControlInstance(const GroupPageRow& row, GroupPageUnderTest& page);
// The text of the page's name edit.
std::string NameShown(const GroupPageRow& row, GroupPageUnderTest& page);
// What a user's edit does: the name edit's own WM_SETTEXT.
void TypeName(const GroupPageRow& row, GroupPageUnderTest& page, const char* text);

// gtest's names of a row.
std::string RowName(const GroupPageRow& row);
void PrintTo(const GroupPageRow& row, std::ostream* os);

// ---- the timeline's entries of a row's control and of the store
// The control's Apply of the host's flag (without one on a read-only page).
std::string ApplyCall(const GroupPageRow& row, unsigned long flag);
// A changed name's store calls when each succeeds: the name (not on axis 0
// where the page skips it), the early commit where the page has one, the
// settings type, the commit.
std::vector<std::string> NameWritten(const GroupPageRow& row, long b, long a, long i,
                                     const char* text);
std::string Put(const GroupPageRow& row, long dispid, const char* member, long value);
std::string Method(const GroupPageRow& row, long dispid, const char* member);
std::string Method(const GroupPageRow& row, long dispid, const char* member, long value);
std::string ReadName(long b, long a, long i, long attribute);
std::string WriteName(long b, long a, long i, long attribute, const char* text);
