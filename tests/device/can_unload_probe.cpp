// Child process: loads the module with LoadLibrary, creates the CAN page for
// board 1 with its file read held, deletes the page and frees the module
// while the read still blocks, then releases the read. Prints "key=value"
// lines; exits with 0 once the module has gone.
#include <afxwin.h>

#include <cstdio>
#include <string>

#include "CANopenSettings.h"
#include "sim_driver.h"

namespace {

typedef CObject*(__cdecl* CreateObjectFn)();

template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start >= timeoutMs) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  return true;
}

bool ReadReturned() {
  for (int i = 0, n = SimDriver_CallCount(); i < n; ++i) {
    SimCall c;
    if (SimDriver_GetCall(i, &c) && std::string(c.text).rfind("lumera_read_file(", 0) == 0)
      return true;
  }
  return false;
}

// A crash ends the process with its exception code, without a debugger.
LONG WINAPI ExitOnCrash(EXCEPTION_POINTERS* info) {
  ExitProcess(info->ExceptionRecord->ExceptionCode);
}

int Fail(const char* what) {
  std::printf("failed=%s\n", what);
  std::fflush(stdout);
  return 2;
}

}  // namespace

int main() {
  SetUnhandledExceptionFilter(ExitOnCrash);
  const char kFile[] = "Speed= 125000\nPORT= 3\n";
  SimDriver_SetLumeraFile(1, "c:\\vo-rt\\system\\dmCANZR.ini", kFile, sizeof kFile - 1);
  SimDriver_HoldLumeraRead(1, 1);

  HMODULE module = LoadLibraryA("VOMotionConfig.dll");
  if (!module) return Fail("load");
  auto create = reinterpret_cast<CreateObjectFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "_ZN16CCANopenSettings12CreateObjectEv")));
  if (!create) return Fail("exports");

  HWND view = CreateWindowExA(0, "STATIC", "view", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  auto* page = static_cast<CCANopenSettings*>(create());
  if (!page) return Fail("create object");
  page->m_BoardID = 1;
  if (!page->Create(CCANopenSettings::IDD, CWnd::FromHandle(view))) return Fail("create");
  if (!SimDriver_WaitLumeraReadWaiting(1, 5000)) return Fail("read");
  page->DestroyWindow();
  delete page;
  FreeLibrary(module);
  const bool loadedWhileRead = GetModuleHandleA("VOMotionConfig.dll") != nullptr;

  SimDriver_ReleaseLumeraRead(1);
  const bool returned = PumpUntil(ReadReturned, 5000);
  const bool gone = PumpUntil([] { return GetModuleHandleA("VOMotionConfig.dll") == nullptr; }, 2000);
  std::printf("loadedWhileRead=%d\nreadReturned=%d\nunloaded=%d\n", loadedWhileRead ? 1 : 0,
              returned ? 1 : 0, gone ? 1 : 0);
  std::fflush(stdout);
  DestroyWindow(view);
  return loadedWhileRead && returned && gone ? 0 : 1;
}
