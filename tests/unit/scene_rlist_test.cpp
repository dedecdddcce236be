// The render list: setrndlst, rlstacc, sortrlist.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support.h"
#include "harness.h"
#include "scene.h"

namespace {

struct Rlist : ::testing::Test {
  void SetUp() override {
    rlreset();
    tokreset();
  }
};

void set(const std::string& arg) {
  callres r = callproc(v_setrndlst, arg);
  EXPECT_EQ(r.code, RCONT) << arg;
  EXPECT_EQ(r.data, arg) << "setrndlst leaves data as it was";
}

std::string get(const std::string& arg) {
  callres r = callproc(v_rlstacc, arg);
  EXPECT_EQ(r.code, RTEXT) << arg;
  return r.data;
}

void sort(const std::string& arg = "anything") {
  callres r = callproc(v_sortrlist, arg);
  EXPECT_EQ(r.code, RCONT);
  EXPECT_EQ(r.data, arg) << "sortrlist leaves data as it was";
}

// The selection sort that scripts were written against, kept as the
// reference: each pass takes the first live entry with the largest key above
// 0.0, appends it to the output and closes the gap. Defined for keys above 0.
void selsort(rlentry* e, int n) {
  if (n == 0) return;
  rlentry live[RLISTCAP], out[RLISTCAP];
  memcpy(live, e, sizeof(rlentry) * (n + 1));
  int m = n;
  for (int r = 0; r <= n; r++) {
    double best = 0.0;
    int c = 0;
    for (int i = 0; i <= m; i++)
      if (live[i].key > best) {
        best = live[i].key;
        c = i;
      }
    out[r] = live[c];
    for (int i = c; i < m; i++) live[i] = live[i + 1];
    m--;
  }
  memcpy(e, out, sizeof(rlentry) * (n + 1));
}

TEST_F(Rlist, Example) {
  set("0 1 0 0 0 2.5");
  set("1 2 0 0 0 7");
  set("2 3 0 0 0 4");
  sort();
  const struct { const char* arg, *want; } rows[] = {
      {"0", "2 0 0 0 7.000000"}, {"1", "3 0 0 0 4.000000"}, {"2", "1 0 0 0 2.500000"},
      {"3", "0 0 0 0 0.000000"},  // never set
  };
  for (auto& r : rows) EXPECT_EQ(get(r.arg), r.want) << r.arg;
}

TEST_F(Rlist, SetAndRead) {
  // Rows run in order: a missing word repeats the last token found.
  const struct { const char* set, *entry, *want; int nrlist; } rows[] = {
      {"4 9 8", "4", "9 8 8 8 8.000000", 4},
      {"7 -1 -2 -3 -4 -0.5", "7", "-1 -2 -3 -4 -0.500000", 7},
      {"2 1 1 1 1 1e300", "2", "1 1 1 1 1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160.000000", 2},
      {"3 1 1 1 1 1e999", "3", "1 1 1 1 inf", 3},
      {"5 1 1 1 1 nan", "5", "1 1 1 1 0.000000", 5},
      {"x 5 5 5 5 5", "0", "5 5 5 5 5.000000", 0},
      {"159 99999999999 0 0 0 1", " 159", "2147483647 0 0 0 1.000000", 159},
      {"1 6", "1", "6 6 6 6 6.000000", 1},
  };
  for (auto& r : rows) {
    set(r.set);
    EXPECT_EQ(get(r.entry), r.want) << r.set;
    EXPECT_EQ(nrlist, r.nrlist) << r.set;
  }
}

TEST_F(Rlist, EntriesOutsideTheList) {
  set("3 1 2 3 4 5");
  static rlentry before[RLISTCAP];
  memcpy(before, rlist, sizeof rlist);
  const char* sets[] = {"-1 1 1 1 1 1", "160 1 1 1 1 1", "2147483647 1", "-2147483648 1 1 1 1 1"};
  for (const char* s : sets) {
    tokget("keep", 1, ' ');
    set(s);
    EXPECT_EQ(nrlist, 3) << s;
    EXPECT_EQ(memcmp(before, rlist, sizeof rlist), 0) << s;
    EXPECT_STREQ(tokget("", 1, ' '), "keep") << s;
  }
  set("1 " + std::string(1100, '7'));  // too long: refused silently
  EXPECT_EQ(memcmp(before, rlist, sizeof rlist), 0);
  const struct { const char* arg, *want; } rows[] = {
      {"-1", "ERR no entry -1"}, {"160", "ERR no entry 160"}, {"99999999999", "ERR no entry 2147483647"},
  };
  for (auto& r : rows) EXPECT_EQ(get(r.arg), r.want) << r.arg;
}

// Sorts entries 0..n whose keys are given, ival1 numbering them from 1, and
// returns the ival1 values in their new order.
std::string order(const std::vector<double>& keys, int n) {
  rlreset();
  for (size_t i = 0; i < keys.size(); i++) {
    rlist[i].ival1 = (int)i + 1;
    rlist[i].key = keys[i];
  }
  nrlist = n;
  sort();
  std::string s;
  for (size_t i = 0; i < keys.size(); i++) s += std::to_string(rlist[i].ival1) + " ";
  return s;
}

TEST_F(Rlist, SortOrders) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct { std::vector<double> keys; int n; const char* want; } rows[] = {
      {{3, 5, 3, 5}, 3, "2 4 1 3 "},               // equal keys keep their order
      {{1, 9}, 0, "1 2 "},                         // nrlist 0: nothing to sort
      {{1, 9, 5}, -4, "1 2 3 "},
      {{1, 2, 3, 9, 8}, 2, "3 2 1 4 5 "},          // entries past nrlist stay
      {{2, -1, nan, -5, 0, -3, nan, 4, -0.0}, 8, "8 1 5 9 2 6 4 3 7 "},
      {{nan, nan, 1}, 2, "3 1 2 "},
      {{-inf, inf, 1e-300, 1e300}, 3, "2 4 3 1 "},
  };
  for (auto& r : rows) EXPECT_EQ(order(r.keys, r.n), r.want) << r.want;
}

