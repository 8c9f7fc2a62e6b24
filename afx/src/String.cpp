/*
 * Implements a byte string in which each non-empty value owns its own heap block: copying
 * duplicates the text and moving hands over the pointer. The object points straight at the
 * characters, and the lengths sit in a header just before them, which GetData reaches by stepping
 * back. Edits either work inside the block, growing it through EnsureCapacity, or build a second
 * string and move it in. The shared empty block is recognised by its address and must not be freed
 * or given text. Code that writes through GetBuffer has to call ReleaseBuffer before the length is
 * right again.
 */
#include "AfxImpl.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

// The characters follow a small header in one allocation. The empty string
// shares one constant-initialised block, so a CString needs nothing that
// runs before it.
struct CString::Data {
  // Neither length counts the terminator, so a block has room for nAllocLength + 1 characters.
  int nDataLength;
  int nAllocLength;  // 0 for the shared empty block
  char* chars() { return reinterpret_cast<char*>(this + 1); }
};

namespace {
// Mirrors the header layout of Data, so GetData on the terminator lands on this block and reads a
// length of 0. The two must change together.
struct EmptyBlock {
  int nDataLength;
  int nAllocLength;
  char terminator[4];
};
EmptyBlock g_emptyBlock = {0, 0, {0, 0, 0, 0}};
char* EmptyChars() { return g_emptyBlock.terminator; }

int SafeStrlen(LPCSTR lpsz) { return lpsz ? static_cast<int>(strlen(lpsz)) : 0; }
}  // namespace

CString::Data* CString::GetData() const { return reinterpret_cast<Data*>(m_pchData) - 1; }

// Overwrites m_pchData without freeing it, so the caller must first release or save the old block.
// The length is already set to nLen, but the characters before the terminator are uninitialised.
void CString::AllocBuffer(int nLen) {
  if (nLen <= 0) {
    m_pchData = EmptyChars();
    return;
  }
  void* p = ::operator new(sizeof(Data) + static_cast<size_t>(nLen) + 1);
  Data* pData = static_cast<Data*>(p);
  pData->nAllocLength = nLen;
  pData->nDataLength = nLen;
  pData->chars()[nLen] = '\0';
  m_pchData = pData->chars();
}

// Ending on the shared block keeps the object usable and makes a second call harmless.
void CString::Release() {
  if (m_pchData != EmptyChars()) ::operator delete(GetData());
  m_pchData = EmptyChars();
}

// Makes room for nLen characters, keeping the current text.
void CString::EnsureCapacity(int nLen) {
  if (m_pchData != EmptyChars() && GetData()->nAllocLength >= nLen) return;
  int nOldLen = GetLength();
  char* pOld = m_pchData;
  bool bOwned = pOld != EmptyChars();
  int nNewAlloc = nLen;
  // Growing to at least double keeps repeated appends cheap: with a capacity of 10, a request for
  // 11 allocates 20 and a request for 50 allocates 50.
  if (bOwned && nNewAlloc < GetData()->nAllocLength * 2) nNewAlloc = GetData()->nAllocLength * 2;
  // The old header must be found now, because AllocBuffer replaces the pointer that GetData works
  // from.
  Data* pOldData = bOwned ? GetData() : nullptr;
  AllocBuffer(nNewAlloc);
  memcpy(m_pchData, pOld, static_cast<size_t>(nOldLen) + 1);
  // AllocBuffer set the length to the whole capacity; this puts back the length of the text.
  GetData()->nDataLength = nOldLen;
  if (pOldData) ::operator delete(pOldData);
}

void CString::AssignCopy(int nSrcLen, LPCSTR lpszSrcData) {
  // An empty source keeps the allocated block for later use, whereas Empty gives it back.
  if (nSrcLen <= 0) {
    if (m_pchData != EmptyChars()) {
      GetData()->nDataLength = 0;
      m_pchData[0] = '\0';
    }
    return;
  }
  // Copying in place needs enough room and a source outside this block, since memcpy must not
  // overlap.
  if (m_pchData != EmptyChars() && GetData()->nAllocLength >= nSrcLen &&
      (lpszSrcData < m_pchData || lpszSrcData > m_pchData + GetData()->nAllocLength)) {
    memcpy(m_pchData, lpszSrcData, static_cast<size_t>(nSrcLen));
  } else {
    // The copy is taken before Release, so a source inside the old block is read while it still
    // exists. The temporary is then pointed at the empty block, or its destructor would free the
    // text just taken over.
    CString copy(lpszSrcData, nSrcLen);
    Release();
    m_pchData = copy.m_pchData;
    copy.m_pchData = EmptyChars();
    return;
  }
  GetData()->nDataLength = nSrcLen;
  m_pchData[nSrcLen] = '\0';
}

