// What the I/O-range and interrupt editor shows, read from its window while
// it runs (the tests and their child process share it).
#pragma once

#include <windows.h>

#include <string>

struct ResourceEditorView {
  std::string title, prompt, hint, value, conflict;
  bool valueEnabled = false, arrowsEnabled = false, conflictEnabled = false;
  bool dipsVisible = false, dipsEnabled = false;
  bool checkVisible = false, checkEnabled = false, checked = false;
  bool okEnabled = false;
  // Each switch from 1: '1' knob at the on end, '0' at the off end, '?'
  // neither; empty while the control is hidden.
  std::string switches;
  COLORREF body = CLR_INVALID;  // a pixel of the switches' body
};

// Waits until the dialog has painted, then reads it.
ResourceEditorView LookAt(HWND dialog);

// A point of switch `position`'s slot that its knob leaves free, in the
// control's client coordinates.
POINT FreePartOfSwitch(HWND dips, unsigned long position);
