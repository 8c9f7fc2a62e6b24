/*
 * Throws class library exceptions through frames of the extension DLL and checks how they are
 * caught, turned into status codes and freed. A caught exception is a heap object owned by whoever
 * ends its journey: a plain catch block has to call Delete, while the CATCH macros do so unless
 * the exception is thrown on. CCountedException makes this measurable by counting destructor runs
 * in an int that the test keeps and that outlives the object.
 */
#include <gtest/gtest.h>

#include <string>

#include "afxwin.h"
#include "testext/TestExt.h"

namespace {
class CCountedException : public CException {
 public:
  explicit CCountedException(int* pDeleted) : pDeleted_(pDeleted) {}
  ~CCountedException() override { ++*pDeleted_; }

 private:
  int* pDeleted_;
};

void ThrowFromTheClassLibrary() { AfxThrowOleException(E_ACCESSDENIED); }
void ThrowDispatchFromTheClassLibrary() { AfxThrowOleDispatchException(3, "described", 9); }
}  // namespace

TEST(ExceptionTest, ClassLibraryExceptionCrossesAnotherDllAndIsCaughtHere) {
  int unwound = 0;
  SCODE caught = S_OK;
  try {
    TestExtCallThrough(&ThrowFromTheClassLibrary, &unwound);
    ADD_FAILURE() << "no exception";
  } catch (CException* e) {
    // The caught type is only the base, so the class is checked before the static_cast below
    // relies on it.
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(COleException)));
    caught = static_cast<COleException*>(e)->m_sc;
    e->Delete();
  }
  EXPECT_EQ(E_ACCESSDENIED, caught);
  EXPECT_EQ(1, unwound);  // the extension DLL's frame was unwound
}

TEST(ExceptionTest, CaughtByItsOwnTypeAndByBase) {
  try {
    TestExtThrowOle(E_INVALIDARG);
  } catch (COleException* e) {
    EXPECT_EQ(E_INVALIDARG, e->m_sc);
    EXPECT_EQ(E_INVALIDARG, COleException::Process(e));
    e->Delete();
  }
  int unwound = 0;
  try {
    TestExtCallThrough(&ThrowDispatchFromTheClassLibrary, &unwound);
  } catch (CException* e) {
    // The downcast gives null for a different class, so this checks the type and gives access to
    // the dispatch fields in one step.
    auto* dispatch = DYNAMIC_DOWNCAST(COleDispatchException, e);
    ASSERT_NE(nullptr, dispatch);
    EXPECT_EQ(3, dispatch->m_wCode);
    EXPECT_EQ(CString("described"), dispatch->m_strDescription);
    char text[64];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_STREQ("described", text);
    e->Delete();
  }
}

TEST(ExceptionTest, ProcessGivesTheStatusOfAnyException) {
  COleException ole;
  // Objects on the stack must not be freed by Delete, so auto-deletion is switched off.
  ole.m_bAutoDelete = FALSE;
  ole.m_sc = E_POINTER;
  COleDispatchException dispatch("d", 0, 0);
  dispatch.m_bAutoDelete = FALSE;
  CMemoryException memory;
  CUserException user;
  struct Case {
    const char* name;
    CException* exception;
    SCODE expected;
  };
  const Case cases[] = {
      {"OLE", &ole, E_POINTER},
      {"dispatch without code", &dispatch, E_UNEXPECTED},
      {"memory", &memory, E_OUTOFMEMORY},
      {"other", &user, E_UNEXPECTED},
      {"none", nullptr, E_UNEXPECTED},
  };
  // The dispatch exception carries code 0 and therefore maps to E_UNEXPECTED, as do the user
  // exception and a null pointer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, COleException::Process(c.exception));
  }
}

TEST(ExceptionTest, CatchMacrosDeleteUnlessThrownOn) {
  int deleted = 0;
  TRY {
    throw new CCountedException(&deleted);
  }
  CATCH(CCountedException, e) {
    EXPECT_NE(nullptr, e);
    // The object must still be alive inside the block; the macros delete it on leaving, which
    // takes the count to 1.
    EXPECT_EQ(0, deleted);
  }
  END_CATCH
  EXPECT_EQ(1, deleted);

  deleted = 0;
  CException* rethrown = nullptr;
  try {
    TRY {
      throw new CCountedException(&deleted);
    }
    CATCH_ALL(e) {
      // Throwing on hands the same object outwards undeleted, so the count stays 0 until the outer
      // code calls Delete.
      THROW_LAST();
    }
    END_CATCH_ALL
  } catch (CException* e) {
    rethrown = e;
  }
  EXPECT_EQ(0, deleted);
  ASSERT_NE(nullptr, rethrown);
  rethrown->Delete();
  EXPECT_EQ(1, deleted);
}

TEST(ExceptionTest, StackExceptionIsNotDeleted) {
  int deleted = 0;
  {
    CCountedException onStack(&deleted);
    onStack.m_bAutoDelete = FALSE;
    // Delete does nothing to this object; the destructor at the end of the scope runs once and
    // gives the count of 1.
    onStack.Delete();
    EXPECT_EQ(0, deleted);
  }
  EXPECT_EQ(1, deleted);
}