void CString::ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData) {
  if (nSrcLen <= 0) return;
  int nOldLen = GetLength();
  // When a string is appended to itself, EnsureCapacity could free the block being read. The copy
  // has a block of its own, so the recursion goes one level deep.
  if (lpszSrcData >= m_pchData && lpszSrcData <= m_pchData + nOldLen) {
    CString copy(lpszSrcData, nSrcLen);
    ConcatInPlace(nSrcLen, copy.m_pchData);
    return;
  }
  EnsureCapacity(nOldLen + nSrcLen);
  memcpy(m_pchData + nOldLen, lpszSrcData, static_cast<size_t>(nSrcLen));
  GetData()->nDataLength = nOldLen + nSrcLen;
  m_pchData[nOldLen + nSrcLen] = '\0';
}

// --- construction

CString::CString() : m_pchData(EmptyChars()) {}

CString::CString(const CString& stringSrc) : m_pchData(EmptyChars()) {
  AllocBuffer(stringSrc.GetLength());
  memcpy(m_pchData, stringSrc.m_pchData, static_cast<size_t>(stringSrc.GetLength()));
}

// The source becomes a valid empty string, and no text is copied.
CString::CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData) {
  stringSrc.m_pchData = EmptyChars();
}

CString::CString(LPCSTR lpsz) : m_pchData(EmptyChars()) {
  // Null also has a zero high word, so it is ruled out first and gives an empty string.
  if (lpsz != nullptr && HIWORD(reinterpret_cast<UINT_PTR>(lpsz)) == 0) {
    // A resource id (MAKEINTRESOURCE): the string of that id.
    LoadString(LOWORD(reinterpret_cast<UINT_PTR>(lpsz)));
    return;
  }
  int nLen = SafeStrlen(lpsz);
  AllocBuffer(nLen);
  if (nLen) memcpy(m_pchData, lpsz, static_cast<size_t>(nLen));
}

