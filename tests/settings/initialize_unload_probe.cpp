// Child process: loads the module with LoadLibrary, runs one initialization
// of board 1 in the dialog, destroys the dialog, frees the module, then has
// the driver call the progress callback it kept. Prints "key=value" lines;
// "lived=1" once that late callback returned.
#include <afxwin.h>

#include <cstdio>
#include <new>
#include <string>

#include "InitializeProgress.h"
#include "InitializeProgress_ids.h"
#include "ProbeSupport.h"

namespace {

// The exported members, reached by name as a host that loads the module
// itself would; member functions take `this` in ECX.
typedef void(__thiscall* ConstructFn)(void* self, CWnd* parent);
typedef unsigned long(__thiscall* InitializeFn)(void* self, unsigned char board);

}  // namespace

int main() {
  SetUnhandledExceptionFilter(probe::ExitOnCrash);
  HMODULE module = LoadLibraryA("VOMotionConfig.dll");
  if (!module) return probe::Fail("load");
  auto construct = reinterpret_cast<ConstructFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "_ZN18InitializeProgressC1EP4CWnd")));
  auto initialize = reinterpret_cast<InitializeFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "_ZN18InitializeProgress20InitializeControllerEh")));
  if (!construct || !initialize) return probe::Fail("exports");

  // Deleted by the module when its window is destroyed.
  void* memory = ::operator new(sizeof(InitializeProgress));
  construct(memory, nullptr);
  auto* dialog = static_cast<CDialog*>(static_cast<InitializeProgress*>(memory));
  if (!dialog->Create(IDD_INITIALIZE_PROGRESS)) return probe::Fail("create");
  const HWND hwnd = dialog->GetSafeHwnd();

  const unsigned long result = initialize(memory, 1);
  const bool done =
      probe::PumpUntil([&] { return IsWindowEnabled(GetDlgItem(hwnd, IDC_INITIALIZE_OK)) != FALSE; });
  HANDLE worker = OpenThread(SYNCHRONIZE, FALSE, probe::CallThread("brisca_initialize_controller("));
  // No handle: it has already ended.
  const bool workerEnded =
      !worker || probe::PumpUntil([&] { return WaitForSingleObject(worker, 0) == WAIT_OBJECT_0; });
  if (worker) CloseHandle(worker);
  DestroyWindow(hwnd);

  FreeLibrary(module);
  HMODULE after = nullptr;
  const bool loaded =
      GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, "VOMotionConfig.dll", &after) !=
      FALSE;
  std::printf("result=%lu\ndone=%d\nworkerEnded=%d\nloadedAfterFree=%d\n", result, done ? 1 : 0,
              workerEnded ? 1 : 0, loaded ? 1 : 0);
  std::fflush(stdout);

  const int fired = SimDriver_FireInitCallback(1, 1, 1);
  std::printf("fired=%d\nlived=1\n", fired);
  std::fflush(stdout);
  return 0;
}
