// utf8name: which file names go to Windows' wide API (strictly valid UTF-8
// beyond plain ASCII) and which stay in the ANSI code page.
#include <gtest/gtest.h>

#include "plat.h"

namespace {

TEST(Utf8, StrictUtf8BeyondAsciiOnly) {
  const struct { const char* name; bool wide; } rows[] = {
      // plain ASCII, and nothing: the ANSI API opens them as ever
      {"", false},
      {"C:\\My Models\\cube.obj", false},
      // the scripter's names, and each sequence length at its ends
      {"C:\\My Models\\Mod\xc3\xa8le 3D\\w\xc3\xbcrfel.ply", true},
      {"\xd0\xba\xd1\x83\xd0\xb1.ply", true},              // куб
      {"\xe7\xab\x8b\xe6\x96\xb9\xe4\xbd\x93.ply", true},  // 立方体
      {"\xc2\x80", true},                                  // U+0080
      {"\xdf\xbf", true},                                  // U+07FF
      {"\xe0\xa0\x80", true},                              // U+0800
      {"\xed\x9f\xbf", true},                              // U+D7FF, below the surrogates
      {"\xee\x80\x80", true},                              // U+E000, above them
      {"\xef\xbf\xbf", true},                              // U+FFFF
      {"\xf0\x90\x80\x80", true},                          // U+10000
      {"\xf0\x9f\x98\x80.obj", true},                      // U+1F600
      {"\xf4\x8f\xbf\xbf", true},                          // U+10FFFF, the last
      // a code page's bytes: é in Windows-1252 is 0xE9 alone
      {"caf\xe9.obj", false},
      {"\xe9t\xe9.obj", false},
      // overlong forms
      {"\xc0\xaf", false},
      {"\xc1\xbf", false},
      {"\xe0\x80\xaf", false},
      {"\xe0\x9f\xbf", false},
      {"\xf0\x80\x80\xaf", false},
      {"\xf0\x8f\xbf\xbf", false},
      // surrogates, halves and pairs alike
      {"\xed\xa0\x80", false},
      {"\xed\xbf\xbf", false},
      {"\xed\xa0\xbd\xed\xb8\x80", false},
      // above U+10FFFF, and bytes that begin nothing
      {"\xf4\x90\x80\x80", false},
      {"\xf5\x80\x80\x80", false},
      {"\xf8\x88\x80\x80\x80", false},
      {"\xff", false},
      // stray and missing continuation bytes, a sequence cut by the end
      {"\x80.obj", false},
      {"a\xbf", false},
      {"\xc3", false},
      {"\xe2\x82", false},
      {"\xe2\x82" "A", false},
      {"\xf0\x9f\x98", false},
      {"\xc3\xa9\xc3", false},
      // one bad sequence among good ones
      {"\xc3\xbc\xe9\xc3\xbc", false},
  };
  for (const auto& r : rows) EXPECT_EQ(utf8name(r.name), r.wide) << r.name;
}

}  // namespace
