// drnd: rounding half away from zero, the whole-number threshold, the
// no-rounding shortcut and the cut to one decimal more than the count.
#include <cmath>
#include <string>

#include "mathlib.h"
#include "mathrows.h"

namespace {

TEST(MathRound, Replies) {
  const std::string MAX = MAXDIGITS;
  const mathrow rows[] = {
      MROW(drnd, "3.14159 2", "3.14"),
      MROW(drnd, "-3.14159 3", "-3.142"),
      MROW(drnd, "3.14159 -2", "3.14"),  // a negative count acts as its magnitude
      MROW(drnd, "2.675 2", "2.68"),     // half a unit added before flooring
      MROW(drnd, "1.005 2", "1.0"),
      // whole numbers: threshold 0.4999999999, one decimal, no trim and no cut
      MROW(drnd, "2.5 0", "3.0"),
      MROW(drnd, "-2.5 0", "-3.0"),
      MROW(drnd, "7 0", "7.0"),
      MROW(drnd, "0.5 0", "1.0"),
      MROW(drnd, "2.4999999999 0", "2.0"),
      MROW(drnd, "2.49999999995 0", "3.0"),
      MROW(drnd, "0.4999999999 0", "0.0"),
      MROW(drnd, "-0.3 0", "-0.0"),
      MROW(drnd, "1e20 0", "100000000000000000000.0"),
      MROW(drnd, "-1.7976931348623157e308 0", "-" + MAX + ".0"),
      MROW(drnd, "-0.0004 3", "-0.0"),
      MROW(drnd, "1.7976931348623157e308 2", MAX + ".0"),  // the scaled value would overflow: x itself
      MROW(drnd, "-1.7976931348623157e308 9", "-" + MAX + ".0"),
      MROW(drnd, "99.999999 3", "100.0"),
      MROW(drnd, "0.123456789123 10", "0.123456789"),  // counts above 9 act as 9
      MROW(drnd, "1.23456789 7", "1.2345679"),
      MROW(drnd, "1.987654321 8", "1.98765432"),
      // no rounding when the argument has few enough decimals
      MROW(drnd, "3.14159 20", "3.14159"),
      MROW(drnd, "12 5", "12.0"),
      MROW(drnd, "12345 2", "12345.0"),  // a token without a point: D is its length
      MROW(drnd, ".5 1", "0.5"),         // D is 2: rounded
      MROW(drnd, "12.3 1", "12.30"),     // the cut keeps n + 1 decimals of "%.15f", truncating
      MROW(drnd, "123.1 1", "123.09"),
      MROW(drnd, "123.45 2", "123.450"),  // exact digits: 123.450000000000003
      MROW(drnd, "1e-9 4", "0.00000"),
      MROW(drnd, "1.5e-7 4", "0.00000"),  // D is 4: not rounded, 0.00000015 cut
      MROW(drnd, "98765.4321 9", "98765.4321000000"),
      MROW(drnd, "123456789012.345678 3", "123456789012.3459"),
      MROW(drnd, "1e20 3", "99999999999999983616.0"),  // 1e20 scaled by 1000 rounds down
      MROW(drnd, "3.14159 2147483647", "3.14159"),
      MROW(drnd, "3.14159 -2147483648", "3.14159"),
      MROW(drnd, "abc 2", "0.0"),  // no number: 0, D measured on "abc"
      // beyond the double range
      MROW(drnd, "1e400 2", "inf"),
      MROW(drnd, "-1e400 0", "-inf"),
      MROW(drnd, "-1.7976931348623157e308 2", "-" + MAX + ".0"),  // |x| scaled by 100 would overflow
  };
  runrows(rows, sizeof rows / sizeof rows[0]);
}

// A missing count repeats the last token found: 0 (the whole-number case)
// while nothing has been found since load.
TEST(MathRound, MissingCount) {
  const mathrow rows[] = {
      MROW(drnd, "2.5", "3.0"),
      MROW(drnd, "3.14159 2", "3.14"),
      MROW(dadd, "5", "19.0"),  // the cut's last token: the decimals "14"
      MROW(drnd, "2.71828", "2.71828"),
  };
  runrows(rows, sizeof rows / sizeof rows[0]);
}

TEST(MathRound, Rnddec) {
  const struct { double x; int k; double want; } rows[] = {
      {2.675, 2, 2.68}, {1.005, 2, 1.0}, {-0.0004, 3, -0.0}, {0.05, 1, 0.1}, {-1.25, 1, -1.3},
      {0.123456789123, 9, 0.123456789},
  };
  for (auto& r : rows) {
    double got = rnddec(r.x, r.k);
    EXPECT_EQ(got, r.want) << r.x << " " << r.k;
    EXPECT_EQ(std::signbit(got), std::signbit(r.want)) << r.x << " " << r.k;
  }
}

}  // namespace