// Copies exactly nLength characters without looking for a terminator, so embedded nulls are kept
// and lpch must have that many readable characters.
CString::CString(LPCSTR lpch, int nLength) : m_pchData(EmptyChars()) {
  if (lpch == nullptr || nLength <= 0) return;
  AllocBuffer(nLength);
  memcpy(m_pchData, lpch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat) : m_pchData(EmptyChars()) {
  if (nRepeat <= 0) return;
  AllocBuffer(nRepeat);
  memset(m_pchData, ch, static_cast<size_t>(nRepeat));
}

CString::~CString() { Release(); }

// --- attributes

int CString::GetLength() const { return GetData()->nDataLength; }
BOOL CString::IsEmpty() const { return GetLength() == 0; }

void CString::Empty() { Release(); }

// An index equal to the length is allowed and reads the terminator.
char CString::GetAt(int nIndex) const {
  ASSERT(nIndex >= 0 && nIndex <= GetLength());
  if (nIndex < 0 || nIndex > GetLength()) return '\0';
  return m_pchData[nIndex];
}

char CString::operator[](int nIndex) const { return GetAt(nIndex); }

// The terminator can't be overwritten here. The same test protects the shared empty block, since
// no index is below its length of 0.
void CString::SetAt(int nIndex, char ch) {
  ASSERT(nIndex >= 0 && nIndex < GetLength());
  if (nIndex < 0 || nIndex >= GetLength()) return;
  m_pchData[nIndex] = ch;
}

// --- assignment

const CString& CString::operator=(const CString& stringSrc) {
  if (this != &stringSrc) AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
  return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept {
  // Without this test, moving a string into itself would release its text first.
  if (this != &stringSrc) {
    Release();
    m_pchData = stringSrc.m_pchData;
    stringSrc.m_pchData = EmptyChars();
  }
  return *this;
}

const CString& CString::operator=(LPCSTR lpsz) {
  AssignCopy(SafeStrlen(lpsz), lpsz);
  return *this;
}

const CString& CString::operator=(char ch) {
  // The explicit length of 1 is why a lone character without a terminator can be passed.
  AssignCopy(1, &ch);
  return *this;
}

const CString& CString::operator+=(const CString& string) {
  ConcatInPlace(string.GetLength(), string.m_pchData);
  return *this;
}

const CString& CString::operator+=(LPCSTR lpsz) {
  ConcatInPlace(SafeStrlen(lpsz), lpsz);
  return *this;
}

const CString& CString::operator+=(char ch) {
  ConcatInPlace(1, &ch);
  return *this;
}

CString operator+(const CString& string1, const CString& string2) {
  CString s(string1);
  s += string2;
  return s;
}
CString operator+(const CString& string, LPCSTR lpsz) {
  CString s(string);
  s += lpsz;
  return s;
}
CString operator+(LPCSTR lpsz, const CString& string) {
  CString s(lpsz, SafeStrlen(lpsz));
  s += string;
  return s;
}
CString operator+(const CString& string, char ch) {
  CString s(string);
  s += ch;
  return s;
}
CString operator+(char ch, const CString& string) {
  CString s(ch);
  s += string;
  return s;
}

// --- comparison

int CString::Compare(LPCSTR lpsz) const { return strcmp(m_pchData, lpsz ? lpsz : ""); }
int CString::CompareNoCase(LPCSTR lpsz) const { return _stricmp(m_pchData, lpsz ? lpsz : ""); }
int CString::Collate(LPCSTR lpsz) const { return strcoll(m_pchData, lpsz ? lpsz : ""); }

// These operators rest on strcmp, so the comparison is by byte value and ends at the first null,
// even if the stored length goes further.
bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
bool operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
bool operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
bool operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
bool operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
bool operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
// The operands are swapped to reach Compare, so the sign of the test is reversed.
bool operator<(LPCSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }

// --- extraction

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

// Out-of-range requests are cut down instead of failing: on "hello", Mid(3, 10) reduces the count
// to 2 and gives "lo", and a start past the end gives an empty string.
CString CString::Mid(int nFirst, int nCount) const {
  if (nFirst < 0) nFirst = 0;
  if (nCount < 0) nCount = 0;
  if (nFirst > GetLength()) nFirst = GetLength();
  if (nFirst + nCount > GetLength()) nCount = GetLength() - nFirst;
  return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount > GetLength()) nCount = GetLength();
  return CString(m_pchData + GetLength() - nCount, nCount);
}

// The set must not be null, because it goes straight to strspn.
CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
  return Left(static_cast<int>(strspn(m_pchData, lpszCharSet)));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
  return Left(static_cast<int>(strcspn(m_pchData, lpszCharSet)));
}

// --- modification

