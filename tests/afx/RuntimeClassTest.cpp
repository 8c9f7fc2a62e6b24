/*
 * Tests the runtime class records that let code name, compare and create classes without knowing
 * them at compile time. The classes come from three places, the class library, this executable and
 * a linked extension DLL, and have to behave as one set: one derivation chain, one lookup by name.
 * CLocalShape and CLocalSquare provide a local pair in which only the base can be created
 * dynamically.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "afxwin.h"
#include "testext/TestExt.h"

// Runtime classes of the executable itself.
class CLocalShape : public CObject {
  DECLARE_DYNCREATE(CLocalShape)
 public:
  int m_nSides = 4;
};

// Declared dynamic only, so it has a name and a base class but no way to create an object, even
// though its base class has one.
class CLocalSquare : public CLocalShape {
  DECLARE_DYNAMIC(CLocalSquare)
};

IMPLEMENT_DYNCREATE(CLocalShape, CObject)
IMPLEMENT_DYNAMIC(CLocalSquare, CLocalShape)

TEST(RuntimeClassTest, ExportedDynCreateClassOfAnExtensionDll) {
  CRuntimeClass* pClass = RUNTIME_CLASS(CTestExtPage);
  EXPECT_EQ(std::string("CTestExtPage"), pClass->m_lpszClassName);
  // This schema number marks a class that is not declared for serialization.
  EXPECT_EQ(0xFFFFu, pClass->m_wSchema);
  // The DLL and the executable have to agree on the size, or objects created on one side would be
  // misread on the other.
  EXPECT_EQ(static_cast<int>(sizeof(CTestExtPage)), pClass->m_nObjectSize);
  EXPECT_EQ(RUNTIME_CLASS(CDialog), pClass->GetBaseClass());

  std::unique_ptr<CObject> object(pClass->CreateObject());
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(pClass, object->GetRuntimeClass());
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CDialog)));
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(object->IsKindOf(RUNTIME_CLASS(CButton)));
  auto* page = DYNAMIC_DOWNCAST(CTestExtPage, object.get());
  ASSERT_NE(nullptr, page);
  // Nothing here sets the value, so finding 7 shows that the object was really constructed and not
  // just allocated.
  EXPECT_EQ(7, page->m_nValue);
  EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CEdit, object.get()));
}

TEST(RuntimeClassTest, CreateObjectNeedsADynCreateClass) {
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CLocalSquare)->CreateObject());
  // CDialog is not declared for dynamic creation, so CreateObject yields null instead of an
  // object.
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CDialog)->CreateObject());
  std::unique_ptr<CObject> shape(RUNTIME_CLASS(CLocalShape)->CreateObject());
  ASSERT_NE(nullptr, shape);
  EXPECT_EQ(4, static_cast<CLocalShape*>(shape.get())->m_nSides);
  std::unique_ptr<CObject> wnd(RUNTIME_CLASS(CWnd)->CreateObject());
  ASSERT_NE(nullptr, wnd);
  // Only the C++ object is created; a window comes into being with a later Create call.
  EXPECT_EQ(nullptr, static_cast<CWnd*>(wnd.get())->m_hWnd);
}

TEST(RuntimeClassTest, DerivationChains) {
  struct Case {
    CRuntimeClass* derived;
    CRuntimeClass* base;
    bool expected;
  };
  // The relation runs from derived to base and not back, and a class counts as derived from
  // itself. The two OLE exception classes share CException as a base, but neither row makes one
  // the base of the other.
  const Case cases[] = {
      {RUNTIME_CLASS(CLocalSquare), RUNTIME_CLASS(CLocalShape), true},
      {RUNTIME_CLASS(CLocalSquare), RUNTIME_CLASS(CObject), true},
      {RUNTIME_CLASS(CLocalShape), RUNTIME_CLASS(CLocalSquare), false},
      {RUNTIME_CLASS(CProgressCtrl), RUNTIME_CLASS(CCmdTarget), true},
      {RUNTIME_CLASS(COleDispatchException), RUNTIME_CLASS(CException), true},
      {RUNTIME_CLASS(COleDispatchException), RUNTIME_CLASS(COleException), false},
      {RUNTIME_CLASS(CWinApp), RUNTIME_CLASS(CWinThread), true},
      {RUNTIME_CLASS(CObject), RUNTIME_CLASS(CObject), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.derived->m_lpszClassName) + " from " + c.base->m_lpszClassName);
    EXPECT_EQ(c.expected, c.derived->IsDerivedFrom(c.base) != FALSE);
  }
}

TEST(RuntimeClassTest, FromNameFindsTheClassesOfEveryModule) {
  struct Case {
    const char* name;
    CRuntimeClass* expected;
  };
  const Case cases[] = {
      {"CWnd", RUNTIME_CLASS(CWnd)},                   // the class library's
      {"CLocalShape", RUNTIME_CLASS(CLocalShape)},     // the executable's
      {"CTestExtPage", RUNTIME_CLASS(CTestExtPage)},   // a linked extension DLL's
      {"CNoSuchClass", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing pointers shows that the lookup returns the same record that RUNTIME_CLASS names,
    // not a copy with an equal name.
    EXPECT_EQ(c.expected, CRuntimeClass::FromName(c.name));
  }
}
