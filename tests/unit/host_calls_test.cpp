// One call at a time: two threads calling procedures at once. Every call is
// either served whole or refused (ERR busy, or its usual code with data as
// it was); a refused call leaves no trace in what the served ones answer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "harness.h"

namespace {

struct row {
  procfn fn;
  const char* arg;
  int code;
  const char* want;  // the served reply (a refused one is ERR busy, or arg)
};

// Each thread calls its procedure again and again and checks every reply.
// A refused call does not wait, so one thread may meet a busy library for a
// long stretch: it goes on past n calls until it has been served once
// (within a bound), so that every served reply gets checked.
void hammer(const row& r, int n, int& calls, int& served, int& refused, std::string& bad) {
  char data[DATAMAX];
  for (calls = 0; calls < n || (served == 0 && calls < 50 * n); calls++) {
    snprintf(data, sizeof data, "%s", r.arg);
    int code = r.fn(nullptr, nullptr, data, nullptr, 1, 0);
    bool busy = r.code == RTEXT && strcmp(data, "ERR busy") == 0;
    if (code == r.code && strcmp(data, r.want) == 0 && !busy) served++;
    else if (code == r.code && (busy || (r.code != RTEXT && strcmp(data, r.arg) == 0))) refused++;
    else if (bad.empty()) bad = std::to_string(code) + " " + data;
  }
}

TEST(Calls, TwoThreadsAtOnceAreServedOrRefusedWhole) {
  // lgettokk leaves its token in the shared result area; dadd reads two
  // tokens there; setrndlst and rlstacc share the render list.
  const row rows[] = {
      {v_lgettokk, "a.b..c 3 46", RTEXT, "c"},
      {v_dadd, "1.5 2", RTEXT, "3.5"},
      {v_setrndlst, "7 1 2 3 4 5", RCONT, "7 1 2 3 4 5"},
      {v_rlstacc, "7", RTEXT, "1 2 3 4 5.000000"},
  };
  char data[DATAMAX] = "7 1 2 3 4 5";
  v_setrndlst(nullptr, nullptr, data, nullptr, 1, 0);
  constexpr int N = 20000;
  int calls[4] = {}, served[4] = {}, refused[4] = {};
  std::string bad[4];
  std::thread t[4];
  for (int k = 0; k < 4; k++)
    t[k] = std::thread(hammer, std::cref(rows[k]), N, std::ref(calls[k]), std::ref(served[k]), std::ref(refused[k]),
                       std::ref(bad[k]));
  for (auto& th : t) th.join();
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(bad[k], "") << rows[k].arg;
    EXPECT_GT(served[k], 0) << rows[k].arg;
  }
}

// A refused call answers with the procedure's own return code: the same
// code a served call of it gives, for every export (the pin aside: load and
// unload would take and give back references; their refusals are below).
TEST(Calls, RefusalKeepsEveryProceduresReturnCode) {
  struct exp {
    const char* name;
    procfn fn;
  };
  static const exp all[] = {
#define X(ord, name) {#name, v_##name},
#include "exports.inc"
#undef X
  };
  for (const exp& e : all) {
    if (!strcmp(e.name, "load") || !strcmp(e.name, "unload")) continue;
    char data[DATAMAX] = "";
    int served = e.fn(nullptr, nullptr, data, nullptr, 1, 0);
    char refused[DATAMAX] = "";
    EXPECT_EQ(busy(e.name, refused), served) << e.name;
  }
  // Without a buffer (the math procedures take none), as they answer then.
  for (const char* name : {"dsin", "dpow", "bitshiftl", "bitshiftr"}) {
    procfn fn = nullptr;
    for (const exp& e : all)
      if (!strcmp(e.name, name)) fn = e.fn;
    ASSERT_NE(fn, nullptr) << name;
    EXPECT_EQ(busy(name, nullptr), fn(nullptr, nullptr, nullptr, nullptr, 1, 0)) << name;
  }
  char data[DATAMAX] = "x";
  EXPECT_EQ(busy("load", data), RCMD);
  EXPECT_STREQ(data, "echo -s Load Failed");
  EXPECT_EQ(busy("unload", data), RCMD);
  EXPECT_STREQ(data, "echo -s unLoad Failed 0");
}

}  // namespace
