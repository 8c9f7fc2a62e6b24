// Child process of the editor's view-mode tests, run under a Windows version
// that the test sets for this executable. Opens the editor of board 2 at
// 0x300 with interrupt 10 ("io", "irq"; "io-conflict" puts board 3 at the
// same address), looks at it from inside its loop, cancels it, and prints
// what it saw as "key=value" lines, line breaks in a value as \r and \n.
#include <afxwin.h>

#include <cstdio>
#include <string>

#include "ChangeResource.h"
#include "ModalScript.h"
#include "MotionUtilities.h"
#include "ProbeSupport.h"
#include "ResourceEditorView.h"
#include "sim_driver.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

void Print(const char* key, const std::string& value) {
  std::printf("%s=%s\n", key, Escaped(value).c_str());
}

void Print(const char* key, bool value) { std::printf("%s=%d\n", key, value ? 1 : 0); }

}  // namespace

int main(int argc, char** argv) {
  SetUnhandledExceptionFilter(probe::ExitOnCrash);
  const std::string mode = argc > 1 ? argv[1] : "io";
  SimDriver_SetBoard(2, 2, 4000, "Sim Board 2");
  SimDriver_SetBoard(3, 2, 4000, "Sim Board 3");
  if (mode == "io-conflict") SimDriver_SetResourceInfo(0, 2, 0x300);
  SimDriver_ClearLog();

  ResourceEditorView v;
  INT_PTR result;
  bool ran;
  {
    CChangeResource editor;
    editor.SetSelection(mode == "irq" ? 1 : 0);
    editor.SetBoardID(2);
    editor.SetResources(0x300, 10);
    ModalScript script([&](HWND dialog) { v = LookAt(dialog); }, IDCANCEL);
    result = editor.DoModal();
    ran = script.dialog() != nullptr;
  }
  if (!ran) return probe::Fail("the dialog did not run");

  std::printf("os_type=%lu\nresult=%d\n", GetOSType(), static_cast<int>(result));
  Print("title", v.title);
  Print("prompt", v.prompt);
  Print("hint", v.hint);
  Print("value", v.value);
  Print("conflict", v.conflict);
  Print("value_enabled", v.valueEnabled);
  Print("arrows_enabled", v.arrowsEnabled);
  Print("dips_enabled", v.dipsEnabled);
  Print("conflict_enabled", v.conflictEnabled);
  Print("check_enabled", v.checkEnabled);
  Print("ok_enabled", v.okEnabled);
  Print("calls", probe::DriverCallLine());
  std::fflush(stdout);
  return 0;
}