void CString::MakeUpper() {
  // The cast matters for characters above 127, which could otherwise reach toupper as negative
  // values. On an empty string the loop ends at once, so the shared block isn't written.
  for (char* p = m_pchData; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
}

void CString::MakeLower() {
  for (char* p = m_pchData; *p; ++p) *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
}

void CString::MakeReverse() {
  int n = GetLength();
  // Stopping at n / 2 avoids swapping pairs back: with five characters, 0 swaps with 4 and 1 with
  // 3, and the middle one stays.
  for (int i = 0; i < n / 2; ++i) {
    char c = m_pchData[i];
    m_pchData[i] = m_pchData[n - 1 - i];
    m_pchData[n - 1 - i] = c;
  }
}

int CString::Replace(char chOld, char chNew) {
  int nCount = 0;
  if (chOld == chNew) return 0;
  for (char* p = m_pchData; *p; ++p) {
    if (*p == chOld) {
      *p = chNew;
      ++nCount;
    }
  }
  return nCount;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) {
  int nOldLen = SafeStrlen(lpszOld);
  // An empty search text would match at the same place again and again, and the loop would not
  // end.
  if (nOldLen == 0) return 0;
  // The result is built apart from the original, so either argument may point into this string.
  // Replacing "X" with "YY" in "aXbX" collects "aYY", then "bYY", and returns 2.
  CString result;
  int nCount = 0;
  const char* p = m_pchData;
  for (;;) {
    const char* hit = strstr(p, lpszOld);
    if (!hit) break;
    result.ConcatInPlace(static_cast<int>(hit - p), p);
    result += lpszNew;
    // The scan goes on behind the match in the original text, so replacement text is not searched
    // again.
    p = hit + nOldLen;
    ++nCount;
  }
  if (nCount == 0) return 0;
  // Adds what follows the last match.
  result += p;
  *this = static_cast<CString&&>(result);
  return nCount;
}

int CString::Remove(char ch) {
  // Kept characters slide down over removed ones within the same block, with dst at or behind src.
  // The capacity doesn't shrink.
  char* dst = m_pchData;
  int nRemoved = 0;
  for (char* src = m_pchData; *src; ++src) {
    if (*src == ch) {
      ++nRemoved;
    } else {
      *dst++ = *src;
    }
  }
  *dst = '\0';
  if (m_pchData != EmptyChars()) GetData()->nDataLength -= nRemoved;
  return nRemoved;
}

int CString::Insert(int nIndex, char ch) {
  char text[2] = {ch, '\0'};
  return Insert(nIndex, text);
}

// Positions outside the text are moved to its nearest end. Inserting "XY" at 1 in "abc" joins "a",
// "XY" and "bc" and returns the new length, 5. Since the parts go into a new string, pstr may
// point into this one.
int CString::Insert(int nIndex, LPCSTR pstr) {
  if (nIndex < 0) nIndex = 0;
  if (nIndex > GetLength()) nIndex = GetLength();
  CString result(m_pchData, nIndex);
  result += pstr;
  result += m_pchData + nIndex;
  *this = static_cast<CString&&>(result);
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  if (nIndex < 0) nIndex = 0;
  int nLen = GetLength();
  // An empty string fails this test, so the shared block is not modified.
  if (nCount > 0 && nIndex < nLen) {
    if (nIndex + nCount > nLen) nCount = nLen - nIndex;
    // The ranges can overlap, hence memmove, and the extra 1 carries the terminator along.
    // Delete(1, 2) on "hello" moves 3 bytes, "lo" and its terminator, to index 1, leaving "hlo".
    memmove(m_pchData + nIndex, m_pchData + nIndex + nCount,
            static_cast<size_t>(nLen - nIndex - nCount) + 1);
    GetData()->nDataLength = nLen - nCount;
  }
  return GetLength();
}

// Leading characters are counted first and removed by a single Delete, so the rest of the text
// moves once.
void CString::TrimLeft() {
  int n = 0;
  while (m_pchData[n] && isspace(static_cast<unsigned char>(m_pchData[n]))) ++n;
  Delete(0, n);
}

void CString::TrimLeft(char chTarget) {
  int n = 0;
  while (m_pchData[n] && m_pchData[n] == chTarget) ++n;
  Delete(0, n);
}

void CString::TrimLeft(LPCSTR lpszTargets) {
  // A null set trims nothing.
  Delete(0, static_cast<int>(strspn(m_pchData, lpszTargets ? lpszTargets : "")));
}

// Scans back from the end, and n stops at 0 when the whole text is white space.
void CString::TrimRight() {
  int n = GetLength();
  while (n > 0 && isspace(static_cast<unsigned char>(m_pchData[n - 1]))) --n;
  Delete(n, GetLength() - n);
}

void CString::TrimRight(char chTarget) {
  int n = GetLength();
  while (n > 0 && m_pchData[n - 1] == chTarget) --n;
  Delete(n, GetLength() - n);
}

void CString::TrimRight(LPCSTR lpszTargets) {
  int n = GetLength();
  while (n > 0 && lpszTargets && strchr(lpszTargets, m_pchData[n - 1])) --n;
  Delete(n, GetLength() - n);
}

// --- searching

int CString::Find(char ch) const { return Find(ch, 0); }

int CString::Find(char ch, int nStart) const {
  if (nStart < 0) nStart = 0;
  if (nStart >= GetLength()) return -1;
  const char* p = strchr(m_pchData + nStart, ch);
  // strchr also finds the terminator when asked for a null character, so a null ch is reported as
  // not found.
  return (p && ch) ? static_cast<int>(p - m_pchData) : -1;
}

int CString::Find(LPCSTR lpszSub) const { return Find(lpszSub, 0); }

int CString::Find(LPCSTR lpszSub, int nStart) const {
  if (nStart < 0) nStart = 0;
  // Unlike the character search, a start equal to the length is allowed: an empty substring is
  // found there, and the length is returned.
  if (nStart > GetLength() || lpszSub == nullptr) return -1;
  const char* p = strstr(m_pchData + nStart, lpszSub);
  return p ? static_cast<int>(p - m_pchData) : -1;
}

int CString::ReverseFind(char ch) const {
  const char* p = strrchr(m_pchData, ch);
  return (p && ch) ? static_cast<int>(p - m_pchData) : -1;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const {
  const char* p = strpbrk(m_pchData, lpszCharSet ? lpszCharSet : "");
  return p ? static_cast<int>(p - m_pchData) : -1;
}

// --- formatting

void CString::FormatV(LPCSTR lpszFormat, va_list argList) {
  va_list args;
  // vsnprintf uses up the list it reads, so the measuring pass and the writing pass each need
  // their own copy.
  va_copy(args, argList);
  int nLen = vsnprintf(nullptr, 0, lpszFormat, args);
  va_end(args);
  // A negative length is a formatting error and is treated like empty output.
  if (nLen <= 0) {
    Empty();
    return;
  }
  // Writing to a separate string keeps the old text alive until formatting is done, so an argument
  // may point into this string.
  CString result;
  result.AllocBuffer(nLen);
  va_copy(args, argList);
  vsnprintf(result.m_pchData, static_cast<size_t>(nLen) + 1, lpszFormat, args);
  va_end(args);
  *this = static_cast<CString&&>(result);
}

void CString::Format(LPCSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  FormatV(lpszFormat, args);
  va_end(args);
}

void CString::Format(UINT nFormatID, ...) {
  CString format;
  // If the resource can't be loaded, the current text stays as it is.
  if (!format.LoadString(nFormatID)) return;
  va_list args;
  va_start(args, nFormatID);
  FormatV(format, args);
  va_end(args);
}

// --- buffers

LPSTR CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength < 1) nMinBufLength = 1;  // always a writable block
  // The request is raised to the current length so that the existing text stays whole within the
  // buffer.
  if (nMinBufLength < GetLength()) nMinBufLength = GetLength();
  EnsureCapacity(nMinBufLength);
  return m_pchData;
}

