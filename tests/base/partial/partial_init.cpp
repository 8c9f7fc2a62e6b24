// An init library without its board-attribute read (ordinal 4).
#include <windows.h>

extern "C" HRESULT __stdcall GetConfigurationObject(void** object) {
  (void)object;
  return E_NOTIMPL;
}
extern "C" void __stdcall BeginAttributeAccess() {}
extern "C" void __stdcall EndAttributeAccess() {}
