// smoothnorm and smoothnorm2: the lines sent through /write, the argument
// tokens, and the calls that send nothing.
#include <gtest/gtest.h>

#include "support.h"
#include "normals_mesh.h"

namespace {

// The example triangle: points (1,1,0) (3,1,0) (1,3,0), one face.
meshdef example() { return {{{1, 1, 0}, {3, 1, 0}, {1, 3, 0}}, {{1, 2, 3}}}; }

const std::vector<std::string> examplelines = writes(
    "out.inc", {"smooth_triangle {", "<-0.500000,0.500000,0.000000>,", "<0.000000,0.000000,1.000000>,",
                "<0.500000,0.500000,0.000000>,", "<0.000000,0.000000,1.000000>,",
                "<-0.500000,-0.500000,0.000000>,", "<0.000000,0.000000,1.000000>", "}"});

TEST(SmoothNorm, Example) {
  putmesh(example());
  written w = runwriter(v_smoothnorm, "45 0.5 out.inc 0 0 0 0 0 0 0 0 0 1 -1 0 0 0");
  EXPECT_EQ(w.code, RCONT);
  EXPECT_EQ(w.cmds, examplelines);
  EXPECT_EQ(w.data, "/write out.inc }");
  // The positions are written from the y-negated copy, which stays.
  EXPECT_EQ(fmt6(objtab[0].tpnt[2]), "3.000000,-1.000000,0.000000");
}

TEST(SmoothNorm, TokensFourToTwelveHaveNoEffect) {
  putmesh(example());
  written w = runwriter(v_smoothnorm, "45 0.5 out.inc 7 -8 9e9 -.5e-3 1 2 3 4 5 1 -1 0 0 0");
  EXPECT_EQ(w.cmds, examplelines);
}

TEST(SmoothNorm, NegatedZero) {
  // y = 0 negated is -0: it keeps its sign through the scaling and the offset 0.
  putmesh({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{1, 2, 3}}});
  written w = runwriter(v_smoothnorm, "45 2 z.inc 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  ASSERT_EQ(w.cmds.size(), 8u);
  EXPECT_EQ(w.cmds[1], "/write z.inc <0.000000,-0.000000,0.000000>,");
  EXPECT_EQ(w.cmds[3], "/write z.inc <2.000000,-0.000000,0.000000>,");
  EXPECT_EQ(w.cmds[5], "/write z.inc <0.000000,-0.000000,2.000000>,");
}

// Three faces in the z = 0 plane and one folded up, so that face 2's corners
// settle against face 4, which lies outside the range written.
meshdef strip() {
  return {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}},
          {{1, 2, 3}, {2, 4, 3}, {1, 3, 2}, {1, 2, 5}}};
}

// Which faces a call wrote, from the corner lines of each smooth_triangle.
std::vector<int> facesof(const written& w, const std::string& name) {
  std::vector<int> r;
  const meshobj& o = objtab[0];
  for (size_t i = 0; i + 7 < w.cmds.size(); i += 8) {
    int found = 0;
    for (int f = 1; f <= o.nfce && !found; f++) {
      bool all = fceloaded(f);
      for (int j = 0; j < 3 && all; j++) {
        vec3 p = o.pnt[o.fce[f][j]];
        p.y = -p.y;
        std::string pos = w.cmds[i + 1 + 2 * j];
        all = all && pos.find("<" + fmt6(p) + ">") != std::string::npos;
      }
      if (all) found = f;
    }
    EXPECT_EQ(w.cmds[i], "/write " + name + " smooth_triangle {");
    r.push_back(found);
  }
  EXPECT_EQ(w.cmds.size() % 8, 0u);
  return r;
}