// A negative length measures the text with strlen, so the buffer must then be terminated. Other
// values are capped at the capacity, which keeps the terminator inside the block.
void CString::ReleaseBuffer(int nNewLength) {
  if (m_pchData == EmptyChars()) return;
  if (nNewLength < 0) nNewLength = static_cast<int>(strlen(m_pchData));
  if (nNewLength > GetData()->nAllocLength) nNewLength = GetData()->nAllocLength;
  GetData()->nDataLength = nNewLength;
  m_pchData[nNewLength] = '\0';
}

// The length is set at once, so a caller that fills exactly nNewLength characters needs no
// ReleaseBuffer. Characters beyond the old text are uninitialised until written.
LPSTR CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  GetBuffer(nNewLength);
  GetData()->nDataLength = nNewLength;
  m_pchData[nNewLength] = '\0';
  return m_pchData;
}

void CString::FreeExtra() {
  if (m_pchData != EmptyChars() && GetData()->nAllocLength > GetLength()) {
    // A copy is allocated at exactly the text length, so 5 characters in a block for 20 end up in
    // a block for 5.
    CString copy(*this);
    *this = static_cast<CString&&>(copy);
  }
}

BSTR CString::AllocSysString() const {
  // Passing the real length leaves the terminator out of the count and carries embedded nulls
  // across. The caller frees the BSTR.
  int nChars = MultiByteToWideChar(CP_ACP, 0, m_pchData, GetLength(), nullptr, 0);
  BSTR bstr = SysAllocStringLen(nullptr, static_cast<UINT>(nChars));
  if (bstr == nullptr) AfxThrowMemoryException();
  if (nChars) MultiByteToWideChar(CP_ACP, 0, m_pchData, GetLength(), bstr, nChars);
  return bstr;
}
