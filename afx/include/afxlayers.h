// The window-layer chain: one in-process subclass chain per window, shared
// by the class library's windows, its control container and the template
// library's windows, in place of comctl32's SetWindowSubclass.
//
//   AfxAddWindowLayer(hWnd, Proc, id, refData);   // Proc gets the messages first
//   LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR ref) {
//     ...
//     return AfxCallNextLayer(h, m, w, l);        // the layer below, then the window
//   }
//   AfxRemoveWindowLayer(hWnd, Proc, id);
//
// A window's layers are found in a process-wide map, not through a window
// property, so a message costs no wineserver round trip under Wine. The
// first layer on a window replaces its procedure once (in the window's own
// character set); the last one off puts it back when the chain's procedure
// is still the window's. Layers come on and off in any order, also from
// inside a handler: a layer removed while a message passes through it still
// returns through it, a layer added during a message sees the next one. At
// WM_NCDESTROY every layer sees the message; then the window's layers are
// gone. When another subclass (comctl32's, say) sits on the window's
// procedure, a new layer goes above it, so the layers see messages in the
// order they were added, whoever added the others.
#pragma once

#include <windows.h>
#include <commctrl.h>

#ifdef AFXCORE_BUILD
#define AFX_LAYERS_API __declspec(dllexport)
#else
#define AFX_LAYERS_API __declspec(dllimport)
#endif

extern "C" {

// Puts (proc, id) on top of the window's layers; a second call for the same
// pair only replaces refData. FALSE when the window does not exist or
// belongs to another thread.
AFX_LAYERS_API BOOL WINAPI AfxAddWindowLayer(HWND hWnd, SUBCLASSPROC proc, UINT_PTR id,
                                             DWORD_PTR refData);

// Takes (proc, id) off; FALSE when it is not on the window.
AFX_LAYERS_API BOOL WINAPI AfxRemoveWindowLayer(HWND hWnd, SUBCLASSPROC proc, UINT_PTR id);

// From a layer's procedure: the message to the layers below it and then to
// the window's own procedure. Outside a layer's procedure the message goes
// to the window's own procedure.
AFX_LAYERS_API LRESULT WINAPI AfxCallNextLayer(HWND hWnd, UINT message, WPARAM wParam,
                                               LPARAM lParam);

}  // extern "C"
