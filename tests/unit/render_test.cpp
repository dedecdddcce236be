// The render call: commands sent for the one-face object and small meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support.h"
#include "harness.h"
#include "render.h"
#include "scene.h"

namespace {

// Token numbers of the arguments.
enum { BUFWIN = 1, TGTWIN, DEFCOL, SCALE, CX, CY, OBJ, MODE, FLIP, LABELS, FOCAL,
       XAXIS, YAXIS = 15, ZAXIS = 18, SHIFT = 21, EYE = 24, LIGHT = 27, BOOST = 30, AMBIENT = 31 };

// Object 0 unrotated at unit scale, 10 units in front of the eye, centred at
// (200, 150), focal factor 400, lit from the eye, boost 40, ambient 10.
const char* EXAMPLE = "buf view 8421504 1 200 150 0 2 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10";

// Words of s split on spaces (a tab stays inside its word).
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> w;
  std::istringstream in(s);
  for (std::string x; std::getline(in, x, ' ');)
    if (!x.empty()) w.push_back(x);
  return w;
}

struct set {
  int tok;
  std::string text;  // may span several tokens: {LIGHT, "0 0 1"}
};

// The example arguments with some tokens replaced.
std::string args(const std::vector<set>& sets = {}) {
  std::vector<std::string> t = words(EXAMPLE);
  for (const set& s : sets) {
    std::vector<std::string> w = words(s.text);
    for (size_t i = 0; i < w.size(); i++) t[s.tok - 1 + i] = w[i];
  }
  std::string a;
  for (const std::string& x : t) a += (a.empty() ? "" : " ") + x;
  return a;
}

void setpoints(const std::vector<vec3>& p) {
  meshobj& o = objtab[0];
  for (size_t i = 0; i < p.size(); i++) o.pnt[i + 1] = p[i];
  o.npnt = (int)p.size();
}

void setfaces(const std::vector<std::vector<int>>& f, int col = 0) {
  meshobj& o = objtab[0];
  for (size_t i = 0; i < f.size(); i++) {
    for (int j = 0; j < 3; j++) o.fce[i + 1][j] = f[i][j];
    o.fcol[i + 1] = col;
  }
  o.nfce = (int)f.size();
}

