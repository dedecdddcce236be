// Tokenizers and lgettokk.
#include <gtest/gtest.h>

#include <string>

#include "support.h"
#include "harness.h"

namespace {

struct Tok {
  const char* text;
  int n, sep;
  const char* want;
};

TEST(Tokens, TokgetFindsTokensAndKeepsThePreviousResult) {
  tokreset();
  // Rows run in order: a missing token yields the last token found.
  const Tok rows[] = {
      {"5 6", 2, ' ', "6"},       {"5 6", 3, ' ', "6"},     {"5 6", 0, ' ', "6"},
      {"   ", 1, ' ', "6"},       {"1::2", 2, ':', "2"},    {"::a::b::", 1, ':', "a"},
      {"a::b", 2, ':', "b"},      {"x", -1, ' ', "b"},      {"abc", 1, 0, "abc"},
      {"a\xe9" "b", 2, 0xe9, "b"}, {"a\xe9" "b", 2, 0xe9 - 256, "b"},
  };
  for (const Tok& r : rows) EXPECT_STREQ(tokget(r.text, r.n, r.sep), r.want) << r.text << " n=" << r.n;
}

TEST(Tokens, TokgetOfItsOwnResult) {
  char* t = tokget("one two:three four", 2, ' ');
  EXPECT_STREQ(t, "two:three");
  EXPECT_STREQ(tokget(t, 2, ':'), "three");
}

TEST(Tokens, Counts) {
  const struct { const char* text; int sep, tok, run; } rows[] = {
      {"", ' ', 0, 0},          {"    ", ' ', 0, 0},         {"a  b", ' ', 2, 2},
      {" a b ", ' ', 2, 2},     {"1::2", ':', 2, 2},         {"a.b..c", '.', 3, 3},
      // codes 128-255: strtok compares bytes and finds them; the run helpers
      // compare signed characters and never do.
      {"a\xb7" "b", 0xb7, 2, 1}, {"a\xb7" "b", 0xb7 - 256, 2, 2},
  };
  for (auto& r : rows) {
    EXPECT_EQ(tokcount(r.text, r.sep), r.tok) << r.text;
    EXPECT_EQ(runcount(r.text, r.sep), r.run) << r.text;
  }
}

TEST(Tokens, Runpick) {
  const struct { const char* text; int n, sep; const char* want; } rows[] = {
      {"a  b", 0, ' ', "2"}, {"a  b", 2, ' ', "b"}, {"a  b", 3, ' ', ""},  {"a  b", 1, ' ', "a"},
      {"  a b", 1, ' ', "a"}, {"", 0, ' ', "0"},     {"", 1, ' ', ""},      {"x\xc8y", 2, -56, "y"},
      {"x\xc8y", 1, 200, "x\xc8y"},
  };
  for (auto& r : rows) {
    char buf[TEXTCAP];
    strcpy(buf, r.text);
    runpick(buf, r.n, r.sep);
    EXPECT_STREQ(buf, r.want) << r.text << " n=" << r.n;
  }
}

TEST(Tokens, LongTextsAreCutTo1023) {
  std::string t(1100, 'a');
  t[1022] = ' ';
  t[1023] = 'b';  // beyond the working copy
  EXPECT_EQ(tokcount(t.c_str(), ' '), 1);
  EXPECT_EQ(tokget(t.c_str(), 1, ' '), std::string(1022, 'a'));
}

std::string lget(const std::string& arg, int* code = nullptr) {
  callres r = callproc(v_lgettokk, arg);
  if (code) *code = r.code;
  return r.data;
}

TEST(Lgettokk, Examples) {
  tokreset();
  const struct { const char* arg; const char* want; } rows[] = {
      {"a.b..c 3 46", "c"},       {"a.b..c 0 46", "3"},     {"a.b..c 5 46", ""},
      {"one two three 2 32", "two"}, {"a  b 2 32", "b"},    {"x 32", "0"},
      {"a\xb7" "b 0 183", "1"},   {"a\xb7" "b 1 183", "a\xb7" "b"}, {"  a b 1 32", "a"},
      {"a,b,c 2 44", "b"},        {"a,b,c 2", "0"},
  };
  for (auto& r : rows) {
    int rc;
    EXPECT_EQ(lget(r.arg, &rc), r.want) << r.arg;
    EXPECT_EQ(rc, RTEXT);
  }
}

TEST(Lgettokk, FewerThanTwoWordsUseThePreviousResult) {
  tokreset();
  EXPECT_EQ(lget("7"), "0");   // text part empty, N from an empty area: 0
  tokget("3", 1, ' ');
  EXPECT_EQ(lget("7"), "");    // N is 3: run 3 of an empty text
}

TEST(Lgettokk, LongArguments) {
  std::string t(1023, 'x');
  t.replace(1017, 6, " 1 120");  // 1017 x's as the text, split on 'x': no runs
  EXPECT_EQ(lget(t), "");
  t.replace(1017, 6, " 1 121");  // the whole text is run 1: too long for data
  tokget("keep", 1, ' ');
  EXPECT_EQ(lget(t), "ERR reply too long");
  EXPECT_STREQ(tokget("", 1, ' '), "keep") << "a refused call leaves the result area";
  EXPECT_EQ(lget(std::string(1100, 'y')), "ERR argument too long");
}

}  // namespace
