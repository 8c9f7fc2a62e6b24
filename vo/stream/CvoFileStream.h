// A stream over a file opened without sharing.
#pragma once

#include <atlcom.h>

#include <string>

#include "vo/stream/IvoStream.h"

class CvoFileStream : public CComObjectRootEx<CComMultiThreadModel>, public IvoStream {
public:
  BEGIN_COM_MAP(CvoFileStream)
    COM_INTERFACE_ENTRY(IvoStream)
  END_COM_MAP()

  CvoFileStream() = default;
  ~CvoFileStream() override;
  CvoFileStream(const CvoFileStream&) = delete;
  CvoFileStream& operator=(const CvoFileStream&) = delete;

  // create: CREATE_ALWAYS; else write: OPEN_ALWAYS; else OPEN_EXISTING.
  // Opens with the caller's attributes or not at all. True when open.
  bool Open(const std::string& path, bool create, bool read, bool write,
            SECURITY_ATTRIBUTES* attributes);

  STDMETHOD(Read)(void* buffer, ULONG count, ULONG* countRead) override;
  STDMETHOD(Write)(const void* buffer, ULONG count, ULONG* countWritten) override;
  // From the end (origin 2) the move is added, as the platform does.
  STDMETHOD(Seek)(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
  STDMETHOD(SetSize)(ULARGE_INTEGER newSize) override;
  STDMETHOD(Flush)() override;

private:
  void Close();

  std::string path_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool mayRead_ = false;
  bool mayWrite_ = false;
};
