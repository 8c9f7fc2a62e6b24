#include "HostModal.h"

#include "HostPump.h"
#include "ModalScript.h"

INT_PTR RunModalOnce(CDialog& dialog, int command, const std::function<void(HWND)>& inside) {
  ModalScript script(
      [&](HWND window) {
        ::UpdateWindow(window);
        PumpUntil([window] { return !::GetUpdateRect(window, nullptr, FALSE); }, 2000);
        if (inside) inside(window);
      },
      command);
  return dialog.DoModal();
}
