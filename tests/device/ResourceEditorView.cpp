/*
 * Reads what a dialog with a DIP switch control shows, from its controls and from the pixels on
 * screen. LookAt waits for painting to finish, collects texts and states, and then decodes the
 * switches; FreePartOfSwitch finds a point beside a switch's knob. Both take their sampling points
 * from the layout LayoutOf computes, and both treat pure white as the knob, so the control must be
 * painted before it is read.
 */
#include "ResourceEditorView.h"

#include "ClientPixels.h"
#include "DipSwitch.h"
#include "Pump.h"

namespace {

std::string Text(HWND window) {
  char text[1024] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

DipSwitchLayout LayoutOf(HWND dips) {
  RECT client = {};
  ::GetClientRect(dips, &client);
  // The low 16 bits of a window style belong to the control class.
  return LayoutDipSwitch(static_cast<DWORD>(::GetWindowLongA(dips, GWL_STYLE)) & 0xFFFF,
                         client.right, client.bottom, MeasureDipSwitchFont(::GetParent(dips)));
}

bool PaintDone(HWND window) { return !::GetUpdateRect(window, nullptr, FALSE); }

}  // namespace

// `position` is not checked, so it must be below the layout's count.
POINT FreePartOfSwitch(HWND dips, unsigned long position) {
  const DipSwitchLayout l = LayoutOf(dips);
  const RECT& slot = l.slots[position];
  const int x = (slot.left + slot.right) / 2;
  const bool knobOnTop = ReadClientArea(dips).At(x, (l.onEnd[0] + l.onEnd[1]) / 2) == 0xFFFFFF;
  return knobOnTop ? POINT{x, (l.onEnd[1] + slot.bottom) / 2}
                   : POINT{x, (slot.top + l.offEnd[0]) / 2};
}

ResourceEditorView LookAt(HWND dialog) {
  ::UpdateWindow(dialog);
  PumpUntil([dialog] { return PaintDone(dialog); });
  ResourceEditorView v;
  v.title = Text(dialog);
  v.prompt = Text(::GetDlgItem(dialog, 1219));
  v.hint = Text(::GetDlgItem(dialog, 1220));
  v.value = Text(::GetDlgItem(dialog, 1215));
  v.conflict = Text(::GetDlgItem(dialog, 1218));
  v.valueEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, 1215)) != FALSE;
  v.arrowsEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, 1216)) != FALSE;
  v.conflictEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, 1218)) != FALSE;
  const HWND check = ::GetDlgItem(dialog, 1221);
  v.checkVisible = ::IsWindowVisible(check) != FALSE;
  v.checkEnabled = ::IsWindowEnabled(check) != FALSE;
  v.checked = ::SendMessageA(check, BM_GETCHECK, 0, 0) == BST_CHECKED;
  v.okEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;

  const HWND dips = ::GetDlgItem(dialog, 1217);
  v.dipsVisible = ::IsWindowVisible(dips) != FALSE;
  v.dipsEnabled = ::IsWindowEnabled(dips) != FALSE;
  // For a hidden control `switches` and `body` keep their initial values.
  if (!v.dipsVisible) return v;
  ::UpdateWindow(dips);
  const DipSwitchLayout l = LayoutOf(dips);
  const ClientPixels shown = ReadClientArea(dips);
  for (unsigned long i = 0; i < l.count; ++i) {
    const int x = (l.slots[i].left + l.slots[i].right) / 2;
    const bool on = shown.At(x, (l.onEnd[0] + l.onEnd[1]) / 2) == 0xFFFFFF;
    const bool off = shown.At(x, (l.offEnd[0] + l.offEnd[1]) / 2) == 0xFFFFFF;
    // Exactly one end must be white; both or neither gives '?'.
    v.switches += on == off ? '?' : on ? '1' : '0';
  }
  v.body = shown.At(2, (l.body.top + l.body.bottom) / 2);
  return v;
}
