/*
 * Keeps the linked lists of runtime class records and answers name lookups, object creation and
 * type tests from them. Each AFX_CLASSINIT object puts its record on a pending list when
 * constructed and takes it off whichever list holds it when destroyed; AfxTakePendingClasses moves
 * one module's records to a list of the caller's. The pending list is guarded by g_classLock and
 * the libraries' lists by the chain's lock, and code that needs both takes them one after the
 * other. CObject's type tests walk the base class links instead and need no lock.
 */
#include "AfxImpl.h"

#include <stdio.h>
#include <string.h>

#include <new>

void AfxReportFailedCheck(const char* expression, const char* file, int line) {
  // snprintf cuts a longer message at 511 characters and still terminates it.
  char text[512];
  snprintf(text, sizeof text, "%s(%d): check failed: %s\n", file, line, expression);
  OutputDebugStringA(text);
}

// ---------------------------------------------------------------------------
// Registry of runtime classes. Classes register at static initialisation;
// those of an extension module stay in the pending list until its
// AfxInitExtensionModule takes them, the others (AfxCore's, the
// application's) stay there for good.

namespace {
AfxLock g_classLock;
// Set to null before any constructor of a static object runs, so classes may register in any
// order.
CRuntimeClass* g_pPendingClasses = nullptr;  // guarded by g_classLock

// The caller must hold the lock that guards the list. The comparison is case sensitive.
CRuntimeClass* FindInList(CRuntimeClass* pFirst, LPCSTR lpszClassName) {
  for (CRuntimeClass* p = pFirst; p; p = p->m_pNextClass) {
    if (strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
  }
  return nullptr;
}
}  // namespace

namespace {
// Walks the links rather than the nodes, so removing the first element needs no special case.
// Returns false if the class is not in this list.
bool Unlink(CRuntimeClass** ppFirst, CRuntimeClass* pClass) {
  for (CRuntimeClass** pp = ppFirst; *pp; pp = &(*pp)->m_pNextClass) {
    if (*pp == pClass) {
      *pp = pClass->m_pNextClass;
      pClass->m_pNextClass = nullptr;
      return true;
    }
  }
  return false;
}
}  // namespace

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass, HMODULE hModule) : m_pClass(pNewClass) {
  AfxLockGuard guard(g_classLock);
  pNewClass->m_hModule = hModule;
  // Pushed at the front, so among equal names the class registered last is found first.
  pNewClass->m_pNextClass = g_pPendingClasses;
  g_pPendingClasses = pNewClass;
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
  {
    AfxLockGuard guard(g_classLock);
    // Returning ends the guard as well. If the class was not pending, its module has taken it, and
    // the search goes on in the libraries' lists after g_classLock is free.
    if (Unlink(&g_pPendingClasses, m_pClass)) return;
  }
  AfxLibraryChain& chain = AfxGetLibraryChain();
  AfxLockGuard guard(chain.lock);
  for (CDynLinkLibrary* pLib = chain.pHead; pLib; pLib = pLib->m_pNextDLL) {
    if (Unlink(&pLib->m_pFirstClass, m_pClass)) return;
  }
}

void AfxTakePendingClasses(HMODULE hModule, CRuntimeClass** ppFirst) {
  AfxLockGuard guard(g_classLock);
  CRuntimeClass** pp = &g_pPendingClasses;
  while (*pp) {
    CRuntimeClass* p = *pp;
    // Each match is pushed at the front of *ppFirst, which reverses the order: pending C, B, A
    // becomes A, B, C. After a removal pp stays put, because *pp already names the next record.
    if (p->m_hModule == hModule) {
      *pp = p->m_pNextClass;
      p->m_pNextClass = *ppFirst;
      *ppFirst = p;
    } else {
      pp = &p->m_pNextClass;
    }
  }
}

// Drops the module's records from the pending list without giving them to any library. The records
// themselves are not touched.
void AfxForgetModuleClasses(HMODULE hModule) {
  AfxLockGuard guard(g_classLock);
  CRuntimeClass** pp = &g_pPendingClasses;
  while (*pp) {
    if ((*pp)->m_hModule == hModule) {
      *pp = (*pp)->m_pNextClass;
    } else {
      pp = &(*pp)->m_pNextClass;
    }
  }
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  {
    AfxLockGuard guard(g_classLock);
    // Pending classes are searched first, so an application class hides one of the same name in an
    // extension module.
    if (CRuntimeClass* p = FindInList(g_pPendingClasses, lpszClassName)) return p;
  }
  AfxLibraryChain& chain = AfxGetLibraryChain();
  AfxLockGuard guard(chain.lock);
  for (CDynLinkLibrary* pLib = chain.pHead; pLib; pLib = pLib->m_pNextDLL) {
    if (CRuntimeClass* p = FindInList(pLib->m_pFirstClass, lpszClassName)) return p;
  }
  return nullptr;
}

CObject* CRuntimeClass::CreateObject() {
  // No creation function means the class cannot be created by name, and the caller gets null.
  // CException and bad_alloc also end as null; other exceptions pass through.
  if (m_pfnCreateObject == nullptr) return nullptr;
  try {
    return (*m_pfnCreateObject)();
  } catch (CException* e) {
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

// A class counts as derived from itself. Records are compared by address, so two classes with the
// same name stay distinct.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* p = this; p; p = p->GetBaseClass()) {
    if (p == pBaseClass) return TRUE;
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// CObject

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                       nullptr,   nullptr,                            nullptr,
                                       nullptr};
static AFX_CLASSINIT _init_CObject(&CObject::classCObject, AFX_THIS_MODULE);

CObject::~CObject() = default;

CRuntimeClass* CObject::GetThisClass() { return &CObject::classCObject; }

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  // GetRuntimeClass is virtual, so the walk starts at the object's real class and not at the
  // static type of the pointer.
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject) {
  return (pObject != nullptr && pObject->IsKindOf(pClass)) ? pObject : nullptr;
}
