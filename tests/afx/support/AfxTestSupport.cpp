/*
 * Gives the tests real windows to work against, a way through modal message boxes, and a few
 * helpers that read window text, icon pixels and the program's directory. A TestWindow stores its
 * own address in the window's user data, and its procedure uses that to log messages for Received.
 * A MessageBoxAnswerer relies on a thread-local pointer and a CBT hook on the creating thread, so
 * it must be created and destroyed on the thread that opens the boxes, and nested ones must end in
 * reverse order.
 */
#include "AfxTestSupport.h"

#include <string.h>

namespace {
// Wine treats every window shown with activation as managed by a window
// manager and, when it is hidden, waits two seconds for one that Xvfb does
// not run. Unmanaged windows for this executable only; set before main, so
// before the display driver reads its options.
const bool g_unmanagedWindows = [] {
  // Only Wine's ntdll exports this name, so on Windows itself the registry stays untouched.
  if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr) return false;
  char exe[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  const char* name = strrchr(exe, '\\') ? strrchr(exe, '\\') + 1 : exe;
  std::string key = std::string("Software\\Wine\\AppDefaults\\") + name + "\\X11 Driver";
  HKEY hkey = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hkey,
                      nullptr) != ERROR_SUCCESS)
    return false;
  RegSetValueExA(hkey, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
  RegCloseKey(hkey);
  return true;
}();

const char kTestWindowClass[] = "AfxTestWindow";
thread_local MessageBoxAnswerer* t_answerer = nullptr;

void RegisterTestWindowClass() {
  static bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kTestWindowClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}
}  // namespace

TestWindow::TestWindow(HWND parent) {
  RegisterTestWindowClass();
  DWORD style = parent ? (WS_CHILD | WS_VISIBLE) : (WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  hwnd_ = CreateWindowExA(0, kTestWindowClass, "test window", style | WS_CLIPCHILDREN, 10, 10, 500,
                          400, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  // The address goes in before the procedure is swapped, so Proc finds it from its first message.
  // Messages sent during creation went to DefWindowProcA and are not in the log.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestWindow::Proc));
}

TestWindow::~TestWindow() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

std::vector<TestWindow::Message> TestWindow::Received(UINT message) const {
  std::vector<Message> result;
  for (const Message& m : messages_) {
    if (m.message == message) result.push_back(m);
  }
  return result;
}

LRESULT CALLBACK TestWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self) self->messages_.push_back(Message{message, wParam, lParam});
  // DefWindowProcA would pass WM_HELP on to a parent window; answering here ends it.
  if (message == WM_HELP) return TRUE;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

MessageBoxAnswerer::MessageBoxAnswerer(int answer) : answer_(answer) {
  previous_ = t_answerer;
  t_answerer = this;
  hook_ = SetWindowsHookExA(WH_CBT, &MessageBoxAnswerer::Hook, nullptr, GetCurrentThreadId());
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  UnhookWindowsHookEx(hook_);
  t_answerer = previous_;
}

LRESULT CALLBACK MessageBoxAnswerer::Hook(int code, WPARAM wParam, LPARAM lParam) {
  MessageBoxAnswerer* self = t_answerer;
  if (code == HCBT_ACTIVATE && self) {
    HWND box = reinterpret_cast<HWND>(wParam);
    char className[32] = "";
    GetClassNameA(box, className, sizeof className);
    HWND text = GetDlgItem(box, 0xFFFF);
    // Other dialogs share the class name, so the text control must exist too before a window
    // counts as a message box.
    if (lstrcmpA(className, "#32770") == 0 && text != nullptr) {
      HWND icon = GetDlgItem(box, 0x0440);
      bool hasIcon = icon != nullptr && SendMessageA(icon, STM_GETICON, 0, 0) != 0;
      self->boxes_.push_back(Box{WindowText(box), WindowText(text), hasIcon});
      // Posted rather than sent, so the box closes from its own message loop after this activation
      // has finished.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(self->answer_, BN_CLICKED), 0);
    }
  }
  return CallNextHookEx(self ? self->hook_ : nullptr, code, wParam, lParam);
}

std::vector<unsigned char> IconPixels(HICON icon) {
  std::vector<unsigned char> pixels;
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return pixels;
  BITMAP bm = {};
  GetObjectA(info.hbmColor, sizeof bm, &bm);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = bm.bmWidth;
  bi.bmiHeader.biHeight = bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // Four bytes per pixel, so a 32 by 32 icon gives 4096 bytes.
  pixels.resize(static_cast<size_t>(bm.bmWidth) * bm.bmHeight * 4);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  // GetIconInfo created both bitmaps for the caller, which has to delete them.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return pixels;
}

std::string WindowText(HWND hwnd) {
  char text[512] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

std::string ExeDirectory() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  // For C:\t\a.exe the last backslash is at index 4, so five characters stay; without a backslash,
  // npos + 1 wraps to 0 and the result is empty.
  return dir.substr(0, dir.rfind('\\') + 1);
}
