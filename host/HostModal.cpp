/*
 * Keeps a script object on the stack around the blocking call that opens a modal dialog, so it is
 * still there while the dialog's loop runs.
 */
#include "HostModal.h"

#include "HostPump.h"
#include "ModalScript.h"

void RunInsideNextModal(int command, const std::function<void(HWND)>& inside,
                        const std::function<void()>& open) {
  ModalScript script(
      [&](HWND window) {
        ::UpdateWindow(window);
        // The wait's result is ignored, so the callback runs even after a timeout.
        PumpUntil([window] { return !::GetUpdateRect(window, nullptr, FALSE); }, 2000);
        if (inside) inside(window);
      },
      command);
  open();
}

INT_PTR RunModalOnce(CDialog& dialog, int command, const std::function<void(HWND)>& inside) {
  INT_PTR result = 0;
  RunInsideNextModal(command, inside, [&] { result = dialog.DoModal(); });
  return result;
}
