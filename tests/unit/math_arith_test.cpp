// The scalar procedures: arithmetic, trigonometry, exponent form, bit
// operations, and what every math procedure does without a buffer.
#include <string>

#include "support.h"
#include "mathrows.h"

namespace {

const std::string MAX = MAXDIGITS, E300 = E300DIGITS;

TEST(MathArith, Replies) {
  const mathrow rows[] = {
      MROW(dadd, "1 2", "3.0"),
      MROW(dsub, "5 7.25", "-2.25"),
      MROW(dpow, "2 10", "1024.0"),
      MROW(ddiv, "1 3", "0.333333333333333"),
      MROW(ddiv, "2 3", "0.666666666666667"),
      MROW(ddiv, "10 4", "2.5"),
      MROW(dadd, "0.1 0.2", "0.3"),
      MROW(dmod, "-7 3", "-1.0"),
      MROW(dmod, "7 -3", "1.0"),
      MROW(datan2, "1 0", "1.570796326794897"),
      MROW(datan2, "0 -1", "3.141592653589793"),
      MROW(dmult, "-1 0", "-0.0"),
      MROW(dadd, "-0 -0", "-0.0"),
      MROW(dsub, "0 0", "0.0"),
      MROW(dsin, "3.141592653589793", "0.0"),
      MROW(dcos, "0", "1.0"),
      MROW(dasin, "1", "1.570796326794897"),
      MROW(dacos, "-1", "3.141592653589793"),
      MROW(datan, "1", "0.785398163397448"),
      MROW(dlog, "1", "0.0"),
      MROW(dsqrt, "9 16", "3.0"),
      MROW(dsqrt, "2", "1.414213562373095"),
      MROW(dadd, "abc 2", "2.0"),
      MROW(dadd, "1 2 3", "3.0"),
      MROW(dadd, "  4.5   2", "6.5"),
      // trim: digits before the point are never touched
      MROW(dadd, "100 0", "100.0"),
      MROW(dadd, "1000.5 0", "1000.5"),
      MROW(dmult, "0.001 1", "0.001"),
      // a missing second operand repeats the last token found
      MROW(dadd, "1 2", "3.0"),
      MROW(dadd, "5", "7.0"),
      MROW(dmult, "", "0.0"),
      MROW(fmult, "1.5 1000", "1.500000000000000e+003"),
      MROW(fdiv, "1 3", "3.333333333333333e-001"),
      MROW(fmult, "-0.0 5", "-0.000000000000000e+000"),
      MROW(fdiv, "1 1e300", "1.000000000000000e-300"),
      MROW(fmult, "1e20 1e20", "1.000000000000000e+040"),
      MROW(fmult, "-1.7976931348623157e308 1", "-1.797693134862316e+308"),
      // magnitudes: exact digits
      MROW(dadd, "1e20 1e20", "200000000000000000000.0"),
      MROW(dsub, "1e20 1", "100000000000000000000.0"),
      MROW(ddiv, "1e20 3", "33333333333333331968.0"),
      MROW(dmult, "1e300 1", E300 + ".0"),
      MROW(dadd, "1e300 -1e300", "0.0"),
      MROW(dmult, "-1.7976931348623157e308 1", "-" + MAX + ".0"),
      MROW(dmod, "1e300 7", "1.0"),
      MROW(dmod, "-1.7976931348623157e308 3", "-2.0"),
      MROW(dsqrt, "1e300", "999999999999999980835596172437374590573120014030318793091164810154100112203678582976298268616221151962702060266176005440567032331208403948233373515776.0"),
      // outside a function's domain: the IEEE value, in the library's spelling
      MROW(dsqrt, "-1", "nan"),
      MROW(dlog, "0", "-inf"),
      MROW(dlog, "-1", "nan"),
      MROW(dasin, "2", "nan"),
      MROW(dacos, "-1.5", "nan"),
      MROW(ddiv, "1 0", "inf"),
      MROW(ddiv, "-1 0", "-inf"),
      MROW(ddiv, "0 0", "nan"),
      MROW(dmod, "5 0", "nan"),
      MROW(fdiv, "1 0", "inf"),
      MROW(fdiv, "0 0", "nan"),
      MROW(dadd, "1e308 1e308", "inf"),
      MROW(dsub, "-1.7976931348623157e308 1.7976931348623157e308", "-inf"),
      MROW(fmult, "-1.7976931348623157e308 2", "-inf"),
      MROW(dpow, "0 -1", "inf"),
      MROW(dadd, "1e400 0", "inf"),  // beyond the double range: an infinity
      MROW(dadd, "inf 1", "1.0"),    // not a spelling of a number
  };
  runrows(rows, sizeof rows / sizeof rows[0]);
}

TEST(MathArith, BitReplies) {
  const mathrow rows[] = {
      MROW(bitwise, "12 10", "14"),
      MROW(bitequals, "12 10", "14"),
      MROW(bitwise, "-2147483648 1", "-2147483647"),
      MROW(bitequals, "0 -1", "-1"),
      MROW(bitwise, "2147483648 0", "2147483647"),  // atoi saturates
      MROW(bitwise, "1e3 2.9", "3"),
      MROW(bitshiftl, "1 31", "-2147483648"),
      MROW(bitshiftl, "1 32", "1"),
      MROW(bitshiftl, "3 -1", "-2147483648"),
      MROW(bitshiftl, "5 -32", "5"),
      MROW(bitshiftl, "-1 31", "-2147483648"),
      MROW(bitshiftl, "1073741824 1", "-2147483648"),
      MROW(bitshiftr, "-8 1", "2147483644"),
      MROW(bitshiftr, "-1 28", "15"),
      MROW(bitshiftr, "-1 0", "-1"),
      MROW(bitshiftr, "-2147483648 31", "1"),
      MROW(bitshiftr, "256 33", "128"),
      MROW(bitshiftr, "1", "0"),  // the count repeats the last token: 33
  };
  runrows(rows, sizeof rows / sizeof rows[0]);
}

TEST(MathArith, ArgumentTooLong) {
  std::string spaced = "1" + std::string(1021, ' ') + "2";  // 1023 characters
  const mathrow rows[] = {
      MROW(dadd, spaced, "3.0"),
      MROW(dadd, spaced + " ", "ERR argument too long"),
      MROW(bitwise, spaced + "  ", "ERR argument too long"),
      MROW(dsqrt, "4" + std::string(2000, ' '), "2.0"),  // reads only its number
  };
  runrows(rows, sizeof rows / sizeof rows[0]);
}

// Without a buffer: nothing happens; 0, but 3 for the two shifts.
TEST(MathArith, NullData) {
  const struct { procfn fn; int code; } rows[] = {
      {v_dadd, RHALT},     {v_dsub, RHALT},      {v_dmult, RHALT},     {v_ddiv, RHALT},
      {v_dmod, RHALT},     {v_dpow, RHALT},      {v_datan2, RHALT},    {v_dsqrt, RHALT},
      {v_dlog, RHALT},     {v_dsin, RHALT},      {v_dcos, RHALT},      {v_dasin, RHALT},
      {v_dacos, RHALT},    {v_datan, RHALT},     {v_fmult, RHALT},     {v_fdiv, RHALT},
      {v_bitwise, RHALT},  {v_bitequals, RHALT}, {v_bitshiftl, RTEXT}, {v_bitshiftr, RTEXT},
      {v_drotation, RHALT}, {v_drotate, RHALT},  {v_invmatrix, RHALT}, {v_drnd, RHALT},
  };
  tokreset();
  tokget("kept", 1, ' ');
  for (auto& r : rows) {
    EXPECT_EQ(r.fn(nullptr, nullptr, nullptr, nullptr, 0, 0), r.code);
    EXPECT_STREQ(tokget("", 1, ' '), "kept");
  }
}

}  // namespace