TEST_F(Rlist, SortKeepsToTheList) {
  // nrlist can only be set past 159 from outside; the sort still stops at 159.
  std::vector<double> keys(RLISTCAP);
  for (int i = 0; i < RLISTCAP; i++) keys[i] = i;
  std::string want;
  for (int i = RLISTCAP; i >= 1; i--) want += std::to_string(i) + " ";
  EXPECT_EQ(order(keys, 1000), want);
  EXPECT_EQ(order(keys, 2147483647), want);
}

TEST_F(Rlist, SortEqualsTheSelectionSort) {
  // Random lists of positive keys, drawn from a few values so that ties are
  // common, through sortrlist and through the reference.
  std::mt19937 rng(4);
  const double pool[] = {0.5, 1, 2.5, 7, 1e-300, 1e300, 3, 3.0000000000000004};
  for (int t = 0; t < 2000; t++) {
    int n = (int)(rng() % RLISTCAP);
    int spread = 1 + (int)(rng() % 8);
    rlreset();
    for (int i = 0; i < RLISTCAP; i++) {
      rlentry& e = rlist[i];
      e.ival1 = i;
      e.ival2 = (int)rng();
      e.ival3 = t;
      e.ival4 = -i;
      e.key = t % 2 ? pool[rng() % spread] : 1 + (double)(rng() % 1000) / 7;
    }
    static rlentry want[RLISTCAP];
    memcpy(want, rlist, sizeof rlist);
    selsort(want, n);
    nrlist = n;
    sort();
    ASSERT_EQ(memcmp(want, rlist, sizeof rlist), 0) << "list " << t << " of " << n + 1;
  }
}

}  // namespace
