// CComObject with a COM map, its reference count and final hooks, and the
// smart pointers that hold it.
#include <atlcom.h>

#include <gtest/gtest.h>

#include <string>

struct ITestAlpha : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Alpha(LONG* value) = 0;
};
__CRT_UUID_DECL(ITestAlpha, 0x6b0d3c51, 0x2f7e, 0x4c1a, 0x9d, 0x40, 0x1e, 0x52, 0x7a, 0x33, 0x08, 0xc1)

struct ITestBeta : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Beta(LONG* value) = 0;
};
__CRT_UUID_DECL(ITestBeta, 0x0f4e61a2, 0x93b5, 0x4d07, 0xa1, 0x6c, 0x52, 0x0d, 0xe8, 0x74, 0x19, 0x3f)

namespace {

// What the object did, and what its FinalConstruct should do.
struct Lifecycle {
  std::string events;
  HRESULT constructResult = S_OK;
  bool queryDuringConstruct = false;
};
// CreateInstance passes no constructor arguments, so the object reaches its fixture through this
// pointer. Even its destructor writes here, so it must be gone before TearDown clears the pointer.
Lifecycle* g_lifecycle = nullptr;

class CTestObject : public CComObjectRootEx<CComMultiThreadModel>, public ITestAlpha, public ITestBeta {
public:
  BEGIN_COM_MAP(CTestObject)
    COM_INTERFACE_ENTRY(ITestAlpha)
    COM_INTERFACE_ENTRY(ITestBeta)
  END_COM_MAP()

  HRESULT FinalConstruct() {
    g_lifecycle->events += "construct ";
    if (g_lifecycle->queryDuringConstruct) {
      // Takes the count up and back down while the object is still being built. The tests expect
      // that this Release does not destroy it.
      ITestBeta* beta = nullptr;
      if (SUCCEEDED(GetUnknown()->QueryInterface(__uuidof(ITestBeta), reinterpret_cast<void**>(&beta))))
        beta->Release();
    }
    return g_lifecycle->constructResult;
  }
  void FinalRelease() { g_lifecycle->events += "release "; }
  ~CTestObject() { g_lifecycle->events += "destroy "; }

  STDMETHOD(Alpha)(LONG* value) override {
    *value = 1;
    return S_OK;
  }
  STDMETHOD(Beta)(LONG* value) override {
    *value = 2;
    return S_OK;
  }
};

using TestObject = CComObject<CTestObject>;

class ComObjectTest : public ::testing::Test {
protected:
  void SetUp() override { g_lifecycle = &life_; }
  void TearDown() override { g_lifecycle = nullptr; }

