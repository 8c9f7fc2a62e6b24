// Linked into test executables whose pages host settings controls: the
// process does what a host does once (OLE, the stand-in controls registered,
// the class library's control container), and the controls' logs and rules
// are cleared around every test.
#include <gtest/gtest.h>
#include <ole2.h>

#include <afxwin.h>

#include "sim_controls.h"

namespace {

class ControlHostEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    ASSERT_EQ(S_OK, OleInitialize(nullptr));
    ASSERT_EQ(1, SimControls_RegisterAll());
    AfxEnableControlContainer();
  }
  void TearDown() override {
    SimControls_RevokeAll();
    OleUninitialize();
  }
};

class ResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { SimControls_Reset(); }
  void OnTestEnd(const ::testing::TestInfo&) override { SimControls_Reset(); }
};

struct Registrar {
  Registrar() {
    ::testing::AddGlobalTestEnvironment(new ControlHostEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
  }
} registrar;

}  // namespace
