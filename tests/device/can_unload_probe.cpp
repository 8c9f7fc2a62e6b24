// Child process: loads the module with LoadLibrary, creates the CAN page for
// board 1 with its file read held, deletes the page and frees the module
// while the read still blocks, then releases the read. Prints "key=value"
// lines; exits with 0 once the module has gone.
#include <afxwin.h>

#include <cstdio>

#include "CANopenSettings.h"
#include "ProbeSupport.h"

namespace {
typedef CObject*(__cdecl* CreateObjectFn)();
}  // namespace

int main() {
  SetUnhandledExceptionFilter(probe::ExitOnCrash);
  const char kFile[] = "Speed= 125000\nPORT= 3\n";
  SimDriver_SetLumeraFile(1, "c:\\vo-rt\\system\\dmCANZR.ini", kFile, sizeof kFile - 1);
  SimDriver_HoldLumeraRead(1, 1);

  HMODULE module = LoadLibraryA("VOMotionConfig.dll");
  if (!module) return probe::Fail("load");
  auto create = reinterpret_cast<CreateObjectFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "_ZN16CCANopenSettings12CreateObjectEv")));
  if (!create) return probe::Fail("exports");

  HWND view = CreateWindowExA(0, "STATIC", "view", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  auto* page = static_cast<CCANopenSettings*>(create());
  if (!page) return probe::Fail("create object");
  page->m_BoardID = 1;
  if (!page->Create(CCANopenSettings::IDD, CWnd::FromHandle(view))) return probe::Fail("create");
  if (!SimDriver_WaitLumeraReadWaiting(1, 5000)) return probe::Fail("read");
  page->DestroyWindow();
  delete page;
  FreeLibrary(module);
  const bool loadedWhileRead = GetModuleHandleA("VOMotionConfig.dll") != nullptr;

  SimDriver_ReleaseLumeraRead(1);
  const bool returned = probe::PumpUntil([] { return probe::CallThread("lumera_read_file(") != 0; }, 5000);
  const bool gone = probe::PumpUntil([] { return GetModuleHandleA("VOMotionConfig.dll") == nullptr; }, 5000);
  std::printf("loadedWhileRead=%d\nreadReturned=%d\nunloaded=%d\n", loadedWhileRead ? 1 : 0,
              returned ? 1 : 0, gone ? 1 : 0);
  std::fflush(stdout);
  DestroyWindow(view);
  return loadedWhileRead && returned && gone ? 0 : 1;
}
