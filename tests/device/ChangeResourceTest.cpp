// The I/O-range and interrupt editor, run modally as the host runs it and
// looked at and driven from inside its own loop: what it shows, what it asks
// the driver, what it commits. The prefix's Windows version is NT 6.1, so
// these runs are in edit mode; the view mode runs in a child process.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChangeResource.h"
#include "ChildProcess.h"
#include "DipSwitch.h"
#include "DriverLog.h"
#include "HelpPath.h"
#include "HostWindow.h"
#include "ModalScript.h"
#include "Pump.h"
#include "ResourceEditorView.h"
#include "sim_driver.h"
#include "sim_help.h"

namespace {

// Passed as the interrupt of a board that has none. The editor then opens with its box ticked and
// an empty, disabled value field.
constexpr unsigned long kNone = 0xBAD;
// A COLORREF holds its bytes as 0x00BBGGRR, so red is the lowest byte.
constexpr COLORREF kRed = 0x0000FF;

const char kFree[] = "No Motion Control devices are conflicting";
// Differs from the text above only by the full stop. A check that finds no conflict gives the one
// without it, ticking the no-interrupt box the one with it. The texts are compared whole, so the
// two must stay apart.
const char kFreeWithStop[] = "No Motion Control devices are conflicting.";
const char kInvalid[] = "This resource is not valid. Please choose a valid resource.";
const char kBoard3Conflict[] =
    "This resource conflicts with Sim Board 3 \r\nat BoardID 3. Please choose a valid resource.";
// The two spaces belong to the expected text: here the board's name could not be read.
const char kUnknownConflict[] =
    "This resource conflicts with  an unknown device. Please choose a valid resource.";
const char kNotRead[] = "The resources of the other Motion Control devices could not be read.";

// Must match the driver log's own notation character for character, because Logged compares whole
// lines.
const char kResourceQuery[] = "brisca_get_resource_information(buf,buf,buf,buf,32)";
const char kBoard3NameQuery[] = "brisca_get_motion_board_name(3,buf,256)";

// Switches 1 to 8 of an address (1: on).
const char kSwitchesOf300[] = "11111000";
// Switches 1 to 7 show address bits 3 to 9 inverted, and switch 8 stays 0 in all strings here.
// 0x200 has only bit 9 set, so switch 7 is off and 1 to 6 are on; 0x300 also sets bit 8, which
// turns switch 6 off.
const char kSwitchesOf200[] = "11111100";

// The values go to the simulated driver as table numbers, so they are fixed by it and cannot be
// renumbered here.
enum Table { kAddresses = 0, kInterrupts = 3 };

// Boards count from 1 and table entries from 0: board 3 is entry 2.
void SetEntry(Table table, int board, unsigned long value) {
  SimDriver_SetResourceInfo(table, board - 1, value);
}

// Looks through everything logged so far, so a test that asks about one step must clear the log
// before that step.
bool Logged(const std::string& call) {
  for (const std::string& c : DriverCalls()) {
    if (c == call) return true;
  }
  return false;
}

// Replaces the whole text at once. The dialog never sees the partial values that real typing would
// pass through, such as 3 and 3F on the way to 3FF.
void Type(HWND dialog, const char* text) { ::SetDlgItemTextA(dialog, 1215, text); }

// A click on the upper or lower half of the arrows.
void ClickArrow(HWND dialog, bool up) {
  const HWND arrows = ::GetDlgItem(dialog, 1216);
  RECT r = {};
  ::GetClientRect(arrows, &r);
  // A quarter and three quarters of the height lie well inside each half. Both messages are sent,
  // not posted, so the step has been taken when this returns, and the release ends the mouse
  // capture before the next click.
  const LPARAM at = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
  ::SendMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(arrows, WM_LBUTTONUP, 0, at);
}

// Positions count from 0, unlike the switch numbers in the case names: switch 6 is position 5.
void ClickSwitch(HWND dialog, unsigned long position) {
  const HWND dips = ::GetDlgItem(dialog, 1217);
  const POINT p = FreePartOfSwitch(dips, position);
  ::SendMessageA(dips, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  ::SendMessageA(dips, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

// Each call toggles the box, so a second one clears it again.
void ClickNoInterrupt(HWND dialog) {
  ::SendMessageA(::GetDlgItem(dialog, 1221), BM_CLICK, 0, 0);
}

// What is left of a run once the dialog has closed. Tests assert `ran` first: without a dialog the
// steps never ran and the view they were to fill still holds its defaults.
struct Outcome {
  INT_PTR result = 0;
  bool ran = false;
  unsigned long address = 0, interrupt = 0;
};

// Board 2 is the one being edited. Board 3 is the other board, which the conflict cases place on
// the same resource.
class ResourceEditor : public ::testing::Test {
protected:
  // The table test also calls this directly after resetting the driver, so it may only do what can
  // be repeated within one test.
  void SetUp() override {
    SimDriver_SetBoard(2, 2, 4000, "Sim Board 2");
    SimDriver_SetBoard(3, 2, 4000, "Sim Board 3");
  }

  // Runs an editor of board 2 for the selection and values given; `steps`
  // run inside its loop, then `command` ends it.
  Outcome Run(unsigned short selection, unsigned long address, unsigned long interrupt,
              const std::function<void(HWND)>& steps, int command = IDCANCEL) {
    // A fresh editor for each run, so no value or window of an earlier run carries over. Tests
    // that need one editor for several runs call RunEditor themselves.
    CChangeResource editor(CWnd::FromHandle(host_.hwnd()));
    editor.SetSelection(selection);
    editor.SetBoardID(2);
    editor.SetResources(address, interrupt);
    return RunEditor(editor, steps, command);
  }

  static Outcome RunEditor(CChangeResource& editor, const std::function<void(HWND)>& steps,
                           int command = IDCANCEL) {
    Outcome o;
    // Must exist before DoModal, which does not return until the dialog has ended; the script is
    // what looks at the dialog and ends it from inside that loop.
    ModalScript script(steps, command);
    o.result = editor.DoModal();
    o.ran = script.dialog() != nullptr;
    // Read after Cancel too, so that a test can show that cancelling left the set values alone.
    editor.GetResources(&o.address, &o.interrupt);
    return o;
  }

  HostWindow host_;
};

// The range shown is eight addresses wide, 300 to 307, and the check runs on opening, before any
// input.
TEST_F(ResourceEditor, OpensOnAnAddressWithItsSwitchesAndChecksIt) {
  ResourceEditorView v;
  const Outcome o = Run(0, 0x300, 10, [&](HWND dialog) { v = LookAt(dialog); });
  ASSERT_TRUE(o.ran);
  EXPECT_EQ(IDCANCEL, o.result);
  EXPECT_EQ("Edit Input/Output Range", v.title);
  EXPECT_EQ("Enter the input/output range you would like to set for this device.", v.prompt);
  EXPECT_EQ("You may either enter a specific range and the nearest valid range will be selected "
            "automatically, or you may select a range using the arrows.",
            v.hint);
  EXPECT_EQ("300 - 307", v.value);
  EXPECT_EQ(kSwitchesOf300, v.switches);
  EXPECT_EQ(kRed, v.body);
  EXPECT_FALSE(v.checkVisible);
  EXPECT_EQ(kFree, v.conflict);
  EXPECT_TRUE(v.okEnabled);
  EXPECT_TRUE(v.valueEnabled);
  EXPECT_TRUE(v.arrowsEnabled);
  EXPECT_TRUE(v.dipsEnabled);
  EXPECT_TRUE(Logged(kResourceQuery));
}

TEST_F(ResourceEditor, OpensOnNoInterruptWithTheBoxTicked) {
  ResourceEditorView v;
  const Outcome o = Run(1, 0x300, kNone, [&](HWND dialog) { v = LookAt(dialog); });
  ASSERT_TRUE(o.ran);
  EXPECT_EQ("Edit Interrupt Request", v.title);
  EXPECT_EQ("Enter the interrupt request you would like to set for this device.", v.prompt);
  EXPECT_EQ("You may enter a specific value and the nearest valid value will be selected "
            "automatically, or you may select a value using the arrows.",
            v.hint);
  EXPECT_TRUE(v.checkVisible);
  EXPECT_TRUE(v.checked);
  EXPECT_EQ("", v.value);
  EXPECT_FALSE(v.valueEnabled);
  EXPECT_FALSE(v.arrowsEnabled);
  EXPECT_FALSE(v.dipsVisible);
  EXPECT_EQ(kFree, v.conflict);
  EXPECT_TRUE(v.okEnabled);
  // Filtered by function name, so other driver calls made on opening do not matter here.
  EXPECT_EQ(std::vector<std::string>{}, DriverCalls("brisca_get_resource_information"))
      << "no interrupt is not checked";
}

// One run: the resources of the other boards, the driver's scripted
// failures, the selection and start value, a typed text (or none), and what
// the check shows.
struct CheckCase {
  const char* name;
  unsigned short selection;
  // An address when the selection is 0, an interrupt when it is 1.
  unsigned long start;
  // Runs before the editor opens, so the check made on opening already meets these resources and
  // failures.
  std::function<void()> script;
  const char* typed;  // null: the value as opened
  // A std::string because one case builds its text at run time.
  std::string conflict;
  bool okEnabled;
  // The driver is asked for a name only once a conflict with another board is found.
  bool nameAsked;
  const char* switches;  // null: not looked at
};

TEST_F(ResourceEditor, ChecksTheValueAgainstTheOtherBoards) {
  // Exactly as long as the buffer of the name query, which leaves no room for a terminating zero.
  // The whole name must still appear, with nothing after it but the rest of the message.
  const std::string unterminated(256, 'N');
  // An address is rounded down to a multiple of 8 before it is compared: 205 becomes 200 and so
  // meets board 3 at 200. Ranges that merely touch are free, as 200 - 207 beside 208 - 20F. 3FF is
  // refused although it lies within the last range, 3F8 - 3FF. 65545 is 65536 + 9, so it would
  // pass for 9 if cut to 16 bits.
  const CheckCase cases[] = {
      {"typed 3FF", 0, 0x300, [] {}, "3FF", kInvalid, false, false, nullptr},
      {"typed 205, nobody near", 0, 0x300, [] {}, "205", kFree, true, false, kSwitchesOf200},
      {"own board at the address", 0, 0x300, [] { SetEntry(kAddresses, 2, 0x300); }, nullptr,
       kFree, true, false, kSwitchesOf300},
      {"board 3 at the address", 0, 0x300, [] { SetEntry(kAddresses, 3, 0x300); }, nullptr,
       kBoard3Conflict, false, true, nullptr},
      {"typed 205 beside board 3 at 200", 0, 0x300, [] { SetEntry(kAddresses, 3, 0x200); },
       "205", kBoard3Conflict, false, true, kSwitchesOf200},
      {"board 3 at 208 beside 200", 0, 0x200, [] { SetEntry(kAddresses, 3, 0x208); }, nullptr,
       kFree, true, false, nullptr},
      {"typed interrupt of board 3", 1, 12, [] { SetEntry(kInterrupts, 3, 11); }, "11",
       kBoard3Conflict, false, true, nullptr},
      {"typed interrupt free", 1, 11, [] { SetEntry(kInterrupts, 3, 11); }, "12", kFree, true,
       false, nullptr},
      {"typed 65545 is not 9", 1, 12, [] {}, "65545", kInvalid, false, false, nullptr},
      {"typed 13", 1, 12, [] {}, "13", kInvalid, false, false, nullptr},
      {"the name cannot be read", 0, 0x300,
       [] {
         SetEntry(kAddresses, 3, 0x300);
         // The conflict itself is still known from the tables; only the name is lost, and OK stays
         // disabled.
         SimDriver_FailCall("brisca_get_motion_board_name", 3, SIMDRIVER_E_NO_BOARD, -1, 0);
       },
       nullptr, kUnknownConflict, false, true, nullptr},
      {"status -70019 reads as success", 0, 0x300,
       [] {
         // Despite the negative status the tables are used, so the conflict with board 3 is found
         // and named.
         SetEntry(kAddresses, 3, 0x300);
         SimDriver_FailCall("brisca_get_resource_information", -1, -70019, -1, 1);
       },
       nullptr, kBoard3Conflict, false, true, nullptr},
      {"status -70001: nothing known", 0, 0x300,
       [] {
         // The entry would conflict, but after this status the tables are not used. The message
         // says only that they could not be read, no name is asked for and OK is disabled.
         SetEntry(kAddresses, 3, 0x300);
         SimDriver_FailCall("brisca_get_resource_information", -1, SIMDRIVER_E_NO_BOARD, -1, 1);
       },
       nullptr, kNotRead, false, false, nullptr},
      {"an unterminated name of 256 characters", 0, 0x300,
       [&] {
         SetEntry(kAddresses, 3, 0x300);
         SimDriver_SetBoardName(3, unterminated.c_str());
         SimDriver_SetUnterminated("brisca_get_motion_board_name", 1);
       },
       nullptr,
       "This resource conflicts with " + unterminated +
           " \r\nat BoardID 3. Please choose a valid resource.",
       false, true, nullptr},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the entries and scripted failures of the case before, such as board 3 at 300; SetUp
    // then puts the two boards back.
    SimDriver_Reset();
    SetUp();
    c.script();
    ResourceEditorView v;
    // The start value goes to the selected resource, and the other one gets a fixed value: 0x300
    // for the address or 10 for the interrupt.
    const Outcome o = Run(c.selection, c.selection ? 0x300 : c.start, c.selection ? c.start : 10,
                          [&](HWND dialog) {
                            // The log from here on is the typed value's.
                            if (c.typed) {
                              // The check on opening has already queried the driver for the valid
                              // start value. Without clearing, an invalid typed value would seem
                              // to have asked as well.
                              SimDriver_ClearLog();
                              Type(dialog, c.typed);
                            }
                            v = LookAt(dialog);
                          });
    ASSERT_TRUE(o.ran);
    EXPECT_EQ(c.conflict, v.conflict);
    EXPECT_EQ(c.okEnabled, v.okEnabled);
    // Tested both ways: a valid value must ask and an invalid one must not.
    EXPECT_EQ(c.conflict != kInvalid, Logged(kResourceQuery)) << "an invalid value asks nothing";
    EXPECT_EQ(c.nameAsked, !DriverCalls("brisca_get_motion_board_name").empty());
    if (c.nameAsked) {
      EXPECT_TRUE(Logged(kBoard3NameQuery));
    }
    if (c.switches) {
      EXPECT_EQ(c.switches, v.switches);
    }
  }
}

TEST_F(ResourceEditor, ArrowsAndSwitchesChangeTheValueShown) {
  struct Case {
    const char* name;
    unsigned short selection;
    unsigned long start;
    std::function<void(HWND)> act;
    std::string value;
    const char* switches;  // null: hidden
  };
  // An arrow moves an address by 8, from 300 to 308 or 2F8, and stays put at the ends, 4 and 3F8.
  // Interrupts step through the valid values only, so 12 goes up to 14 past the invalid 13. Switch
  // 6 turned on clears bit 8, 300 to 200; switch 1 turned off sets bit 3, 300 to 308.
  const Case cases[] = {
      {"address up", 0, 0x300, [](HWND d) { ClickArrow(d, true); }, "308 - 30F", "01111000"},
      {"address down", 0, 0x300, [](HWND d) { ClickArrow(d, false); }, "2F8 - 2FF", "00000100"},
      {"address 4 down", 0, 4, [](HWND d) { ClickArrow(d, false); }, "4 - B", nullptr},
      {"address 3F8 up", 0, 0x3F8, [](HWND d) { ClickArrow(d, true); }, "3F8 - 3FF", "00000000"},
      {"switch 6 at 300", 0, 0x300, [](HWND d) { ClickSwitch(d, 5); }, "200 - 207",
       kSwitchesOf200},
      {"switch 1 at 300", 0, 0x300, [](HWND d) { ClickSwitch(d, 0); }, "308 - 30F", "01111000"},
      // All switches off keep the address: the switches show it again.
      {"switch 1, the last on, at 3F0", 0, 0x3F0, [](HWND d) { ClickSwitch(d, 0); }, "3F0 - 3F7",
       "10000000"},
      {"interrupt 12 up", 1, 12, [](HWND d) { ClickArrow(d, true); }, "14", nullptr},
      {"interrupt 14 down", 1, 14, [](HWND d) { ClickArrow(d, false); }, "12", nullptr},
      {"interrupt 0 down", 1, 0, [](HWND d) { ClickArrow(d, false); }, "0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResourceEditorView v;
    const Outcome o = Run(c.selection, c.selection ? 0x300 : c.start, c.selection ? c.start : 10,
                          [&](HWND dialog) {
                            LookAt(dialog);
                            c.act(dialog);
                            v = LookAt(dialog);
                          });
    ASSERT_TRUE(o.ran);
    EXPECT_EQ(c.value, v.value);
    if (c.switches) {
      EXPECT_EQ(c.switches, v.switches);
    }
  }
}

// While the box is ticked the text stays in the disabled field, and clearing the box puts that
// same text through the check again.
TEST_F(ResourceEditor, NoInterruptLeavesOkAsItWasAndClearingChecksTheTextAgain) {
  struct Case {
    const char* name;
    const char* typed;
    bool okWhileTicked;
    std::string conflictCleared;
  };
  // Ticking the box does not enable OK after an invalid 16: it stays disabled both while ticked
  // and after clearing.
  const Case cases[] = {
      {"after 12", "12", true, kFree},
      {"after an invalid 16", "16", false, kInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResourceEditorView ticked, cleared;
    size_t queriesTicked = 0, queriesCleared = 0;
    const Outcome o = Run(1, 0x300, 12, [&](HWND dialog) {
      Type(dialog, c.typed);
      ClickNoInterrupt(dialog);
      ticked = LookAt(dialog);
      // The log is counted here and again after clearing the box, so the difference is what
      // clearing alone asked.
      queriesTicked = DriverCalls("brisca_get_resource_information").size();
      ClickNoInterrupt(dialog);
      cleared = LookAt(dialog);
      queriesCleared = DriverCalls("brisca_get_resource_information").size();
    });
    ASSERT_TRUE(o.ran);
    EXPECT_TRUE(ticked.checked);
    EXPECT_FALSE(ticked.valueEnabled);
    EXPECT_FALSE(ticked.arrowsEnabled);
    EXPECT_EQ(kFreeWithStop, ticked.conflict);
    EXPECT_EQ(c.okWhileTicked, ticked.okEnabled);
    EXPECT_FALSE(cleared.checked);
    EXPECT_TRUE(cleared.valueEnabled);
    EXPECT_TRUE(cleared.arrowsEnabled);
    EXPECT_EQ(c.typed, cleared.value);
    EXPECT_EQ(c.conflictCleared, cleared.conflict);
    EXPECT_EQ(c.okWhileTicked, cleared.okEnabled);
    // Only the valid text can show a new query, since an invalid one asks the driver nothing.
    if (c.okWhileTicked) {
      EXPECT_GT(queriesCleared, queriesTicked) << "checked again";
    }
  }
}

// The resource that is not being edited must come back unchanged whichever way the dialog ends.
TEST_F(ResourceEditor, OkCommitsTheValuesShownAndCancelKeepsThoseSet) {
  const Outcome ok = Run(0, 0x300, 10, [](HWND dialog) { ClickArrow(dialog, true); }, IDOK);
  EXPECT_EQ(IDOK, ok.result);
  EXPECT_EQ(0x308UL, ok.address);
  EXPECT_EQ(10UL, ok.interrupt);

  // The field is disabled while the box is ticked, so the box is cleared first and the interrupt
  // typed afterwards.
  const Outcome irq = Run(1, 0x300, kNone, [](HWND dialog) {
    ClickNoInterrupt(dialog);
    Type(dialog, "11");
  }, IDOK);
  EXPECT_EQ(IDOK, irq.result);
  EXPECT_EQ(0x300UL, irq.address);
  EXPECT_EQ(11UL, irq.interrupt);

  // Both ways of changing the value are used before the default command, Cancel, ends the run.
  // Neither 308 nor 250 may reach the results.
  const Outcome cancel = Run(0, 0x300, 10, [](HWND dialog) {
    ClickArrow(dialog, true);
    Type(dialog, "250");
  });
  EXPECT_EQ(IDCANCEL, cancel.result);
  EXPECT_EQ(0x300UL, cancel.address);
  EXPECT_EQ(10UL, cancel.interrupt);
}

TEST_F(ResourceEditor, HelpOpensTheModulesHelpFileAtItsTopic) {
  const Outcome o = Run(0, 0x300, 10, [](HWND dialog) {
    // What F1 on a control gives: WM_HELP to the control, which passes it
    // on to its parent. (Real key input would go to whichever window of the
    // display is in front, also another test's.)
    const HWND edit = ::GetDlgItem(dialog, 1215);
    HELPINFO help = {};
    help.cbSize = sizeof help;
    // Marks the item handle as a window and the id as a control's, which is what Windows fills in
    // for F1 on a control.
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = 1215;
    help.hItemHandle = edit;
    ::SendMessageA(edit, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    // Still inside the steps, so pending messages are handled before the command that ends the
    // dialog.
    PumpPending();
  });
  ASSERT_TRUE(o.ran);
  // Exactly one, so a request handled by both the control and the dialog would show up here.
  ASSERT_EQ(1, SimHelp_CallCount());
  SimCall call = {};
  ASSERT_EQ(1, SimHelp_GetCall(0, &call));
  const std::string path = HelpPathForHostFolder(GetModuleFolder(nullptr));
  ASSERT_FALSE(path.empty());
  // The log writes the window handle as a decimal number, and the desktop's differs between
  // sessions, so the expected text is built at run time.
  EXPECT_EQ("HtmlHelpA(" +
                std::to_string(reinterpret_cast<UINT_PTR>(::GetDesktopWindow())) + ",\"" +
                path + "\",15,4)",
            std::string(call.text));
}

// One editor object is run twice. The second run must read and follow the switches of its own
// dialog, not those of the one already destroyed.
TEST_F(ResourceEditor, EachRunTakesItsOwnSwitchControl) {
  CChangeResource editor(CWnd::FromHandle(host_.hwnd()));
  editor.SetSelection(0);
  editor.SetBoardID(2);
  editor.SetResources(0x300, 10);
  ResourceEditorView first, second;
  EXPECT_TRUE(RunEditor(editor, [&](HWND dialog) { first = LookAt(dialog); }).ran);
  // Takes the first control's freed block, so that the second control's
  // object cannot land where a stale pointer would find it.
  std::vector<std::unique_ptr<char[]>> fillers;
  // The blocks have the size of the control's object, are filled with zeros and are held until the
  // test ends.
  for (int i = 0; i < 8; ++i) fillers.emplace_back(new char[sizeof(CDipSwitch)]());
  // A different address, so that switches left over from the first run could not pass for those of
  // the second.
  editor.SetResources(0x200, 10);
  const Outcome o = RunEditor(editor, [&](HWND dialog) {
    second = LookAt(dialog);
    ClickSwitch(dialog, 5);
    // Only the value is taken after the click; the switches kept in `second` are those from before
    // it. Turning switch 6 off at 200 sets bit 8, which gives 300.
    second.value = LookAt(dialog).value;
  });
  ASSERT_TRUE(o.ran);
  EXPECT_EQ(kSwitchesOf300, first.switches);
  EXPECT_EQ(kSwitchesOf200, second.switches);
  EXPECT_EQ("300 - 307", second.value);
}

// The window class is shared by the editors. Destroying one must not take it from another that has
// yet to open its dialog.
TEST_F(ResourceEditor, TheSwitchClassLivesWhileAnyEditorLives) {
  WNDCLASSA wc = {};
  {
    auto a = std::make_unique<CChangeResource>(CWnd::FromHandle(host_.hwnd()));
    CChangeResource b(CWnd::FromHandle(host_.hwnd()));
    // Destroyed before the other editor runs; if this dropped the class, the dialog below could
    // not create its switches.
    a.reset();
    b.SetSelection(0);
    b.SetBoardID(2);
    b.SetResources(0x300, 10);
    ResourceEditorView v;
    const Outcome o = RunEditor(b, [&](HWND dialog) { v = LookAt(dialog); });
    ASSERT_TRUE(o.ran);
    EXPECT_EQ(IDCANCEL, o.result);
    EXPECT_EQ(kSwitchesOf300, v.switches);
    // The dialog has closed by now, so it is the editor object that keeps the class registered,
    // not the window.
    EXPECT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), "VODipSwitch", &wc));
  }
  // The last editor is gone with the block above, and the class with it.
  EXPECT_FALSE(::GetClassInfoA(AfxGetInstanceHandle(), "VODipSwitch", &wc));
}

// ---------------------------------------------------------------------------
// View mode: the editor in a child process under an older Windows version.

const char kProbe[] = "resource_probe.exe";

// The probe writes line breaks inside a value as \r and \n.
std::string Escaped(std::string text) {
  // One character becomes two, so the search goes on two further, just behind the replacement. A
  // \r\n pair thus turns into four visible characters.
  for (size_t at = 0; (at = text.find_first_of("\r\n", at)) != std::string::npos; at += 2)
    text.replace(at, 1, text[at] == '\r' ? "\\r" : "\\n");
  return text;
}

// The Windows version the probe runs under, and whether the editor should allow changes there.
struct ViewCase {
  const char* version;
  bool edit;
};

class ResourceEditorOnOtherSystems : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ResourceEditorOnOtherSystems, OnlyShowsUnlessOnNt) {
  const ViewCase& c = GetParam();
  // Each mode is a separate child process, with the mode as its command line.
  for (const char* mode : {"io", "irq", "io-conflict"}) {
    SCOPED_TRACE(mode);
    std::string out;
    std::map<std::string, std::string> seen;
    {
      // Has to be alive when the child starts, because the probe sees the version set for its file
      // name; the block ends it as soon as the output has been read.
      WineVersionFor set(kProbe, c.version);
      ASSERT_EQ(0u, RunChild(BinFolder() + kProbe, mode, out)) << out;
      seen = KeyValues(out);
    }
    const std::string m = mode;
    // True for io-conflict as well, which shows the same titles and prompts as io.
    const bool io = m != "irq";
    if (c.edit) {
      // A key the probe did not write reads as an empty string, so a missing line fails the
      // comparison.
      EXPECT_EQ(io ? "Edit Input/Output Range" : "Edit Interrupt Request", seen["title"]) << out;
      EXPECT_EQ("1", seen["value_enabled"]);
    } else if (io) {
      EXPECT_EQ("View Input/Output Range", seen["title"]) << out;
      EXPECT_EQ("This is the input/output range allocated for this device.", seen["prompt"]);
      EXPECT_EQ("You can change these input/output settings, using the Device Manager.",
                seen["hint"]);
    } else {
      EXPECT_EQ("View Interrupt Request", seen["title"]) << out;
      EXPECT_EQ("This is the interrupt request allocated for this device.", seen["prompt"]);
      EXPECT_EQ("You can change the interrupt settings, using the Device Manager.",
                seen["hint"]);
    }
    // The value expected of every enabled flag below: 1 in edit mode, 0 in view mode.
    const char* disabled = c.edit ? "1" : "0";
    EXPECT_EQ(disabled, seen["arrows_enabled"]);
    EXPECT_EQ(disabled, seen["dips_enabled"]);
    EXPECT_EQ(disabled, seen["value_enabled"]);
    EXPECT_EQ(disabled, seen["conflict_enabled"]);
    EXPECT_EQ(disabled, seen["check_enabled"]);
    // View mode has nothing to commit but still asks the driver and reports conflicts.
    EXPECT_NE(std::string::npos, seen["calls"].find(kResourceQuery)) << "still checked";
    if (m == "io-conflict") {
      // The expected text contains a line break, which the probe writes in escaped form to keep
      // each value on one line.
      EXPECT_EQ(Escaped(kBoard3Conflict), seen["conflict"]);
      // A conflict disables OK in view mode too, where the user cannot choose another value.
      EXPECT_EQ("0", seen["ok_enabled"]);
    } else {
      EXPECT_EQ(kFree, seen["conflict"]);
      EXPECT_EQ("1", seen["ok_enabled"]);
    }
  }
}

// Of these versions only nt40 is expected to allow editing; win2k and winxp get the view texts
// just like win98.
INSTANTIATE_TEST_SUITE_P(WineVersions, ResourceEditorOnOtherSystems,
                         ::testing::Values(ViewCase{"win98", false}, ViewCase{"win2k", false},
                                           ViewCase{"winxp", false}, ViewCase{"nt40", true}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                           // Becomes part of the test's name, for which GoogleTest accepts only
                           // letters, digits and underscores, so version strings must keep to
                           // those.
                           return std::string(info.param.version);
                         });

}  // namespace