// The one face of the worked example: corners (-1,-1), (1,-1), (0,1) in z = 0.
void oneface(int col = 0) {
  objreset();
  setpoints({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
  setfaces({{1, 2, 3}}, col);
}

// Commands the host received, without the "cmd " prefix.
std::vector<std::string> draw(const std::string& arg, callres* res = nullptr) {
  rechost h;
  callres r = callproc(v_dobjbuf, arg, &h);
  EXPECT_EQ(r.code, 1);
  if (res) *res = r;
  std::vector<std::string> cmds;
  for (const std::string& l : h.log) {
    EXPECT_EQ(l.compare(0, 4, "cmd "), 0) << l;
    cmds.push_back(l.substr(4));
  }
  return cmds;
}

// Word n (from 0) of a command, as a number.
long long word(const std::string& cmd, int n) { return std::stoll(words(cmd).at(n)); }

typedef std::vector<std::string> cmds;

TEST(Dobjbuf, WorkedExampleWireframe) {
  oneface();
  callres r;
  EXPECT_EQ(draw(args({{FLIP, "1"}}), &r), cmds{"/drawline -nr view 11645618 1 160 110 240 110 200 190 160 110"});
  EXPECT_EQ(r.data, "/drawline -nr view 11645618 1 160 110 240 110 200 190 160 110");  // the last command
  EXPECT_EQ(draw(args({{FLIP, "0"}})), cmds{"/drawline -nr view 723980 1 160 110 240 110 200 190 160 110"});
  EXPECT_EQ(draw(args({{FLIP, "1"}, {MODE, "1"}})), cmds{"/drawdot -nr view 11645618 2 160 110 240 110 200 190 160 110"});
}

TEST(Dobjbuf, WorkedExampleFilled) {
  oneface();
  callres r;
  cmds want = {
      "/drawrect -nrf buf 11711154 1 158 108 86 86",
      "/drawline -nr buf 11645618 1 160 110 240 110 200 190 160 110",
      "/drawrect -nr buf 11645618 1 158 108 86 86",
      "/drawfill -nr buf 65793 11645618 159 109",
      "/drawcopy -nt buf 65793 159 109 84 84 view 159 109",
  };
  EXPECT_EQ(draw(args({{MODE, "3"}, {FLIP, "1"}}), &r), want);
  EXPECT_EQ(r.data, want.back());
  // Back-facing (faceang 172): nothing drawn, data keeps the arguments.
  std::string a = args({{MODE, "3"}, {FLIP, "0"}});
  EXPECT_EQ(draw(a, &r), cmds{});
  EXPECT_EQ(r.data, a);
}

TEST(Dobjbuf, WorkedExampleLabels) {
  oneface();
  EXPECT_EQ(draw(args({{MODE, "2"}, {FLIP, "0"}, {LABELS, "3"}})),
            (cmds{"/drawline -nr view 723980 1 160 110 240 110 200 190 160 110",
                  "/drawtext -n view 0 arial 10 160 110 1", "/drawtext -n view 0 arial 10 240 110 2",
                  "/drawtext -n view 0 arial 10 200 190 3"}));
}

// Lit from the front (flip 1: lightang 0), without offsets, so that the
// outline colour shows the channels of the face's colour less one blue step.
TEST(Dobjbuf, FaceColourOrDefault) {
  const struct { int fcol, defcol, edge; } rows[] = {
      {0, 8421504, 8355968},   {255, 8421504, 66303},      {0, 255, 66303},
      {16777215, 0, 16711679}, {0, 0, 66050},              {-1, 0, 66050},  // every channel at least 2
      {-2147483647 - 1, 0, 66050},                                          // negative: all channels 2
      {0, 50331648, 50266626},                                              // blue beyond 255 is kept
      {2147483647, 0, 2147418111},
  };
  for (auto& r : rows) {
    oneface(r.fcol);
    cmds c = draw(args({{FLIP, "1"}, {BOOST, "0"}, {AMBIENT, "0"}, {DEFCOL, std::to_string(r.defcol)}}));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(word(c[0], 3), r.edge) << "fcol " << r.fcol << " defcol " << r.defcol;
  }
}

// Grey 128 against the normal (0, 0, -1): the light angle darkens every
// channel, boost applies below 90 degrees, ambient always.
TEST(Dobjbuf, LightAngleAndOffsets) {
  const struct { const char* light; const char* boost; const char* ambient; int edge; } rows[] = {
      {"0 0 -1", "40", "0", 168 * 65793 - 65536},    // 0 degrees, boosted
      {"100 0 -1", "40", "0", 79 * 65793 - 65536},   // 89.4: 39, boosted
      {"100 0 1", "40", "0", 38 * 65793 - 65536},    // 90.6: 38, not lit
      {"0 0 1", "40", "0", 2 * 65793 - 65536},       // 180: raised to 2
      {"0 0 0", "40", "0", 38 * 65793 - 65536},      // zero light: 90, not lit
      {"0 0 -1", "0", "10", 138 * 65793 - 65536},
      {"100 0 1", "0", "10", 48 * 65793 - 65536},    // ambient reaches unlit faces
      {"0 0 1", "0", "10", 12 * 65793 - 65536},
      {"0 0 -1", "-60", "0", 68 * 65793 - 65536},
      {"0 0 -1", "300", "0", 255 * 65793 - 65536},   // clamped to 255
      {"0 0 -1", "-300", "0", 2 * 65793 - 65536},    // to -255, then raised to 2
      {"0 0 -1", "7.9", "0", 135 * 65793 - 65536},   // integer value
      {"0 0 -1", "0.5", "0", 128 * 65793 - 65536},   // integer value 0: no boost
      {"0 0 -1", "1e-400", "0", 128 * 65793 - 65536},// real value 0: no boost, although atoi gives 1
      {"0 0 -1", "40", "1e-400", 168 * 65793 - 65536},
      {"0 0 -1", "200", "100", 255 * 65793 - 65536}, // each offset clamps on its own
      {"0 0 -1", "-200", "100", 102 * 65793 - 65536},
      {"1e400 0 -1", "40", "10", 48 * 65793 - 65536},  // infinite light: no angle, shaded as 90
  };
  oneface();
  for (auto& r : rows) {
    cmds c = draw(args({{FLIP, "1"}, {LIGHT, r.light}, {BOOST, r.boost}, {AMBIENT, r.ambient}}));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(word(c[0], 3), r.edge) << r.light << " boost " << r.boost << " ambient " << r.ambient;
  }
}

// In mode 3 the box fill is fillcol and every outline edgecol.
TEST(Dobjbuf, EdgeIsFillLessOneBlueStep) {
  const struct { const char* light; int fcol; } rows[] = {
      {"0 0 -1", 0}, {"0 0 1", 0}, {"100 0 -1", 255}, {"1 1 -1", 16777215}, {"0 0 0", 50331648},
  };
  for (auto& r : rows) {
    oneface(r.fcol);
    cmds c = draw(args({{MODE, "3"}, {FLIP, "1"}, {LIGHT, r.light}}));
    ASSERT_EQ(c.size(), 5u);
    long long fill = word(c[0], 3);
    for (int i : {1, 2}) EXPECT_EQ(word(c[i], 3), fill - 65536) << c[i];
    EXPECT_EQ(word(c[3], 4), fill - 65536) << c[3];
  }
}

// Key colour: no fillcol or edgecol equals 65793, whatever the colours,
// light and offsets.
TEST(Dobjbuf, KeyColourNeverDrawn) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> anyint(-2147483647 - 1, 2147483647), byte(0, 3), offs(-300, 300);
  std::uniform_real_distribution<double> comp(-1.0, 1.0);
  const int special[] = {0, 65793, 65793 + 65536, 1, 257, 65537, 16777215, -1};
  for (int trial = 0; trial < 400; trial++) {
    // colours near the key colour, special values and any 32-bit value
    int col = trial % 3 == 0 ? special[trial / 3 % 8] : trial % 3 == 1 ? byte(rng) + 256 * byte(rng) + 65536 * byte(rng) : anyint(rng);
    oneface(col);
    char light[80];
    snprintf(light, sizeof light, "%.6f %.6f %.6f", comp(rng), comp(rng), comp(rng));
    cmds c = draw(args({{MODE, "3"}, {FLIP, "1"}, {LIGHT, light}, {DEFCOL, std::to_string(anyint(rng))},
                        {BOOST, std::to_string(offs(rng))}, {AMBIENT, std::to_string(offs(rng))}}));
    ASSERT_EQ(c.size(), 5u);
    long long fill = word(c[0], 3), edge = word(c[1], 3);
    EXPECT_NE(fill, 65793) << col << " " << light;
    EXPECT_NE(edge, 65793) << col << " " << light;
    EXPECT_EQ(edge, fill - 65536);
    EXPECT_GE(fill & 255, 2);
  }
}

// A face with corners (xmin, ymin), (xmax, ymin), (xmid, ymax) on screen:
// focal 10 at z = 10 maps x to x + 200 and y to y + 150 (half a pixel in, so
// that nothing floors on an edge).
void screenface(int xmin, int xmax, int ymin, int ymax) {
  objreset();
  setpoints({{xmin - 199.5, ymin - 149.5, 0}, {xmax - 199.5, ymin - 149.5, 0}, {(xmin + xmax) / 2 - 199.5, ymax - 149.5, 0}});
  setfaces({{1, 2, 3}});
}

TEST(Dobjbuf, FilledFaceBoxInsideTheDrawableArea) {
  // The area is 400 x 300; the box reaches 2 pixels left and up, 4 right and down.
  const struct { int xmin, xmax, ymin, ymax; bool drawn; } rows[] = {
      {100, 300, 100, 200, true},
      {2, 300, 100, 200, true},   {1, 300, 100, 200, false},   // left 0 / -1
      {100, 396, 100, 200, true}, {100, 397, 100, 200, false}, // right 400 / 401
      {100, 300, 2, 200, true},   {100, 300, 1, 200, false},   // top
      {100, 300, 100, 296, true}, {100, 300, 100, 297, false}, // bottom
  };
  for (auto& r : rows) {
    screenface(r.xmin, r.xmax, r.ymin, r.ymax);
    cmds c = draw(args({{MODE, "3"}, {FLIP, "1"}, {FOCAL, "10"}}));
    ASSERT_EQ(c.size(), r.drawn ? 5u : 0u) << r.xmin << " " << r.xmax << " " << r.ymin << " " << r.ymax;
    if (!r.drawn) continue;
    std::vector<long long> want = {r.xmin - 2, r.ymin - 2, r.xmax + 4 - (r.xmin - 2), r.ymax + 4 - (r.ymin - 2)};
    for (int i = 0; i < 4; i++) EXPECT_EQ(word(c[0], 5 + i), want[i]) << c[0];
    // Modes 1 and 2 draw the face wherever it lies.
    EXPECT_EQ(draw(args({{MODE, "2"}, {FLIP, "1"}, {FOCAL, "10"}})).size(), 1u);
  }
  screenface(1, 300, 100, 200);
  EXPECT_EQ(draw(args({{MODE, "2"}, {FLIP, "1"}, {FOCAL, "10"}})).size(), 1u);
}

// The face turned about the x axis: its facing angle is 89.5 or 90.5.
TEST(Dobjbuf, FacingAngleThreshold) {
  const struct { const char* yaxis; const char* zaxis; bool drawn; } rows[] = {
      {"0 -0.0915 0.9958", "0 -0.9958 -0.0915", true},   // 89.52
      {"0 -0.1089 0.9941", "0 -0.9941 -0.1089", false},  // 90.51
  };
  oneface();
  for (auto& r : rows)
    EXPECT_EQ(draw(args({{MODE, "3"}, {FLIP, "1"}, {YAXIS, r.yaxis}, {ZAXIS, r.zaxis}})).size(), r.drawn ? 5u : 0u)
        << r.yaxis;
}

TEST(Dobjbuf, ProjectionOfCornersAtOrBehindTheEye) {
  const struct { double z3; const char* want; size_t filled; } rows[] = {
      {-10, "/drawline -nr view 6513764 1 160 110 240 110 -2147483648 -2147483648 160 110", 0},  // z = 0
      {-20, "/drawline -nr view 6119006 1 160 110 240 110 200 110 160 110", 5},                  // mirrored
  };
  for (auto& r : rows) {
    objreset();
    setpoints({{-1, -1, 0}, {1, -1, 0}, {0, 1, r.z3}});
    setfaces({{1, 2, 3}});
    EXPECT_EQ(draw(args({{FLIP, "1"}})), cmds{r.want});
    EXPECT_EQ(draw(args({{FLIP, "1"}, {MODE, "3"}})).size(), r.filled);
  }
}

// Which faces are labelled: 1 front, 2 and up back, 3 all, negative none;
// in every mode, after the faces.
TEST(Dobjbuf, LabelChoice) {
  const struct { int flip, labels; bool labelled; } rows[] = {
      {1, 1, true},  {1, 2, false}, {1, 3, true}, {1, 4, false}, {1, -1, false}, {1, 0, false},
      {0, 1, false}, {0, 2, true},  {0, 3, true}, {0, 4, true},  {0, -1, false}, {0, 0, false},
  };
  oneface();
  for (auto& r : rows)
    for (const char* mode : {"0", "1", "2", "3", "7"}) {
      cmds c = draw(args({{MODE, mode}, {FLIP, std::to_string(r.flip)}, {LABELS, std::to_string(r.labels)}}));
      size_t faces = (mode[0] == '1' || mode[0] == '2') ? 1 : (mode[0] == '3' && r.flip) ? 5 : 0;
      ASSERT_EQ(c.size(), faces + (r.labelled ? 3 : 0)) << "mode " << mode << " flip " << r.flip << " labels " << r.labels;
      if (r.labelled) {
        EXPECT_EQ(c.back(), "/drawtext -n view 0 arial 10 200 190 3");
      }
    }
}

// A zero eye makes the normal's angle 90 degrees for every face: the face is
// front-facing unless its first corner lies on the positive z axis.
TEST(Dobjbuf, ZeroEye) {
  const struct { vec3 p1; size_t cmds; } rows[] = {{{-1, -1, 0}, 5}, {{0, 0, 0}, 0}};
  for (auto& r : rows) {
    objreset();
    setpoints({r.p1, {1, -1, 0}, {0, 1, 0}});
    setfaces({{1, 2, 3}});
    EXPECT_EQ(draw(args({{MODE, "3"}, {FLIP, "1"}, {EYE, "0 0 0"}, {SHIFT, "0 0 10"}})).size(), r.cmds);
  }
}

TEST(Dobjbuf, DrawsNothing) {
  const struct { const char* why; std::string arg; } rows[] = {
      {"object 16", args({{OBJ, "16"}})},
      {"object -1", args({{OBJ, "-1"}})},
      {"16-character buffer window", args({{BUFWIN, "@abcdefghijklmno"}})},
      {"16-character target window", args({{TGTWIN, "@abcdefghijklmno"}})},
      {"control character", args({{TGTWIN, "@vi\tew"}})},
      {"control character", args({{BUFWIN, "@b\x7f"}})},
      {"argument over 1023 characters", args() + std::string(1100, ' ')},
  };
  for (auto& r : rows) {
    oneface();
    tokreset();
    tokget("kept", 1, ' ');
    callres res;
    EXPECT_EQ(draw(r.arg, &res), cmds{}) << r.why;
    EXPECT_EQ(res.data, r.arg) << r.why;
    EXPECT_EQ(objtab[0].tpnt[1].z, 0.0) << r.why << ": nothing transformed";
    EXPECT_STREQ(tokget("", 1, ' '), "kept") << r.why << ": token area as found";
  }
  // 15 characters draw.
  oneface();
  EXPECT_EQ(draw(args({{FLIP, "1"}, {TGTWIN, "@abcdefghijklmn"}})),
            cmds{"/drawline -nr @abcdefghijklmn 11645618 1 160 110 240 110 200 190 160 110"});
  // A window name is text, a % in it is kept.
  EXPECT_EQ(draw(args({{FLIP, "1"}, {TGTWIN, "@%s%i"}}))[0].substr(0, 20), "/drawline -nr @%s%i ");
}

TEST(Dobjbuf, NoFacesNoCommand) {
  objreset();
  std::string a = args({{LABELS, "3"}});
  callres r;
  EXPECT_EQ(draw(a, &r), cmds{});
  EXPECT_EQ(r.data, a);
  setpoints({{1, 2, 3}});  // points but no faces
  EXPECT_EQ(draw(a, &r), cmds{});
  EXPECT_EQ(r.data, a);
  EXPECT_EQ(objtab[0].tpnt[1].z, 13.0);
  EXPECT_EQ(draw(args({{MODE, "0"}, {LABELS, "0"}})), cmds{});
}

// Faces naming a point outside 0..npnt are skipped; point 0 is the working
// point (0, 0, 0), which no transform moves.
TEST(Dobjbuf, FacesOutsideThePoints) {
  oneface();
  setfaces({{1, 2, 4}, {1, 2, -1}, {2147483647, 1, 2}, {1, 2, 3}, {0, 1, 2}});
  cmds c = draw(args({{FLIP, "1"}, {LABELS, "3"}, {MODE, "2"}}));
  EXPECT_EQ(c, (cmds{"/drawline -nr view 11645618 1 160 110 240 110 200 190 160 110",
                     "/drawline -nr view 6119006 1 -2147483648 -2147483648 160 110 240 110 -2147483648 -2147483648",
                     "/drawtext -n view 0 arial 10 160 110 1", "/drawtext -n view 0 arial 10 240 110 2",
                     "/drawtext -n view 0 arial 10 200 190 3", "/drawtext -n view 0 arial 10 -2147483648 -2147483648 0",
                     "/drawtext -n view 0 arial 10 160 110 1", "/drawtext -n view 0 arial 10 240 110 2"}));
  // Counts beyond the tables are clamped: face 49999 and point 24999 at most.
  objtab[0].nfce = 70000;
  objtab[0].npnt = 30000;
  // Face 1 now names an existing point; the faces beyond 5 lie on the origin.
  EXPECT_EQ(draw(args({{MODE, "3"}, {FLIP, "1"}})).size(), 10u);
  objtab[0].npnt = -5;                                          // only point 0 exists
  EXPECT_EQ(draw(args({{MODE, "2"}, {FLIP, "1"}})).size(), FCECAP - 1 - 5u);
}

// A unit cube around (0, 0, 10): faces far to near, equal keys by number.
void cube() {
  objreset();
  setpoints({{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}});
  // Outward normals for flip 0 (corners counter-clockwise seen from outside).
  setfaces({{1, 3, 2}, {1, 4, 3}, {5, 6, 7}, {5, 7, 8}, {1, 2, 6}, {1, 6, 5},
            {2, 3, 7}, {2, 7, 6}, {3, 4, 8}, {3, 8, 7}, {4, 1, 5}, {4, 5, 8}});
}

// Face numbers in the order of their labels (labels 3: three per face).
std::vector<int> labelorder(const cmds& c, size_t from) {
  std::vector<int> order;
  const meshobj& o = objtab[0];
  for (size_t i = from; i + 2 < c.size(); i += 3) {
    int v[3] = {(int)word(c[i], 8), (int)word(c[i + 1], 8), (int)word(c[i + 2], 8)};
    int f = 1;
    while (f <= o.nfce && !(o.fce[f][0] == v[0] && o.fce[f][1] == v[1] && o.fce[f][2] == v[2])) f++;
    order.push_back(f);
  }
  return order;
}

TEST(Dobjbuf, CubeOrderAndUnitNormals) {
  cube();
  cmds c = draw(args({{MODE, "2"}, {LABELS, "3"}}));
  ASSERT_EQ(c.size(), 12u + 36u);
  // Back faces (z = 11) first, front faces (z = 9) last, equal keys by
  // number; the side faces with two corners at the back before the others.
  EXPECT_EQ(labelorder(c, 12), (std::vector<int>{3, 4, 6, 8, 10, 12, 5, 7, 9, 11, 1, 2}));
  for (int f = 1; f <= 12; f++) {
    const vec3& n = objtab[0].fvec[f];
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0, 1e-15) << f;
  }
  // Filled: the back faces are skipped; the side faces count as front-facing
  // (their normals are at right angles to the eye, and the first corner's
  // angle tips them below 90 degrees).
  EXPECT_EQ(draw(args({{MODE, "3"}})).size(), 5u * 10);
}

TEST(Floorint, Rows) {
  const struct { double v; int want; } rows[] = {
      {0.0, 0}, {-0.5, -1}, {2.999, 2}, {-2147483648.0, -2147483647 - 1}, {2147483647.9, 2147483647},
      {2147483648.0, FLOORBAD}, {-2147483649.0, FLOORBAD}, {NAN, FLOORBAD}, {INFINITY, FLOORBAD}, {-INFINITY, FLOORBAD},
      {90.00000000000009, 90}, {89.99999999999999, 89},
  };
  for (auto& r : rows) EXPECT_EQ(floorint(r.v), r.want) << r.v;
  // RADDEG: acos(0) floors to 90 degrees and acos(-1) to 180.
  EXPECT_EQ(floorint(std::acos(0.0) * RADDEG), 90);
  EXPECT_EQ(floorint(std::acos(-1.0) * RADDEG), 180);
}

}  // namespace
