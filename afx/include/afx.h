// Objects, runtime classes, strings and exceptions.
#pragma once

#include "afxapi.h"

#include <stdarg.h>

class CObject;
class CString;

// ---------------------------------------------------------------------------
// Runtime classes

struct AFX_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF for classes without a serial schema
  CObject* (*m_pfnCreateObject)();  // null unless the class is dynamically creatable
  CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject
  CRuntimeClass* m_pNextClass;  // the registry's link; owned by the registry
  HMODULE m_hModule;            // the module the class was registered from

  CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }
  // A new object, or null when the class is not creatable or creation threw.
  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Searches every registered class of the process: AfxCore's, the
  // application's and each linked extension module's.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
};

// Registers a runtime class at static initialisation and forgets it when
// its module's statics are destroyed (an unloaded DLL leaves nothing behind).
// Classes of an extension module wait in a pending list until its
// AfxInitExtensionModule takes them.
struct AFX_API AFX_CLASSINIT {
  AFX_CLASSINIT(CRuntimeClass* pNewClass, HMODULE hModule);
  ~AFX_CLASSINIT();
  CRuntimeClass* m_pClass;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                \
 public:                                           \
  static CRuntimeClass class##class_name;          \
  static CRuntimeClass* GetThisClass();            \
  virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)             \
  CRuntimeClass class_name::class##class_name = {#class_name,                           \
                                                 static_cast<int>(sizeof(class_name)),  \
                                                 wSchema,                               \
                                                 pfnNew,                                \
                                                 &base_class_name::GetThisClass,        \
                                                 nullptr,                               \
                                                 nullptr};                              \
  CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }  \
  CRuntimeClass* class_name::GetRuntimeClass() const {                                  \
    return &class_name::class##class_name;                                              \
  }                                                                                     \
  static AFX_CLASSINIT _init_##class_name(&class_name::class##class_name, AFX_THIS_MODULE);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
  CObject* class_name::CreateObject() { return new class_name; }      \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

#define DYNAMIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))

class AFX_API CObject {
 public:
  virtual ~CObject();
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();

 protected:
  CObject() = default;

 private:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

AFX_API CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);

// ---------------------------------------------------------------------------
// CString: narrow characters, deep copies, never depends on class-library
// state (it is built as a static object before any DllMain runs).

class AFX_API CString {
 public:
  CString();
  CString(const CString& stringSrc);
  CString(CString&& stringSrc) noexcept;
  CString(LPCSTR lpsz);
  CString(LPCSTR lpch, int nLength);
  CString(char ch, int nRepeat = 1);
  ~CString();

  // Attributes
  int GetLength() const;
  BOOL IsEmpty() const;
  void Empty();
  char GetAt(int nIndex) const;
  char operator[](int nIndex) const;
  void SetAt(int nIndex, char ch);
  operator LPCSTR() const { return m_pchData; }

  // Assignment and concatenation
  const CString& operator=(const CString& stringSrc);
  const CString& operator=(CString&& stringSrc) noexcept;
  const CString& operator=(LPCSTR lpsz);
  const CString& operator=(char ch);
  const CString& operator+=(const CString& string);
  const CString& operator+=(LPCSTR lpsz);
  const CString& operator+=(char ch);
  friend AFX_API CString operator+(const CString& string1, const CString& string2);
  friend AFX_API CString operator+(const CString& string, LPCSTR lpsz);
  friend AFX_API CString operator+(LPCSTR lpsz, const CString& string);
  friend AFX_API CString operator+(const CString& string, char ch);
  friend AFX_API CString operator+(char ch, const CString& string);

  // Comparison: <0, 0, >0 as strcmp
  int Compare(LPCSTR lpsz) const;
  int CompareNoCase(LPCSTR lpsz) const;
  int Collate(LPCSTR lpsz) const;

  // Extraction
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCSTR lpszCharSet) const;
  CString SpanExcluding(LPCSTR lpszCharSet) const;

  // Modification
  void MakeUpper();
  void MakeLower();
  void MakeReverse();
  int Replace(char chOld, char chNew);
  int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
  int Remove(char ch);
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, LPCSTR pstr);
  int Delete(int nIndex, int nCount = 1);
  void TrimLeft();
  void TrimLeft(char chTarget);
  void TrimLeft(LPCSTR lpszTargets);
  void TrimRight();
  void TrimRight(char chTarget);
  void TrimRight(LPCSTR lpszTargets);

  // Searching: the zero-based index, or -1
  int Find(char ch) const;
  int Find(char ch, int nStart) const;
  int Find(LPCSTR lpszSub) const;
  int Find(LPCSTR lpszSub, int nStart) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR lpszCharSet) const;

  // Formatting (printf rules)
  void Format(LPCSTR lpszFormat, ...);
  void Format(UINT nFormatID, ...);
  void FormatV(LPCSTR lpszFormat, va_list argList);

  // Loads a string resource through the resource chain, in the thread's
  // language first. FALSE (and the string unchanged) when not found.
  BOOL LoadString(UINT nID);

  // Raw buffer access. The buffer holds at least nMinBufLength characters
  // plus the terminator; ReleaseBuffer(-1) takes the length from strlen.
  LPSTR GetBuffer(int nMinBufLength);
  void ReleaseBuffer(int nNewLength = -1);
  LPSTR GetBufferSetLength(int nNewLength);
  void FreeExtra();

  // A BSTR copy (the caller frees it with SysFreeString).
  BSTR AllocSysString() const;

 private:
  struct Data;
  Data* GetData() const;
  void AllocBuffer(int nLen);
  void AssignCopy(int nSrcLen, LPCSTR lpszSrcData);
  void ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData);
  void EnsureCapacity(int nLen);
  void Release();

  LPSTR m_pchData;
};

