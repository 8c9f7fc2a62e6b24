/*
 * Times seven batches of 2000 user-interface operations on a live InitializeProgress dialog and
 * prints the milliseconds each batch took. The batches run in sequence between GetTickCount
 * readings, so each printed figure is the difference of two neighbouring entries of t. Nothing is
 * asserted about the times.
 */
#include <gtest/gtest.h>
#include <afxwin.h>
#include "HostWindow.h"
#include "InitializeProgress.h"
#include "InitializeProgress_ids.h"
#include "Pump.h"
#include "sim_driver.h"
TEST(Probe, Timing) {
  HostWindow host;
  CWnd* parent = CWnd::FromHandle(host.hwnd());
  auto* e = new InitializeProgress(parent);
  e->Create(IDD_INITIALIZE_PROGRESS, parent);
  HWND h = e->GetSafeHwnd();
  HWND bar = GetDlgItem(h, IDC_INITIALIZE_PROGRESS), pct = GetDlgItem(h, IDC_INITIALIZE_PERCENT), st = GetDlgItem(h, IDC_INITIALIZE_STATUS);
  DWORD t[8]; char buf[100];
  t[0] = GetTickCount();
  for (int i = 0; i < 2000; ++i) { SendMessageA(bar, PBM_SETRANGE32, 0, 70000); SendMessageA(bar, PBM_STEPIT, 0, 0); SendMessageA(bar, PBM_GETPOS, 0, 0);} 
  t[1] = GetTickCount();
  for (int i = 0; i < 2000; ++i) SetWindowTextA(pct, i % 2 ? "1%" : "2%");
  t[2] = GetTickCount();
  // Alternating two texts makes every call a real change of the label.
  for (int i = 0; i < 2000; ++i) SetWindowTextA(st, i % 2 ? "Sending Parameters" : "Sending Parameters to the Controller");
  t[3] = GetTickCount();
  for (int i = 0; i < 2000; ++i) LoadStringA(GetModuleHandleA("VOMotionConfig.dll"), 366, buf, 100);
  t[4] = GetTickCount();
  for (int i = 0; i < 2000; ++i) PostMessageA(h, WM_NULL, 0, 0);
  // Posting only queues the messages, so the pump belongs inside the timed stretch.
  PumpPending();
  t[5] = GetTickCount();
  for (int i = 0; i < 2000; ++i) { SendMessageA(bar, PBM_SETRANGE32, 0, 70000); SendMessageA(bar, PBM_STEPIT, 0, 0);} 
  t[6] = GetTickCount();
  for (int i = 0; i < 2000; ++i) { SendMessageA(bar, PBM_STEPIT, 0, 0);} 
  t[7] = GetTickCount();
  printf("bar %lu pct %lu status %lu load %lu null %lu rangestep %lu step %lu\n", t[1]-t[0], t[2]-t[1], t[3]-t[2], t[4]-t[3], t[5]-t[4], t[6]-t[5], t[7]-t[6]);
  DestroyWindow(h);
}