TEST(SmoothNorm, Ranges) {
  const struct { const char* range; std::vector<int> faces; } rows[] = {
      {"0 0", {1, 2, 3, 4}}, {"2 2", {2}},         {"3 0", {3, 4}},    {"0 2", {1, 2}},
      {"10 7", {}},          {"3 2", {}},          {"1 -3", {}},       {"-5 2", {1, 2}},
      {"3 100", {3, 4}},     {"5 9", {}},          {"-9 -1", {}},      {"0 -2147483648", {}},
  };
  for (auto& r : rows) {
    putmesh(strip());
    std::string arg = std::string("60 1 s.inc 0 0 0 0 0 0 0 0 0 0 0 0 ") + r.range;
    written w = runwriter(v_smoothnorm, arg);
    EXPECT_EQ(w.code, RCONT);
    EXPECT_EQ(facesof(w, "s.inc"), r.faces) << r.range;
    if (r.faces.empty()) {
      EXPECT_EQ(w.data, arg) << r.range;
    }
  }
}

TEST(SmoothNorm, RangeOfOneFaceSmoothsOverAllFaces) {
  putmesh(strip());
  written w = runwriter(v_smoothnorm, "100 1 s.inc 0 0 0 0 0 0 0 0 0 0 0 0 2 2");
  // In the written (y-negated) frame faces 1 and 2 face +z, face 3 -z and
  // face 4 +y. Face 2's point 2 settles against face 4 alone, outside the
  // range; points 4 and 3 see only faces at 0 or 180 degrees and get face 2's
  // own normal, whose y is the -0 of the negated frame.
  const std::vector<std::string> want = writes(
      "s.inc", {"smooth_triangle {", "<1.000000,-0.000000,0.000000>,", "<0.000000,1.000000,0.000000>,",
                "<1.000000,-1.000000,0.000000>,", "<0.000000,-0.000000,1.000000>,",
                "<0.000000,-1.000000,0.000000>,", "<0.000000,-0.000000,1.000000>", "}"});
  EXPECT_EQ(w.cmds, want);
}

TEST(SmoothNorm, MissingTokensRepeatTheLastOneFound) {
  // Tokens 4 to 17 read as the name: offset 0 and the default range ...
  putmesh(strip());
  written w = runwriter(v_smoothnorm, "45 1 out.inc");
  EXPECT_EQ(facesof(w, "out.inc"), (std::vector<int>{1, 2, 3, 4}));
  // ... or, for a name that begins with a number, offset (2,2,2) and 2..2.
  putmesh(example());
  w = runwriter(v_smoothnorm, "45 1 2a.inc");
  EXPECT_TRUE(w.cmds.empty());  // 2..2 of a one-face mesh
  putmesh(strip());
  w = runwriter(v_smoothnorm, "45 1 2a.inc");
  ASSERT_EQ(w.cmds.size(), 8u);
  EXPECT_EQ(w.cmds[1], "/write 2a.inc <-1.000000,-2.000000,-2.000000>,");  // point 2 (1,0,0) less (2,2,2)
}

TEST(SmoothNorm, DegenerateFaceWritesZeroNormals) {
  // Zeros, signed as the cross product of the y-negated corners leaves them.
  putmesh({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2, 3}}});
  written w = runwriter(v_smoothnorm, "45 1 d.inc 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  ASSERT_EQ(w.cmds.size(), 8u);
  for (int i : {2, 4}) EXPECT_EQ(w.cmds[i], "/write d.inc <0.000000,0.000000,-0.000000>,");
  EXPECT_EQ(w.cmds[6], "/write d.inc <0.000000,0.000000,-0.000000>");
}

