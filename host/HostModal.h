// Modal dialogs in the demo's check and gallery runs: the dialog runs its own
// loop, the host looks at it (or takes its picture) from inside that loop once
// it has painted, then ends it, as nobody is there to click.
#pragma once

#include <afxwin.h>

#include <functional>

// DoModal's result. `inside` gets the dialog's window; `command` ends the
// dialog afterwards (a WM_COMMAND of that id).
INT_PTR RunModalOnce(CDialog& dialog, int command, const std::function<void(HWND)>& inside);
// The same for a dialog that `open` runs (e.g. a page's command that shows
// one): `inside` runs in the next modal dialog's loop once it has painted.
void RunInsideNextModal(int command, const std::function<void(HWND)>& inside,
                        const std::function<void()>& open);
