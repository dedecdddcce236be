// The command writer's number appender: " %i" for each number, from the
// four-digit table or to_chars, bounded like every other writer.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "numtext.h"

namespace {

std::string spint(long long v) { return " " + std::to_string(v); }

TEST(NumTextSpint, EqualsPrintfOnEdgesAndRandomValues) {
  std::vector<long long> vals = {0, 1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 10001, 65793, 99999999,
                                 100000000, 2147483647, -1, -9999, -10000, -2147483648LL, LLONG_MIN, LLONG_MAX,
                                 11645618, 20000, 100010001};
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; i++) {
    long long v = (long long)rng();
    vals.push_back(v >> (rng() % 64));  // all magnitudes, both signs
  }
  for (long long v : vals) {
    char b[64];
    txt t = txtopen(b, sizeof b);
    txtput(t, "x");
    txtspints(t, &v, 1);
    EXPECT_EQ(std::string(b), "x" + spint(v)) << v;
    EXPECT_EQ(t.n, (int)strlen(b));
    EXPECT_TRUE(txtok(t));
  }
}

TEST(NumTextSpint, SeveralNumbersAndTheCapacity) {
  const long long v[] = {160, 110, 11645618, -2147483648LL, 0, 1234567890123LL};
  std::string want;
  for (long long x : v) want += spint(x);
  // Every capacity: the text is the wanted one cut to cap - 1, nothing is
  // written past cap, and a cut shows.
  for (int cap = 1; cap <= (int)want.size() + 30; cap++) {
    char b[128];
    memset(b, 'Q', sizeof b);
    txt t = txtopen(b, cap);
    txtspints(t, v, 6);
    std::string got = b;
    EXPECT_EQ(got, want.substr(0, cap - 1)) << cap;
    EXPECT_EQ(txtok(t), cap > (int)want.size()) << cap;
    for (int i = cap; i < (int)sizeof b; i++) ASSERT_EQ(b[i], 'Q') << "byte " << i << " cap " << cap;
  }
}

TEST(NumTextSpint, CutBackToAHead) {
  char b[32];
  txt t = txtopen(b, sizeof b);
  txtput(t, "/drawdot -nr @w");
  int head = t.n;
  const long long twelve = 12, three = 3;
  txtspints(t, &twelve, 1);
  txtcut(t, head);
  txtspints(t, &three, 1);
  EXPECT_STREQ(b, "/drawdot -nr @w 3");
  txtcut(t, 99);  // beyond the text: nothing happens
  EXPECT_STREQ(b, "/drawdot -nr @w 3");
  txtput(t, "0123456789abcdef");  // over capacity, then cut back: whole again
  EXPECT_FALSE(txtok(t));
  txtcut(t, head);
  EXPECT_TRUE(txtok(t));
  EXPECT_STREQ(b, "/drawdot -nr @w");
}

}  // namespace
