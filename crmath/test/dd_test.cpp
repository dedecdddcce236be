// The helpers of dd.h whose forms differ between the builds: pow2's two
// ways (the 32-bit build's tables, the other's bits) over the whole normal
// range, and the 32-bit build's withsign against copysign.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dd.h"

TEST(DD, Pow2TablesMatchBits) {
  for (int n = -1022; n <= 1023; n++) {
    ASSERT_EQ(dbits(pow2tab(n)), dbits(pow2bits(n))) << n;
    ASSERT_EQ(pow2bits(n), std::ldexp(1.0, n)) << n;
  }
}

TEST(DD, WithSignIsCopysignForClearSignBits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double vs[] = {0.0, 0x1p-1074, 1.0, 3.141592653589793, 0x1.fffffffffffffp1023, inf};
  const double ss[] = {0.0, -0.0, 1.0, -1.0, 0x1p-1074, -0x1p-1074, inf, -inf, -2.5};
  for (double v : vs)
    for (double s : ss) EXPECT_EQ(dbits(withsigntab(v, s)), dbits(std::copysign(v, s))) << v << " " << s;
}
