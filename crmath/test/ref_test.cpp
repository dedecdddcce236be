// The reference itself: a few values whose correctly rounded result is known.
#include <gtest/gtest.h>

#include "consts.h"
#include "ref.h"

TEST(MathRef, KnownValues) {
  EXPECT_EQ(refsin(0.0), 0.0);
  EXPECT_EQ(refcos(0.0), 1.0);
  EXPECT_EQ(reflog(1.0), 0.0);
  EXPECT_EQ(refpow(2.0, 10.0), 1024.0);
  EXPECT_EQ(refatan2(0.0, -1.0), pi1.hi);  // the library's pi (consts.h), from another computation
  EXPECT_EQ(refpow(2.0, -1074.0), 4.9406564584124654e-324);  // the least subnormal
  EXPECT_EQ(refpow(2.0, -1075.0), 0.0);                      // a tie, to even
}
