/*
 * Carries the stream calls over to one Win32 file handle. Open sets the handle and the two access
 * flags, which Read, Write and SetSize check before they touch the file. The platform's file
 * pointer is the only position kept, so SetSize, which has to move it, also puts it back. Read and
 * Write judge their outcome by the byte count alone.
 */
#include "vo/stream/CvoFileStream.h"

#include <algorithm>

namespace {
HRESULT LastError() { return HRESULT_FROM_WIN32(GetLastError()); }
}  // namespace

CvoFileStream::~CvoFileStream() { Close(); }

void CvoFileStream::Close() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}

bool CvoFileStream::Open(const std::string& path, bool create, bool read, bool write,
                         SECURITY_ATTRIBUTES* attributes) {
  // The old handle goes first: files are opened without sharing, so opening the same path again
  // would fail while it is held.
  Close();
  const DWORD access = (read ? GENERIC_READ : 0) | (write ? GENERIC_WRITE : 0);
  const DWORD disposition = create ? CREATE_ALWAYS : write ? OPEN_ALWAYS : OPEN_EXISTING;
  file_ = CreateFileA(path.c_str(), access, 0, attributes, disposition, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  path_ = path;
  mayRead_ = read;
  mayWrite_ = write;
  return file_ != INVALID_HANDLE_VALUE;
}

// ReadFile and WriteFile always get a count: without OVERLAPPED the platform
// requires one.
STDMETHODIMP CvoFileStream::Read(void* buffer, ULONG count, ULONG* countRead) {
  if (!mayRead_) return E_ACCESSDENIED;
  DWORD got = 0;
  ReadFile(file_, buffer, count, &got, nullptr);
  if (countRead != nullptr) *countRead = got;
  return got == count ? S_OK : VO_E_ENDOFSTREAM;
}

STDMETHODIMP CvoFileStream::Write(const void* buffer, ULONG count, ULONG* countWritten) {
  if (!mayWrite_) return E_ACCESSDENIED;
  DWORD put = 0;
  WriteFile(file_, buffer, count, &put, nullptr);
  if (countWritten != nullptr) *countWritten = put;
  // A partial write fails too, but the caller still learns how many bytes went out.
  return put == count ? S_OK : E_FAIL;
}

STDMETHODIMP CvoFileStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) {
  // INVALID_SET_FILE_POINTER is also a valid low half; only the last error
  // tells them apart.
  SetLastError(NO_ERROR);
  const DWORD position =
      SetFilePointer(file_, static_cast<LONG>(move.LowPart), nullptr, origin);
  if (position == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return LastError();
  if (newPosition != nullptr) newPosition->QuadPart = position;
  return S_OK;
}

STDMETHODIMP CvoFileStream::SetSize(ULARGE_INTEGER newSize) {
  if (!mayWrite_) return E_ACCESSDENIED;
  if (newSize.HighPart != 0) return E_FAIL;
  LARGE_INTEGER zero = {};
  LARGE_INTEGER old = {};
  // A move of 0 from the current place only reports the position.
  if (!SetFilePointerEx(file_, zero, &old, FILE_CURRENT)) return LastError();
  LARGE_INTEGER size = {};
  size.QuadPart = newSize.QuadPart;
  HRESULT hr = S_OK;
  // On failure the old position is restored. After a cut it is limited to the new end: position
  // 100 with a new size of 40 goes back to 40.
  LARGE_INTEGER back = old;
  // SetEndOfFile cuts or extends at the file pointer, so the pointer must move first.
  if (!SetFilePointerEx(file_, size, nullptr, FILE_BEGIN) || !SetEndOfFile(file_))
    hr = LastError();
  else
    back.QuadPart = std::min(old.QuadPart, size.QuadPart);
  SetFilePointerEx(file_, back, nullptr, FILE_BEGIN);
  return hr;
}

STDMETHODIMP CvoFileStream::Flush() {
  FlushFileBuffers(file_);
  return S_OK;
}