AFX_API bool operator==(const CString& s1, const CString& s2);
AFX_API bool operator==(const CString& s1, LPCSTR s2);
AFX_API bool operator==(LPCSTR s1, const CString& s2);
AFX_API bool operator!=(const CString& s1, const CString& s2);
AFX_API bool operator!=(const CString& s1, LPCSTR s2);
AFX_API bool operator!=(LPCSTR s1, const CString& s2);
AFX_API bool operator<(const CString& s1, const CString& s2);
AFX_API bool operator<(const CString& s1, LPCSTR s2);
AFX_API bool operator<(LPCSTR s1, const CString& s2);
AFX_API bool operator>(const CString& s1, const CString& s2);
AFX_API bool operator<=(const CString& s1, const CString& s2);
AFX_API bool operator>=(const CString& s1, const CString& s2);

// ---------------------------------------------------------------------------
// Exceptions. Thrown as pointers (`throw new ...` or the AfxThrow functions),
// caught as CException* and released with Delete().

class AFX_API CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  explicit CException(BOOL bAutoDelete = TRUE);
  ~CException() override;

  // Frees the exception when it was allocated on the heap (the usual case).
  virtual void Delete();
  // Copies a description into the buffer; FALSE when there is none.
  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
  // Shows the description in a message box.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

  BOOL m_bAutoDelete;
};

class AFX_API CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException();
  ~CMemoryException() override;
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class AFX_API CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException();
  ~CNotSupportedException() override;
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class AFX_API CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  CResourceException();
  ~CResourceException() override;
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

// Thrown by data exchange after the user was told what is wrong.
class AFX_API CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException();
  ~CUserException() override;
};

class AFX_API COleException : public CException {
  DECLARE_DYNAMIC(COleException)
 public:
  COleException();
  ~COleException() override;
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  // The status an exception stands for: m_sc of an OLE exception, the
  // error of a dispatch exception, E_OUTOFMEMORY, else E_UNEXPECTED.
  static SCODE Process(const CException* pAnyException);

  SCODE m_sc;
};

class AFX_API COleDispatchException : public CException {
  DECLARE_DYNAMIC(COleDispatchException)
 public:
  COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode);
  ~COleDispatchException() override;
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  WORD m_wCode;
  SCODE m_scError;
  DWORD m_dwHelpContext;
  CString m_strHelpFile;
  CString m_strDescription;
  CString m_strSource;
};

[[noreturn]] AFX_API void AfxThrowMemoryException();
[[noreturn]] AFX_API void AfxThrowNotSupportedException();
[[noreturn]] AFX_API void AfxThrowResourceException();
[[noreturn]] AFX_API void AfxThrowUserException();
[[noreturn]] AFX_API void AfxThrowOleException(SCODE sc);
[[noreturn]] AFX_API void AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription,
                                                       UINT nHelpID = 0);
[[noreturn]] AFX_API void AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID,
                                                       UINT nHelpID = static_cast<UINT>(-1));

// Deletes a caught exception when its CATCH block ends, unless it is
// thrown on with THROW_LAST().
class AfxCatchGuard {
 public:
  explicit AfxCatchGuard(CException* e) : m_e(e) {}
  ~AfxCatchGuard() {
    if (m_e) m_e->Delete();
  }
  void Release() { m_e = nullptr; }

 private:
  AfxCatchGuard(const AfxCatchGuard&) = delete;
  AfxCatchGuard& operator=(const AfxCatchGuard&) = delete;
  CException* m_e;
};

#define TRY try {
#define CATCH(class_name, e) \
  }                          \
  catch (class_name * e) {   \
    AfxCatchGuard _afxCatchGuard(e);
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL }
#define THROW(e) throw e
#define THROW_LAST()           \
  do {                         \
    _afxCatchGuard.Release();  \
    throw;                     \
  } while (0)
