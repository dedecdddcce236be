// The host channel, native build: the cut to 1023 characters both ways, and
// a channel that cannot open.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

struct cut {
  size_t len, want;  // a text's length, and what the other side receives
};

TEST(Channel, CommandArrivesCutTo1023) {
  const cut rows[] = {{0, 0}, {1023, 1023}, {1024, 1023}, {1100, 1023}, {5000, 1023}};
  for (auto& r : rows) {
    rechost h;
    std::string text(r.len, 'c');
    hostcmd(&h, text.c_str());
    ASSERT_EQ(h.log.size(), 1u);
    EXPECT_EQ(h.log[0], "cmd " + std::string(r.want, 'c')) << r.len;
  }
}

TEST(Channel, ResultComesBackCutTo1023) {
  const cut rows[] = {{0, 0}, {900, 900}, {1023, 1023}, {1024, 1023}, {4000, 1023}};
  for (auto& r : rows) {
    rechost h;
    h.answers.push_back(std::string(r.len, 'r'));
    char buf[TEXTCAP + 16];
    memset(buf, 'g', sizeof buf);
    strcpy(buf, "$fread(pntfile)");
    hosteval(&h, buf);
    EXPECT_EQ(h.log, std::vector<std::string>{"eval $fread(pntfile)"});
    EXPECT_EQ(std::string(buf), std::string(r.want, 'r')) << r.len;
    EXPECT_EQ(buf[TEXTCAP], 'g') << "written past the caller's buffer";
  }
}

// A host that leaves the whole block without a terminator.
struct fillhost : hostobj {
  fillhost() { send = fill; }
  static int fill(hostobj*, unsigned, char* block) {
    memset(block, 'f', CHANMAP);
    return 1;
  }
};

TEST(Channel, UnterminatedAnswerIsCut) {
  fillhost h;
  char buf[TEXTCAP];
  strcpy(buf, "$fread(x)");
  hosteval(&h, buf);
  EXPECT_EQ(std::string(buf), std::string(TEXTCAP - 1, 'f'));
}

TEST(Channel, ClosedChannelSendsNothingAndKeepsTheRequest) {
  char buf[TEXTCAP];
  strcpy(buf, "$fread(fcefile)");
  hosteval(nullptr, buf);
  EXPECT_STREQ(buf, "$fread(fcefile)");
  hostcmd(nullptr, "/fclose fcefile");  // nothing to call: no crash
}

}  // namespace
