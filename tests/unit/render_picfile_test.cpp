// dobjpic's picture file: opened once and rewritten in place, its length
// following the drawable area, made anew when it goes, removed at unload
// (the picture tests check that on both hosts).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "harness.h"
#include "render.h"
#include "scene.h"
#include "support.h"

namespace {

// One face in front of the eye, drawn in mode 3 into an area of 2cx x 2cy;
// the picture file the /drawpic names ("" if none was sent).
std::string frame(int cx, int cy) {
  objreset();
  meshobj& o = objtab[0];
  o.npnt = 3;
  o.pnt[1] = vec3{-1, -1, 0}, o.pnt[2] = vec3{1, -1, 0}, o.pnt[3] = vec3{0, 1, 0};
  o.nfce = 1;
  o.fce[1][0] = 1, o.fce[1][1] = 2, o.fce[1][2] = 3;
  char arg[200];
  snprintf(arg, sizeof arg, "buf view 8421504 1 %d %d 0 3 1 0 %d 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10", cx, cy,
           cx * 4);
  rechost h;
  callproc(v_dobjpic, arg, &h);
  for (const std::string& l : h.log)
    if (l.rfind("cmd /drawpic -nt view 65793 0 0 ", 0) == 0) return l.substr(32);
  return "";
}

struct stat statof(const std::string& path) {
  struct stat s {};
  EXPECT_EQ(stat(path.c_str(), &s), 0) << path;
  return s;
}

TEST(Picfile, RewrittenInPlaceItsLengthTheArea) {
  const struct {
    int cx, cy;
  } rows[] = {{20, 10}, {20, 10}, {7, 30}, {3, 2}, {700, 650}, {20, 10}};  // 1400 x 1300: its bytes given back
  std::string path = frame(20, 10);
  ASSERT_NE(path, "");
  ino_t ino = statof(path).st_ino;
  for (auto& r : rows) {
    ASSERT_EQ(frame(r.cx, r.cy), path);
    struct stat s = statof(path);
    long long row = (2 * r.cx * 3 + 3) / 4 * 4;
    EXPECT_EQ(s.st_size, 54 + row * 2 * r.cy) << r.cx << " " << r.cy;
    EXPECT_EQ(s.st_ino, ino) << "the file was made anew";
  }
}

TEST(Picfile, MadeAnewWhenRemoved) {
  std::string path = frame(20, 10);
  ASSERT_NE(path, "");
  ASSERT_EQ(remove(path.c_str()), 0);
  ASSERT_EQ(frame(10, 10), path);
  EXPECT_EQ(statof(path).st_size, 54 + 60 * 20);
}

}  // namespace