TEST(SmoothNorm, FaceNamingAMissingPointIsSkipped) {
  // Face 2 names a point that is not loaded: it is not written and adds
  // nothing to its neighbours' normals.
  for (int bad : {0, 6, -1, 30000, 2147483647}) {
    putmesh(strip());
    objtab[0].fce[2][1] = bad;
    written w = runwriter(v_smoothnorm, "100 1 s.inc 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(facesof(w, "s.inc"), (std::vector<int>{1, 3, 4})) << bad;
  }
}

const std::vector<std::string> tetlines = writes(
    "tet.inc", {"normal_vectors {", "4,", "<0.707107,0.707107,0.000000>,", "<-0.627963,0.459701,-0.627963>,",
                "<0.459701,-0.627963,-0.627963>,", "<0.459701,-0.627963,-0.627963>", "}", "normal_indices {",
                "4,", "<0,2,1>,", "<0,1,3>,", "<0,3,2>,", "<1,2,3>", "}"});

// One smooth_triangle: corners (position, normal) as the writer prints them.
std::vector<std::string> triangle(const std::string& name, const std::vector<std::string>& corners) {
  std::vector<std::string> body{"smooth_triangle {"};
  for (size_t i = 0; i < corners.size(); i++) body.push_back("<" + corners[i] + ">" + (i + 1 < corners.size() ? "," : ""));
  body.push_back("}");
  return writes(name, body);
}

TEST(SmoothNorm, Tetrahedron) {
  // The y-negated frame mirrors the mesh: each normal is the unflipped one
  // with x and z negated, and the points settle at the same corners.
  const std::string p1 = "0.000000,-0.000000,0.000000", p2 = "2.000000,-0.000000,0.000000",
                    p3 = "0.000000,-2.000000,0.000000", p4 = "0.000000,-0.000000,2.000000";
  const std::string n1 = "-0.707107,0.707107,0.000000", n2 = "0.627963,0.459701,0.627963",
                    n34 = "-0.459701,-0.627963,0.627963";
  std::vector<std::string> want;
  for (auto& t : {triangle("tet.inc", {p1, n1, p3, n34, p2, n2}), triangle("tet.inc", {p1, n1, p2, n2, p4, n34}),
                  triangle("tet.inc", {p1, n1, p4, n34, p3, n34}), triangle("tet.inc", {p2, n2, p3, n34, p4, n34})})
    want.insert(want.end(), t.begin(), t.end());
  putmesh(tetra());
  EXPECT_EQ(runwriter(v_smoothnorm, "130 1 tet.inc 0 0 0 0 0 0 0 0 0 0 0 0 0 0").cmds, want);
  // Face 2 alone: its corners are now measured against face 2 itself.
  EXPECT_EQ(runwriter(v_smoothnorm, "130 2 tet.inc 0 0 0 0 0 0 0 0 0 1 1 1 2 2").cmds,
            triangle("tet.inc", {"-1.000000,-1.000000,-1.000000", "-0.707107,0.000000,-0.707107",
                                 "3.000000,-1.000000,-1.000000", "0.627963,-0.627963,-0.459701",
                                 "-1.000000,-1.000000,3.000000", n34}));
}

TEST(SmoothNorm2, Tetrahedron) {
  for (const char* arg : {"130 0 tet.inc", "130 -7.5 tet.inc 1 -2.5e3"}) {
    putmesh(tetra());
    written w = runwriter(v_smoothnorm2, arg);
    EXPECT_EQ(w.code, RCONT);
    EXPECT_EQ(w.cmds, tetlines) << arg;
    EXPECT_EQ(w.data, "/write tet.inc }");
    EXPECT_EQ(fmt6(objtab[0].tpnt[3]), "0.000000,2.000000,0.000000");  // not flipped
  }
}

TEST(SmoothNorm2, Counts) {
  putmesh({});
  written w = runwriter(v_smoothnorm2, "130 0 f");
  EXPECT_EQ(w.cmds, writes("f", {"normal_vectors {", "0,", "}", "normal_indices {", "0,", "}"}));
  EXPECT_EQ(w.data, "/write f }");
  // One face: the last line of each block has no separator. A lone face
  // settles nothing, so each point gets that face's normal.
  putmesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}});
  w = runwriter(v_smoothnorm2, "130 0 f");
  EXPECT_EQ(w.cmds, writes("f", {"normal_vectors {", "3,", "<0.000000,0.000000,-1.000000>,",
                                 "<0.000000,0.000000,-1.000000>,", "<0.000000,0.000000,-1.000000>", "}",
                                 "normal_indices {", "1,", "<0,1,2>", "}"}));
}

TEST(SmoothNorm2, PointsThatNeverSettle) {
  // Point 1 sits in a flat region whose first face is degenerate; point 5 is
  // named by no face; point 6 only by a degenerate face.
  putmesh({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {9, 9, 9}, {3, 0, 0}},
           {{1, 2, 3}, {1, 2, 4}, {1, 4, 2}, {2, 3, 6}}});
  written w = runwriter(v_smoothnorm2, "130 0 f");
  EXPECT_EQ(w.cmds, writes("f", {"normal_vectors {", "6,", "<0.000000,0.000000,-1.000000>,",
                                 "<0.000000,0.000000,-1.000000>,", "<0.000000,0.000000,1.000000>,",
                                 "<0.000000,0.000000,-1.000000>,", "<0.000000,0.000000,1.000000>,",
                                 "<0.000000,0.000000,1.000000>", "}", "normal_indices {", "4,", "<0,1,2>,",
                                 "<0,1,3>,", "<0,3,1>,", "<1,2,5>", "}"}));
}

