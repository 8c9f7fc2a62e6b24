// What a class made through its runtime class must show: its own name, the
// schema 0xFFFF, an object of its own class that is a `base`.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>

inline std::unique_ptr<CObject> CreateThroughRuntimeClass(CRuntimeClass* runtime,
                                                          const char* name,
                                                          CRuntimeClass* base) {
  EXPECT_NE(nullptr, runtime);
  if (runtime == nullptr) return nullptr;
  EXPECT_STREQ(name, runtime->m_lpszClassName);
  EXPECT_EQ(0xFFFFu, runtime->m_wSchema);
  std::unique_ptr<CObject> object(runtime->CreateObject());
  EXPECT_NE(nullptr, object);
  if (object == nullptr) return nullptr;
  EXPECT_EQ(runtime, object->GetRuntimeClass());
  EXPECT_TRUE(object->IsKindOf(base));
  return object;
}
