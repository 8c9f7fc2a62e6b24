// The driver's last error through the module's binder: each output is taken
// as 32 bits, so a driver that writes 32 bits into each id touches nothing
// beside it.
#include <gtest/gtest.h>

#include "BriscaDriver.h"
#include "sim_driver.h"

TEST(LastError, EachOutputHoldsWhatADriverWritesIntoIt) {
  constexpr unsigned long kGuard = 0xC0DEC0DE;
  for (int wide : {0, 1}) {
    SCOPED_TRACE(wide ? "32-bit ids" : "16-bit ids");
    ASSERT_TRUE(SimDriver_SetLastError(1, 7, 2, -70123));
    ASSERT_TRUE(SimDriver_SetLastErrorWide(1, wide));
    struct {
      unsigned long before;
      unsigned long commandId;
      unsigned long between;
      unsigned long resourceId;
      unsigned long after;
      long code;
      unsigned long last;
    } out = {kGuard, 0, kGuard, 0, kGuard, 0, kGuard};
    EXPECT_EQ(0, brisca_get_last_error(1, &out.commandId, &out.resourceId, &out.code));
    EXPECT_EQ(kGuard, out.before);
    EXPECT_EQ(kGuard, out.between);
    EXPECT_EQ(kGuard, out.after);
    EXPECT_EQ(kGuard, out.last);
    EXPECT_EQ(wide ? 0x5A5A0007UL : 7UL, out.commandId);
    EXPECT_EQ(wide ? 0x5A5A0002UL : 2UL, out.resourceId);
    EXPECT_EQ(-70123, out.code);
  }
}