TEST(SmoothNorm2, FaceNamingAMissingPointSendsNothing) {
  for (int bad : {0, 5, -3, 25000, 2147483647}) {
    putmesh(tetra());
    objtab[0].fce[4][2] = bad;
    objtab[0].tpnt[1] = vec3{7, 7, 7};
    written w = runwriter(v_smoothnorm2, "130 0 tet.inc");
    EXPECT_EQ(w.code, RCONT);
    EXPECT_TRUE(w.cmds.empty()) << bad;
    EXPECT_EQ(w.data, "130 0 tet.inc");
    EXPECT_EQ(fmt6(objtab[0].tpnt[1]), "7.000000,7.000000,7.000000");  // nothing prepared
  }
}

TEST(NormalWriters, FileNames) {
  const std::string n99(99, 'n');
  const struct { std::string name; bool sent; } rows[] = {
      {n99, true},          {n99 + "n", false},  {"-c", false},    {"-", false},
      {"a\tb.inc", false},  {"a\x7f" "b", false}, {"x-y.inc", true}, {"100%s%i.inc", true},
      {"$me.inc", true},    {"\xe9t\xe9.inc", true},
  };
  for (auto& r : rows) {
    for (bool two : {false, true}) {
      putmesh(tetra());
      tokreset();
      std::string arg = two ? "130 0 " + r.name : "130 1 " + r.name + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
      written w = runwriter(two ? v_smoothnorm2 : v_smoothnorm, arg);
      EXPECT_EQ(w.code, RCONT);
      EXPECT_EQ(!w.cmds.empty(), r.sent) << r.name << (two ? " smoothnorm2" : " smoothnorm");
      for (auto& c : w.cmds) EXPECT_EQ(c.compare(0, 8 + r.name.size(), "/write " + r.name + " "), 0) << c;
      if (!r.sent) {
        EXPECT_EQ(w.data, arg);
        EXPECT_STREQ(tokget("", 1, ' '), "");  // the carried-over token is as the call found it
      }
    }
  }
}

