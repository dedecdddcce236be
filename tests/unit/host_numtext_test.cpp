// Number text: reading as atoi/atof, printing with exact digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "numtext.h"

namespace {

TEST(NumText, ReadInt) {
  const struct { const char* s; int want; } rows[] = {
      {"42", 42},         {"  -17x", -17},  {" +5", 5},          {"1e3", 1},
      {"3.9", 3},         {"abc", 0},       {"", 0},             {"-", 0},
      {"2147483647", 2147483647},           {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},     {"-99999999999999999999", -2147483647 - 1},
      {"\t\n\v\f\r 8", 8}, {"0x10", 0},     {"- 5", 0},
      // About the bound, where the magnitude is held.
      {"214748364", 214748364},             {"2147483639", 2147483639},
      {"2147483649", 2147483647},           {"-2147483649", -2147483647 - 1},
      {"-2147483647", -2147483647},         {"21474836470", 2147483647},
      {"0000000000002147483647", 2147483647}, {"-000002147483648", -2147483647 - 1},
      {"2147483648000000000000000000000000001", 2147483647},
  };
  for (auto& r : rows) EXPECT_EQ(readint(r.s), r.want) << "'" << r.s << "'";
}

// Compares bit patterns, so that -0.0 differs from 0.0 and NaN equals NaN.
void samedouble(double got, double want, const char* s) {
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << s;
    return;
  }
  EXPECT_EQ(memcmp(&got, &want, sizeof got), 0) << "'" << s << "' read as " << got << ", want " << want;
}

TEST(NumText, ReadReal) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct { const char* s; double want; } rows[] = {
      {"123.45", 123.45},   {"  -2.5e3xyz", -2500.0},  {" +5", 5.0},        {".5", 0.5},
      {"5.", 5.0},          {"-0", -0.0},              {"-0.0e7", -0.0},    {"1e20", 1e20},
      {"1e300", 1e300},     {"-1.7976931348623157e308", -1.7976931348623157e308},
      {"1e400", inf},       {"-1e400", -inf},          {"1e-400", 0.0},     {"-1e-400", -0.0},
      {"4.9e-324", 4.9e-324}, {"1e-310", 1e-310},      {"0.000001e-318", 0.0},
      {"inf", 0.0},         {"-inf", 0.0},            {"nan", 0.0},        {"0x10", 0.0},
      {"1e", 1.0},          {"1e+", 1.0},              {"2e-x", 2.0},       {"abc", 0.0},
      {".", 0.0},           {"", 0.0},                 {"0.1", 0.1},        {"  \t7", 7.0},
      {"99999999999999999999999999999999e-10", 9999999999999999999999.0},
      {"1e99999999999999999999", inf}, {"0e99999999999999999999", 0.0},
  };
  for (auto& r : rows) samedouble(readreal(r.s), r.want, r.s);
}

std::string fix(double v, int prec) {
  char b[400];
  txt t = txtopen(b, sizeof b);
  txtfix(t, v, prec);
  return b;
}

std::string sci(double v) {
  char b[64];
  txt t = txtopen(b, sizeof b);
  txtexp(t, v, 15);
  return b;
}

TEST(NumText, PrintFixed) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct { double v; int prec; const char* want; } rows[] = {
      {123.45, 15, "123.450000000000003"}, {-0.0, 6, "-0.000000"},    {-1e-9, 6, "-0.000000"},
      {1e20, 1, "100000000000000000000.0"}, {0.5, 0, "0"},            {2.5, 0, "2"},
      {1.0 / 3, 15, "0.333333333333333"},  {inf, 6, "inf"},            {-inf, 15, "-inf"},
      {std::nan(""), 6, "nan"},            {-std::nan(""), 15, "nan"}, {0.1 + 0.2, 15, "0.300000000000000"},
  };
  for (auto& r : rows) EXPECT_EQ(fix(r.v, r.prec), r.want) << r.v;
  std::string most = fix(-1.7976931348623157e308, 15);
  EXPECT_EQ((int)most.size(), FIXMAX);
  EXPECT_EQ(most.substr(0, 12), "-17976931348");
  EXPECT_EQ(fix(1e300, 6).size(), 301u + 7u);
}

TEST(NumText, PrintExponent) {
  const struct { double v; const char* want; } rows[] = {
      {1500.0, "1.500000000000000e+003"},   {1.0 / 3, "3.333333333333333e-001"},
      {0.0, "0.000000000000000e+000"},      {-0.0, "-0.000000000000000e+000"},
      {1e300, "1.000000000000000e+300"},    {4.9e-324, "4.940656458412465e-324"},
      {-1.7976931348623157e308, "-1.797693134862316e+308"}, {std::nan(""), "nan"},
  };
  for (auto& r : rows) EXPECT_EQ(sci(r.v), r.want) << r.v;
}

TEST(NumText, WriterStopsAtCapacity) {
  char b[8];
  memset(b, 'Q', sizeof b);
  txt t = txtopen(b, 6);
  txtput(t, "abc");
  txtint(t, -12);
  EXPECT_FALSE(txtok(t));
  EXPECT_STREQ(b, "abc-1");
  EXPECT_EQ(b[6], 'Q');
  txt u = txtopen(b, 6);
  txtint(u, 12345);
  EXPECT_TRUE(txtok(u));
  EXPECT_STREQ(b, "12345");
}

}  // namespace
