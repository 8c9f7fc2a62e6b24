// One-line calls of IvoStream for tests.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "vo/stream/IvoStream.h"

using Bytes = std::vector<unsigned char>;

inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
inline Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct IoResult {
  HRESULT hr;
  ULONG count;
};

// Seek's reported position, or 0xDEADBEEF preset and left when not given.
inline ULONGLONG SeekTo(IvoStream* s, LONGLONG move, DWORD origin, HRESULT* hr = nullptr) {
  LARGE_INTEGER m;
  m.QuadPart = move;
  ULARGE_INTEGER at;
  at.QuadPart = 0xDEADBEEF;
  const HRESULT result = s->Seek(m, origin, &at);
  if (hr != nullptr) *hr = result;
  return at.QuadPart;
}
inline ULONGLONG PositionOf(IvoStream* s) { return SeekTo(s, 0, 1); }
// Moves to the end.
inline ULONGLONG SizeOf(IvoStream* s) { return SeekTo(s, 0, 2); }

inline IoResult WriteData(IvoStream* s, const Bytes& bytes) {
  ULONG count = 0xDEADBEEF;
  const HRESULT hr = s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &count);
  return {hr, count};
}

// Reads up to n bytes into `out` (resized to what came).
inline IoResult ReadData(IvoStream* s, ULONG n, Bytes* out = nullptr) {
  Bytes buffer(n);
  ULONG count = 0xDEADBEEF;
  const HRESULT hr = s->Read(buffer.data(), n, &count);
  if (out != nullptr) {
    buffer.resize(count <= n ? count : 0);
    *out = buffer;
  }
  return {hr, count};
}

// The first n bytes.
inline Bytes ReadFromStart(IvoStream* s, ULONGLONG n) {
  SeekTo(s, 0, 0);
  Bytes bytes;
  ReadData(s, static_cast<ULONG>(n), &bytes);
  return bytes;
}

struct Move {
  LONGLONG move;
  DWORD origin;
  ULONGLONG expected;  // the position reported
};
// Each Seek in turn answers S_OK and its expected position.
inline void ExpectMoves(IvoStream* s, const std::vector<Move>& moves) {
  for (const Move& m : moves) {
    SCOPED_TRACE(testing::Message() << "Seek(" << m.move << ", " << m.origin << ")");
    HRESULT hr = E_UNEXPECTED;
    EXPECT_EQ(m.expected, SeekTo(s, m.move, m.origin, &hr));
    EXPECT_EQ(S_OK, hr);
  }
}

inline HRESULT SetSizeTo(IvoStream* s, ULONGLONG size) {
  ULARGE_INTEGER n;
  n.QuadPart = size;
  return s->SetSize(n);
}

// 0, 1, 2, ... (mod 256) from `first`.
inline Bytes Pattern(size_t n, unsigned char first = 0) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(first + i);
  return b;
}
