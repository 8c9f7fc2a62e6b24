// The library's byte stream: IUnknown, then five operations. The slot order
// (Read, Write, Seek, SetSize, Flush, then the implementing class's virtual
// destructor) is part of the interface.
#pragma once

#include <windows.h>
#include <objbase.h>

// A read that delivered fewer bytes than asked (the platform's
// STG_E_NOMOREFILES, used here as end of stream).
constexpr HRESULT VO_E_ENDOFSTREAM = static_cast<HRESULT>(0x80030012L);

struct IvoStream : public IUnknown {
  // countRead may be null.
  virtual HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* countRead) = 0;
  // countWritten may be null.
  virtual HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count,
                                         ULONG* countWritten) = 0;
  // origin 0: from the start, 1: from the position, 2: from the end. Only
  // the low 32 bits of move count. newPosition may be null.
  virtual HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                        ULARGE_INTEGER* newPosition) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER newSize) = 0;
  virtual HRESULT STDMETHODCALLTYPE Flush() = 0;

  virtual ~IvoStream() {}
};
__CRT_UUID_DECL(IvoStream, 0xB623A19F, 0xD1BE, 0x42EA, 0x9E, 0xD8, 0x97, 0xBC, 0xF9, 0x74, 0x4A,
                0x4E)
