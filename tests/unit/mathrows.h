// Rows of {procedure, argument text, expected reply} for the math tests,
// run in order (some rows rely on the token the row before left behind).
#pragma once

#include <string>

#include "support.h"
#include "harness.h"

struct mathrow {
  procfn fn;
  const char* name;
  std::string arg;
  std::string want;
};

#define MROW(proc, arg, want) {v_##proc, #proc, arg, want}

inline void runrows(const mathrow* rows, int n) {
  tokreset();
  for (int i = 0; i < n; i++) {
    const mathrow& r = rows[i];
    callres got = callproc(r.fn, r.arg);
    EXPECT_EQ(got.code, RTEXT) << r.name << " '" << r.arg << "'";
    EXPECT_EQ(got.data, r.want) << r.name << " '" << r.arg << "'";
  }
}

// Exact digits of the largest double, as "%.0f" writes them.
constexpr const char* MAXDIGITS =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863276687"
    "81715404589535143824642343213268894641827684675467035375169860499105765512820762454900903893289440"
    "75868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404"
    "026184124858368";
// "%.0f" of 1e300.
constexpr const char* E300DIGITS =
    "10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750804478"
    "64043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059"
    "36895323497079994508111903896764088007465274278014249457925878882005684283811566947219638686545940"
    "0540160";