  Lifecycle life_;
};

// The count runs 0, 1, 2, 1, 0 here, and only the step back to 0 may add to the events.
TEST_F(ComObjectTest, CreatedAtZeroAndDestroyedByTheLastRelease) {
  TestObject* object = nullptr;
  ASSERT_EQ(S_OK, TestObject::CreateInstance(&object));
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(0, object->m_dwRef);

  EXPECT_EQ(1u, object->AddRef());
  ITestBeta* beta = nullptr;
  ASSERT_EQ(S_OK, object->QueryInterface(&beta));
  EXPECT_EQ(2, object->m_dwRef);
  EXPECT_EQ(1u, beta->Release());
  EXPECT_EQ("construct ", life_.events);

  EXPECT_EQ(0u, static_cast<ITestAlpha*>(object)->Release());
  EXPECT_EQ("construct release destroy ", life_.events);
}

TEST_F(ComObjectTest, QueryInterfaceAnswersTheMapAndIUnknownOnly) {
  TestObject* object = nullptr;
  ASSERT_EQ(S_OK, TestObject::CreateInstance(&object));
  object->AddRef();
  IUnknown* identity = static_cast<ITestAlpha*>(object);  // the first entry
  struct Case {
    const char* name;
    IID iid;
    HRESULT hr;
    void* pointer;
  };
  const Case cases[] = {
      {"IUnknown", IID_IUnknown, S_OK, identity},
      {"ITestAlpha", __uuidof(ITestAlpha), S_OK, static_cast<ITestAlpha*>(object)},
      {"ITestBeta", __uuidof(ITestBeta), S_OK, static_cast<ITestBeta*>(object)},
      {"IDispatch", IID_IDispatch, E_NOINTERFACE, nullptr},
      {"IStream", IID_IStream, E_NOINTERFACE, nullptr},
  };
  IUnknown* sources[] = {static_cast<ITestAlpha*>(object), static_cast<ITestBeta*>(object)};
  for (const Case& c : cases) {
    // COM identity requires the same IUnknown pointer whichever interface is asked, so each case
    // runs from both.
    for (IUnknown* source : sources) {
      SCOPED_TRACE(std::string(c.name) + (source == identity ? " from ITestAlpha" : " from ITestBeta"));
      // A non-null start value shows that a refused query writes null instead of leaving the
      // pointer alone.
      void* found = reinterpret_cast<void*>(1);
      EXPECT_EQ(c.hr, source->QueryInterface(c.iid, &found));
      EXPECT_EQ(c.pointer, found);
      // One reference is the AddRef above; a successful query adds the second, which is released
      // below before the next round.
      EXPECT_EQ(SUCCEEDED(c.hr) ? 2 : 1, object->m_dwRef);
      if (found) static_cast<IUnknown*>(found)->Release();
    }
  }
  EXPECT_EQ(E_POINTER, identity->QueryInterface(IID_IUnknown, nullptr));
  EXPECT_EQ(0u, identity->Release());
}

TEST_F(ComObjectTest, FinalConstructDecidesCreation) {
  struct Case {
    const char* name;
    HRESULT constructResult;
    bool queryDuringConstruct;
    bool created;
    const char* events;  // right after CreateInstance
  };
  const Case cases[] = {
      {"succeeds", S_OK, false, true, "construct "},
      {"takes and drops a reference", S_OK, true, true, "construct "},
      {"fails", E_OUTOFMEMORY, false, false, "construct release destroy "},
      {"fails after a query", E_FAIL, true, false, "construct release destroy "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset in place, since g_lifecycle points at this member; it also drops the events logged
    // when the previous case's object ended.
    life_ = Lifecycle();
    life_.constructResult = c.constructResult;
    life_.queryDuringConstruct = c.queryDuringConstruct;
    TestObject* object = reinterpret_cast<TestObject*>(1);
    EXPECT_EQ(c.constructResult, TestObject::CreateInstance(&object));
    EXPECT_EQ(c.events, life_.events);
    EXPECT_EQ(c.created, object != nullptr);
    if (object) {
      EXPECT_EQ(0, object->m_dwRef);
      // At count 0 nobody owns the object, so going to 1 and back to 0 is what destroys it.
      object->AddRef();
      object->Release();
    }
  }
}

TEST_F(ComObjectTest, SmartPointersHoldOneReferenceEach) {
  TestObject* object = nullptr;
  ASSERT_EQ(S_OK, TestObject::CreateInstance(&object));
  {
    // Takes the count from 0 to 1, so no separate AddRef is needed and the last pointer to go
    // destroys the object.
    CComPtr<ITestAlpha> alpha(object);
    EXPECT_EQ(1, object->m_dwRef);
    CComPtr<ITestAlpha> copy = alpha;
    EXPECT_EQ(2, object->m_dwRef);
    copy = alpha;  // the same pointer again changes nothing
    EXPECT_EQ(2, object->m_dwRef);

    CComQIPtr<ITestBeta> beta(alpha);
    ASSERT_NE(nullptr, beta.p);
    EXPECT_EQ(3, object->m_dwRef);
    // The two interface pointers differ in address, so the comparison goes through IUnknown.
    EXPECT_TRUE(beta.IsEqualObject(alpha));
    LONG value = 0;
    EXPECT_EQ(S_OK, beta->Beta(&value));
    EXPECT_EQ(2, value);

    // The map has no IDispatch, so the query fails and no reference is taken.
    CComQIPtr<IDispatch> dispatch(alpha);
    EXPECT_EQ(nullptr, dispatch.p);
    EXPECT_EQ(3, object->m_dwRef);

    // Detach gives up the pointer without releasing it and Attach takes it back without AddRef, so
    // the count stays at 3 until Release drops it to 2.
    ITestAlpha* detached = copy.Detach();
    EXPECT_EQ(3, object->m_dwRef);
    copy.Attach(detached);
    copy.Release();
    EXPECT_EQ(2, object->m_dwRef);
    EXPECT_EQ("construct ", life_.events);
  }
  // Leaving the scope released beta, then alpha, taking the count from 2 to 0; copy was already
  // empty.
  EXPECT_EQ("construct release destroy ", life_.events);
}

}  // namespace