// The three writers' arguments around a file name as the caller typed it.
struct writercall {
  const char* proc;
  procfn fn;
  std::string (*arg)(const std::string& name);
};
const writercall writercalls[] = {
    {"smoothnorm", v_smoothnorm, [](const std::string& n) { return "130 1 " + n + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0"; }},
    {"smoothnorm2", v_smoothnorm2, [](const std::string& n) { return "130 0 " + n; }},
    {"povmesh", v_povmesh, [](const std::string& n) { return n + " 130"; }},
};

std::string statusnow() { return callproc(v_laststatus, "").data; }

// A quoted name may hold spaces and goes to /write quoted; without a space
// it goes as a plain word, as it would unquoted.
TEST(NormalWriters, QuotedNames) {
  const std::string n99(99, 'n');
  const struct { std::string typed, sent; } rows[] = {
      {"\"C:\\My Scripts\\torus.inc\"", "\"C:\\My Scripts\\torus.inc\""},
      {"\"a  b.inc\"", "\"a  b.inc\""},
      {"\"plain.inc\"", "plain.inc"},
      {"\"" + n99 + "\"", n99},
      {"\"" + n99 + "n\"", ""},
      {"\"a b.inc", ""},       // no closing quote
      {"\"a b.inc\"x", ""},    // the quote does not end the word
      {"\"\"", ""},            {"\"-c x.inc\"", ""},   {"\" a.inc\"", ""},
      {"\"a.inc \"", ""},      {"\"a | b.inc\"", ""},  {"a\"b.inc", ""},
      {"\"a\tb.inc\"", ""},
  };
  for (auto& wc : writercalls)
    for (auto& r : rows) {
      putmesh(tetra());
      tokreset();
      std::string arg = wc.arg(r.typed);
      written w = runwriter(wc.fn, arg);
      EXPECT_EQ(w.code, RCONT);
      std::string tag = std::string(wc.proc) + " " + r.typed;
      if (r.sent.empty()) {
        EXPECT_TRUE(w.cmds.empty()) << tag;
        EXPECT_EQ(w.data, arg) << tag;
        EXPECT_EQ(statusnow(), "ERR bad file name") << tag;
        continue;
      }
      ASSERT_FALSE(w.cmds.empty()) << tag;
      for (auto& c : w.cmds) EXPECT_EQ(c.compare(0, 8 + r.sent.size(), "/write " + r.sent + " "), 0) << tag << ": " << c;
      EXPECT_EQ(statusnow(), "ok wrote 4 faces") << tag;
    }
}

// A name with a space left unquoted ends at the space, as ever; what
// follows it must be numbers, so the rest of the path refuses the call
// instead of writing into a file named after the path's first part (which
// the writers did, and reported ok).
TEST(NormalWriters, UnquotedNameWithSpaces) {
  const std::string path = "C:\\users\\me\\My Scripts\\vertigon\\torusn.inc";
  for (auto& wc : writercalls) {
    putmesh(tetra());
    tokreset();
    std::string arg = wc.arg(path);
    written w = runwriter(wc.fn, arg);
    EXPECT_TRUE(w.cmds.empty()) << wc.proc;
    EXPECT_EQ(w.data, arg) << wc.proc;
    EXPECT_EQ(statusnow(), "ERR not a number after the file name (quote a name with spaces)") << wc.proc;
    EXPECT_STREQ(tokget("", 1, ' '), "") << wc.proc;  // the carried-over token is as the call found it
    // Quoted, the same call writes the whole mesh to the whole name.
    w = runwriter(wc.fn, wc.arg("\"" + path + "\""));
    ASSERT_FALSE(w.cmds.empty()) << wc.proc;
    EXPECT_EQ(w.cmds[0].compare(0, path.size() + 10, "/write \"" + path + "\" "), 0) << w.cmds[0];
  }
  // Numbers after the name are read (smoothnorm) or have no effect; any
  // other word refuses the call.
  const struct { const char* tail; bool sent; } rows[] = {
      {"", true}, {" 1 -2.5 +.5e-3 7. 1E3", true}, {" x", false}, {" 2.inc", false}, {" 1e", false},
      {" 0x10", false}, {" - 1", false}, {" inf", false}, {" 5 Scripts\\a.inc", false},
  };
  for (auto& r : rows) {
    putmesh(tetra());
    written w = runwriter(v_smoothnorm2, std::string("130 0 tet.inc") + r.tail);
    EXPECT_EQ(!w.cmds.empty(), r.sent) << r.tail;
  }
}

// smoothnorm's tokens 4 to 17 are counted from the end of a quoted name, and
// the quoted name is what a missing token repeats.
TEST(NormalWriters, TokensAfterAQuotedName) {
  putmesh(example());
  written w = runwriter(v_smoothnorm, "45 0.5 \"my out.inc\" 0 0 0 0 0 0 0 0 0 1 -1 0 0 0");
  std::vector<std::string> want;
  for (auto& l : examplelines) want.push_back("/write \"my out.inc\"" + l.substr(14));
  EXPECT_EQ(w.cmds, want);
  putmesh(tetra());
  w = runwriter(v_smoothnorm2, "130 0 \"my tet.inc\"");
  EXPECT_STREQ(tokget("", 1, ' '), "\"my tet.inc\"");
  w = runwriter(v_smoothnorm2, "130");
  ASSERT_EQ(w.cmds.size(), tetlines.size());
  EXPECT_EQ(w.cmds[0], "/write \"my tet.inc\" normal_vectors {");
}

TEST(NormalWriters, NoNameAtAll) {
  // Fewer than three tokens and nothing carried over: no file to write to.
  putmesh(tetra());
  for (procfn fn : {v_smoothnorm, v_smoothnorm2}) {
    tokreset();
    written w = runwriter(fn, "130");
    EXPECT_TRUE(w.cmds.empty());
    EXPECT_EQ(w.data, "130");
  }
  // A name carried over from an earlier call is used.
  tokget("x keep.inc", 2, ' ');
  written w = runwriter(v_smoothnorm2, "130");
  ASSERT_FALSE(w.cmds.empty());
  EXPECT_EQ(w.cmds[0], "/write keep.inc normal_vectors {");
}

// The name a missing token repeats may come from a call split on ':' and
// hold spaces: as the first word of /write, " -c scene.inc" would be the
// switch -c and empty the script's scene file, and "a b.inc" would write
// "b.inc ..." into a. Found by the fuzzer of call sequences.
TEST(NormalWriters, CarriedNameThatIsNotOneWord) {
  const struct { const char* carried; bool sent; } rows[] = {
      {" -c scene.inc", false}, {"a b.inc", false}, {"scene.inc ", false}, {"scene.inc", true}};
  for (auto& r : rows) {
    for (procfn fn : {v_smoothnorm, v_smoothnorm2}) {
      putmesh(tetra());
      tokreset();
      tokget(r.carried, 1, ':');
      written w = runwriter(fn, "130");
      EXPECT_EQ(!w.cmds.empty(), r.sent) << "'" << r.carried << "'";
      EXPECT_EQ(w.data, r.sent ? w.data : "130");
      EXPECT_STREQ(tokget("", 1, ' '), r.carried) << "the carried-over token is as the call found it";
    }
  }
  // As scripts meet it: a face batch's colour field is the last token found.
  putmesh(tetra());
  tokreset();
  EXPECT_EQ(callproc(v_loadfce, "5:0: -c scene.inc").data, "Object 0 with 4 Faces Loaded");
  EXPECT_TRUE(runwriter(v_smoothnorm2, "130").cmds.empty());
}

TEST(NormalWriters, LongArgumentSendsNothing) {
  putmesh(tetra());
  std::string arg = "130 0 tet.inc " + std::string(1100, '0');
  for (procfn fn : {v_smoothnorm, v_smoothnorm2}) {
    written w = runwriter(fn, arg);
    EXPECT_EQ(w.code, RCONT);
    EXPECT_TRUE(w.cmds.empty());
    EXPECT_EQ(w.data, arg);
  }
}

TEST(SmoothNorm, LinesLongerThanTheChannelSendNothing) {
  // The second corner's line: "/write " + 99-character name + " <" + x + ","
  // + y + "," + z + ">," with x = 1e300 (308 characters), y = -1e300 (309)
  // and z = 1e286 (294): 1023 characters, the most the channel carries.
  const std::string name(99, 'f');
  const struct { double z; bool sent; } rows[] = {{1e286, true}, {1e287, false}, {1e308, false}};
  for (auto& r : rows) {
    putmesh({{{0, 0, 0}, {1e300, 1e300, r.z}, {0, 1, 0}}, {{1, 2, 3}}});
    std::string arg = "45 1 " + name + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    written w = runwriter(v_smoothnorm, arg);
    EXPECT_EQ(w.code, RCONT);
    if (!r.sent) {
      EXPECT_TRUE(w.cmds.empty()) << r.z;
      EXPECT_EQ(w.data, arg);
      continue;
    }
    ASSERT_EQ(w.cmds.size(), 8u);
    EXPECT_EQ(w.cmds[3].size(), 1023u);
    EXPECT_EQ(w.cmds[3].compare(w.cmds[3].size() - 2, 2, ">,"), 0);
    EXPECT_EQ(w.data, "/write " + name + " }");
  }
}

TEST(NormalWriters, CountsOutsideTheTables) {
  // Counts beyond the tables are read as the tables' capacities.
  putmesh(tetra());
  objtab[0].nfce = -4;
  objtab[0].npnt = -1;
  written w = runwriter(v_smoothnorm2, "130 0 f");
  EXPECT_EQ(w.cmds, writes("f", {"normal_vectors {", "0,", "}", "normal_indices {", "0,", "}"}));
  w = runwriter(v_smoothnorm, "130 1 f 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_TRUE(w.cmds.empty());
}

}  // namespace
