// vmesh: converts a model (OBJ, STL, PLY, OFF and whatever else Assimp reads)
// into the point and face files that loadpntfile and loadfcefile read, and
// previews it as the library draws it, through vhost.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "model.h"  // the library's simplifier and capacities (scene.h's)
#include "vmesh.h"

// ---- the memory a model may take ----------------------------------------------
// A model file may declare far more than it holds (Assimp's test file
// invalid/OutOfMemory.off: 309 bytes that declare about 3.5e15 points), and
// the importer grows its arrays towards that until the kernel kills the
// process. Every operator new of the program counts against MEMCAP; one
// past it throws std::bad_alloc, which the importer reports as a failed read.
static constexpr size_t MEMCAP = size_t(2) << 30;
// Counts the usable size malloc reports for a block, not the size asked for, so that operator
// delete can take the same amount off again from the pointer alone.
static std::atomic<size_t> memused;
// Stays true once set. readmodel tests it straight after the import, since the reader turns the
// exception into an ordinary failed read.
static std::atomic<bool> memrefused;
static std::atomic<size_t> refusedask, refusedheld;  // the first refused request, and what was in use then

// The test for used > MEMCAP comes first because the count can pass the cap: the usable size added
// below may exceed n. Without it MEMCAP - used would wrap round to a huge number and let the
// request through. For example, with 1.5 GB in use there is room for 512 MB, so a request for 600
// MB throws.
void* operator new(size_t n) {
  size_t used = memused.load();
  if (used > MEMCAP || n > MEMCAP - used) {
    // exchange returns the old value, so the first refusal alone records its figures; a later,
    // smaller request refused while the reader unwinds can't overwrite them.
    if (!memrefused.exchange(true)) refusedask = n, refusedheld = used;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which the next line would take for running out of memory, while
  // operator new must return a real pointer for a size of zero.
  void* p = malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  memused += malloc_usable_size(p);
  return p;
}
void* operator new[](size_t n) { return operator new(n); }
// Goes through the throwing form so that the cap and the count hold here too; a refusal comes back
// as null instead of an exception.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// The memory came from malloc in operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (!p) return;
  // The size has to be read before free, after which the block may no longer be looked at.
  memused -= malloc_usable_size(p);
  free(p);
}
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept { operator delete(p); }
// The size passed in is ignored: it is the size asked for, while the count was raised by the
// usable size.
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

const char* usage =
    "usage: vmesh MODEL [options]\n"
    "\n"
    "Converts MODEL (OBJ, STL, PLY, OFF, and the other formats Assimp reads) into a point\n"
    "file and a face file for vertigon's loadpntfile and loadfcefile, and prints the calls\n"
    "that load them. Faces are triangulated and points with identical positions joined.\n"
    "\n"
    "  -o PREFIX         write PREFIX.pnt and PREFIX.fce (default: the model's base name)\n"
    "  --centre          move the centre of the bounding box to the origin\n"
    "  --unit            scale so that the bounding box's largest side is 1\n"
    "  --colour          end each face line with its material's diffuse colour (RGB integer)\n"
    "  --simplify        reduce a model beyond the library's capacities (24,999 points,\n"
    "                    49,999 faces) below them; without it such a model is refused\n"
    "  --preview DIR     render views of the model through vertigon and vhost into DIR:\n"
    "                    one PNG a view, sheet.png with all of them, and preview.vhs, the\n"
    "                    vhost script that drew them\n"
    "  --mode M          1 dots, 2 wireframe, 3 filled faces (default 3); 4 filled faces\n"
    "                    with a depth test, 5 the same smooth-shaded (both through dobjpic)\n"
    "  --samples N       1, or 4 to anti-alias modes 4 and 5 (default 1)\n"
    "  --pic             draw the views with dobjpic (one picture each) instead of dobjbuf\n"
    "  --views N         number of views around the model (default 8)\n"
    "  --size WxH        size of each view in pixels (default 320x240)\n"
    "  --labels          write the corner numbers of front-facing faces\n"
    "  --pov FILE        write a POV-Ray scene that renders the model smooth-shaded from\n"
    "                    the normals smoothnorm2 writes (run by the preview, in DIR)\n"
    "  --vhost PATH      the vhost program (default: next to vmesh)\n"
    "  -q                no progress lines\n"
    "  -h, --help        this text\n";

// An empty string means that the option wasn't given: main then derives the prefix from the
// model's name, skips the preview, or looks for vhost beside vmesh.
struct options {
  std::string model, prefix, preview, pov, vhost;
  bool centre = false, unit = false, colour = false, simplify = false, labels = false, quiet = false, pic = false;
  int mode = 3, views = 8, width = 320, height = 240, samples = 1;
};

// Ends the program with status 1. Callers rely on its not returning: they go on without an else,
// as if the condition they tested were now false.
[[noreturn]] void fail(const std::string& msg) {
  fprintf(stderr, "vmesh: %s\n", msg.c_str());
  exit(1);
}

// Goes to stderr, so that stdout carries just the result lines and the calls that main prints.
void progress(const options& o, const std::string& msg) {
  if (!o.quiet) fprintf(stderr, "vmesh: %s\n", msg.c_str());
}

// Accepts a whole decimal number from 1 to 100000. Text after the digits fails through *end, so
// "12x" is refused, and an empty string through *s. A number too large for long comes back from
// strtol as its limit, which the range test refuses as well, so the cast to int can't lose
// anything.
int intarg(const char* s, const char* what) {
  char* end;
  long v = strtol(s, &end, 10);
  if (*s == 0 || *end || v < 1 || v > 100000) fail(std::string("bad ") + what + ": " + s);
  return (int)v;
}

options parse(int argc, char** argv) {
  options o;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    // Moves i on to the value, so the loop doesn't read it again as an option or a model. The
    // value is taken as it stands, even if it begins with '-'.
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) fail("option " + a + " needs a value");
      return argv[++i];
    };
    if (a == "-h" || a == "--help") {
      fputs(usage, stdout);
      exit(0);
    } else if (a == "-o") o.prefix = next();
    else if (a == "--centre" || a == "--center") o.centre = true;
    else if (a == "--unit") o.unit = true;
    else if (a == "--colour" || a == "--color") o.colour = true;
    else if (a == "--simplify") o.simplify = true;
    else if (a == "--labels") o.labels = true;
    else if (a == "-q") o.quiet = true;
    else if (a == "--pic") o.pic = true;
    else if (a == "--preview") o.preview = next();
    else if (a == "--pov") o.pov = next();
    else if (a == "--vhost") o.vhost = next();
    else if (a == "--mode") {
      o.mode = intarg(next(), "mode");
      if (o.mode > 5) fail("mode must be 1 to 5");
    } else if (a == "--samples") {
      o.samples = intarg(next(), "sample count");
      if (o.samples != 1 && o.samples != 4) fail("samples must be 1 or 4");
    } else if (a == "--views") o.views = intarg(next(), "view count");
    else if (a == "--size") {
      std::string s = next();
      // Splits at the first x: "320x240" gives 320 and 240, while "320x240x2" leaves "240x2" for
      // the height, which intarg refuses.
      size_t x = s.find('x');
      if (x == std::string::npos) fail("size must be WxH, e.g. 320x240");
      o.width = intarg(s.substr(0, x).c_str(), "width");
      o.height = intarg(s.substr(x + 1).c_str(), "height");
      if (o.width < 16 || o.height < 16 || o.width > 4096 || o.height > 4096)
        fail("size must lie from 16x16 to 4096x4096");
    } else if (!a.empty() && a[0] == '-') fail("unknown option " + a + " (see vmesh --help)");
    else if (o.model.empty()) o.model = a;
    else fail("one model at a time");
  }
  // A missing model ends with status 2 and the usage on stderr; the errors that go through fail
  // end with 1.
  if (o.model.empty()) {
    fputs(usage, stderr);
    exit(2);
  }
  if (o.views > 64) fail("at most 64 views");
  // Checks that involve two options wait until the loop is over, so that their order on the
  // command line doesn't matter: --samples 4 --mode 5 is as good as the reverse.
  if (o.samples != 1 && o.mode < 4) fail("--samples needs --mode 4 or 5");
  if (o.mode >= 4) o.pic = true;  // dobjbuf draws no faces in these modes
  if (!o.pov.empty() && o.preview.empty()) fail("--pov needs --preview: the preview run writes the normals");
  return o;
}

std::string megabytes(size_t n) {
  char b[48];
  snprintf(b, sizeof b, "%.1f MB", (double)n / (1 << 20));
  return b;
}

// Drops the directory and the last extension: "models/car.v2.obj" gives "car.v2". A name whose
// only dot comes first, such as ".obj", is kept whole, as cutting there would leave nothing.
std::string basename(const std::string& path) {
  size_t s = path.find_last_of('/');
  std::string b = s == std::string::npos ? path : path.substr(s + 1);
  size_t d = b.find_last_of('.');
  return d == std::string::npos || d == 0 ? b : b.substr(0, d);
}

// Reads every triangle of every mesh of the scene, node transforms applied,
// and joins points of identical position.
vmodel readmodel(const options& o) {
  // The importer owns the scene that ReadFile returns, so sc is valid only while imp lives. What
  // the caller needs is copied into m before the return.
  Assimp::Importer imp;
  // Makes the SortByPType step drop points and lines, which would otherwise come out as meshes of
  // their own.
  imp.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  const aiScene* sc = imp.ReadFile(o.model, aiProcess_Triangulate | aiProcess_PreTransformVertices |
                                                aiProcess_SortByPType | aiProcess_JoinIdenticalVertices);
  // Has to come before the general test below: a refused allocation also ends as a failed read,
  // and the importer's own message wouldn't give the sizes.
  if (memrefused)
    fail("cannot read " + o.model + ": the reader asked for " + megabytes(refusedask) + " more with " +
         megabytes(refusedheld) + " in use, past the " + std::to_string(MEMCAP >> 30) +
         " GB a model may take (a model that large, or a file that declares more points or faces than it holds)");
  if (!sc || !sc->mRootNode || (sc->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
    fail("cannot read " + o.model + ": " + imp.GetErrorString());
  vmodel m;
  // Shared by all meshes, so that corners on the seam between two meshes become one point.
  // Positions are compared byte for byte, with no tolerance: points that differ in the last bit
  // stay separate.
  std::unordered_map<std::string, int> seen;  // position bytes -> point index
  for (unsigned k = 0; k < sc->mNumMeshes; k++) {
    const aiMesh* me = sc->mMeshes[k];
    if (!(me->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
    int col = 0;
    if (o.colour && me->mMaterialIndex < sc->mNumMaterials) {
      aiColor4D d;
      if (sc->mMaterials[me->mMaterialIndex]->Get(AI_MATKEY_COLOR_DIFFUSE, d) == AI_SUCCESS) {
        // Clamping first keeps each channel within 0 to 255, so that none spills into its
        // neighbour when they are packed. A diffuse colour of (1, 0.5, 0) gives 255, 128 and 0,
        // packed as 255 + 256 * 128 = 33023.
        auto byte = [](float c) { return (int)std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
        col = byte(d.r) + 256 * byte(d.g) + 65536 * byte(d.b);
        if (col == 0) col = 1;  // 0 would mean "no colour": the call's default
      }
    }
    // Leads from this mesh's vertex numbers, which start at 0 in every mesh, to the numbers in
    // m.pnt; the faces below can be translated only once it is filled.
    std::vector<int> map(me->mNumVertices);
    for (unsigned v = 0; v < me->mNumVertices; v++) {
      vec3 p{me->mVertices[v].x, me->mVertices[v].y, me->mVertices[v].z};
      std::string key((const char*)&p, sizeof p);
      auto it = seen.find(key);
      if (it == seen.end()) {
        it = seen.emplace(key, (int)m.pnt.size()).first;
        m.pnt.push_back(p);
      }
      map[v] = it->second;
    }
    for (unsigned f = 0; f < me->mNumFaces; f++) {
      const aiFace& fa = me->mFaces[f];
      if (fa.mNumIndices != 3) continue;
      // fce and fcol grow together: entry i of fcol is the colour of face i, and 0 stands for
      // none.
      m.fce.push_back({map[fa.mIndices[0]], map[fa.mIndices[1]], map[fa.mIndices[2]]});
      m.fcol.push_back(col);
    }
  }
  if (m.fce.empty()) fail(o.model + " has no triangles or polygons");
  // The library would read such a point's text as a number it draws nowhere,
  // and --centre and --unit would turn every point into it.
  for (size_t i = 0; i < m.pnt.size(); i++) {
    const vec3& p = m.pnt[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      fail(o.model + ": point " + std::to_string(i + 1) + " has a coordinate that is not a finite number (" +
           numtext(p.x) + " " + numtext(p.y) + " " + numtext(p.z) + ")");
  }
  return m;
}

// Drops points no face names and numbers the rest in order of first use.
void compact(vmodel& m) {
  // The new number of each old point, or -1 while no face has named it. Faces {5, 2, 9} and {2, 9,
  // 7} give 5, 2, 9 and 7 the numbers 0, 1, 2 and 3, so they become {0, 1, 2} and {1, 2, 3}.
  std::vector<int> id(m.pnt.size(), -1);
  std::vector<vec3> pnt;
  for (auto& f : m.fce)
    for (int& c : f) {
      if (id[c] < 0) {
        id[c] = (int)pnt.size();
        pnt.push_back(m.pnt[c]);
      }
      // c is a reference into the face, so this renumbers m.fce in place.
      c = id[c];
    }
  // Waits until the loop is done, because the loop still looks points up by their old numbers.
  m.pnt.swap(pnt);
}

// Simplifies below the library's capacities with loadmodel's own simplifier
// (scene/simplify.cpp), so that vmesh --simplify writes the mesh loadmodel
// would hold: the same triangles, each face keeping a colour of its own.
void simplify(vmodel& m, const options& o) {
  // meshbuild holds the corners in one flat list, three to a face, with one colour a face; the
  // mesh is copied into that form and back again below.
  meshbuild b;
  b.pnt = m.pnt;
  for (size_t i = 0; i < m.fce.size(); i++) {
    b.tri.insert(b.tri.end(), {m.fce[i][0], m.fce[i][1], m.fce[i][2]});
    b.col.push_back(m.fcol[i]);
  }
  ::simplify(b, 0);
  // The result is checked rather than assumed to fit. The number of colours stands for the number
  // of faces, and a mesh with no faces left counts as a failure too.
  if (b.pnt.size() > (size_t)MAXPNT || b.col.size() > (size_t)MAXFCE || b.col.empty())
    fail("cannot simplify the model below " + std::to_string(MAXPNT) + " points and " + std::to_string(MAXFCE) +
         " faces");
  m.pnt.swap(b.pnt);
  m.fce.clear();
  // Face i has its corners at 3i, 3i + 1 and 3i + 2 of the flat list; face 2, for instance, takes
  // entries 6, 7 and 8.
  for (size_t i = 0; i < b.col.size(); i++) m.fce.push_back({b.tri[3 * i], b.tri[3 * i + 1], b.tri[3 * i + 2]});
  m.fcol.swap(b.col);
  progress(o, "simplified to " + std::to_string(m.pnt.size()) + " points and " +
                  std::to_string(m.fce.size()) + " faces");
}

// Moves first, then scales by one factor for all axes, which keeps the proportions. With both
// options, a box from (2, 0, 0) to (6, 2, 1) has its centre at (4, 1, 0.5) and a largest side of
// 4, so its corner (6, 2, 1) goes to (0.5, 0.25, 0.125). With --unit alone c stays zero and the
// scaling is about the origin: x then runs from 0.5 to 1.5.
void transform(vmodel& m, const options& o) {
  vbox b = bounds(m);
  vec3 c{0, 0, 0};
  if (o.centre) c = {(b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, (b.lo.z + b.hi.z) / 2};
  double s = 1;
  double side = std::max({b.hi.x - b.lo.x, b.hi.y - b.lo.y, b.hi.z - b.lo.z});
  // If all points coincide the side is 0; the scale then stays 1 instead of dividing by zero.
  if (o.unit && side > 0) s = 1 / side;
  for (auto& p : m.pnt) p = {(p.x - c.x) * s, (p.y - c.y) * s, (p.z - c.z) * s};
}

// A program in vmesh's own directory.
std::string besidevmesh(const char* prog) {
  char self[4096];
  // readlink writes no terminating zero, so the string below is built from the length it returns.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  // Without the program's own path the bare name is returned, with no directory in front.
  if (n <= 0) return prog;
  std::string dir(self, (size_t)n);
  return dir.substr(0, dir.find_last_of('/') + 1) + prog;
}

// Binary mode keeps the "\r\n" line ends as they were built. The result of fclose counts as well,
// since buffered text may reach the disk only then and a full disk would show up there.
void writefile(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f || fwrite(text.data(), 1, text.size(), f) != text.size() || fclose(f) != 0)
    fail("cannot write " + path);
}

}  // namespace

// Needs at least one point, as the box starts from the first. Starting there rather than at zero
// keeps the origin out of the box of a model that lies away from it.
vbox bounds(const vmodel& m) {
  vbox b{m.pnt[0], m.pnt[0]};
  for (auto& p : m.pnt) {
    b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
    b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
  }
  return b;
}

// to_chars gives the shortest text that reads back as the same double, such as "0.1", and doesn't
// depend on the locale. It writes no terminating zero, hence the string's end at r.ptr; 32
// characters hold any double.
std::string numtext(double v) {
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

std::string pnttext(const vmodel& m) {
  std::string t;
  for (auto& p : m.pnt) t += numtext(p.x) + " " + numtext(p.y) + " " + numtext(p.z) + "\r\n";
  return t;
}

// Corners count from 0 in memory and from 1 in the file: face {0, 1, 2} with colour 255 becomes "1
// 2 3 255", or "1 2 3" without colours.
std::string fcetext(const vmodel& m, bool colour) {
  std::string t;
  for (size_t i = 0; i < m.fce.size(); i++) {
    auto& f = m.fce[i];
    t += std::to_string(f[0] + 1) + " " + std::to_string(f[1] + 1) + " " + std::to_string(f[2] + 1);
    if (colour) t += " " + std::to_string(m.fcol[i]);
    t += "\r\n";
  }
  return t;
}

int main(int argc, char** argv) {
  options o = parse(argc, argv);
  progress(o, "reading " + o.model);
  vmodel m = readmodel(o);
  // Comes before the capacity test, so that points no face uses don't count towards the limit.
  compact(m);
  progress(o, "read " + std::to_string(m.pnt.size()) + " points and " + std::to_string(m.fce.size()) + " faces");
  if (m.pnt.size() > (size_t)MAXPNT || m.fce.size() > (size_t)MAXFCE) {
    if (!o.simplify)
      fail(o.model + " has " + std::to_string(m.pnt.size()) + " points and " + std::to_string(m.fce.size()) +
           " faces; vertigon holds at most 24,999 points and 49,999 faces (use --simplify)");
    simplify(m, o);
  }
  // Runs after compact and simplify, so that the bounding box is that of the points actually
  // written; a stray unused point would shift the centre and shrink the model.
  transform(m, o);

  std::string prefix = o.prefix.empty() ? basename(o.model) : o.prefix;
  // The name without its directories: "out/cube" gives "cube". With no slash find_last_of returns
  // npos, and adding 1 wraps to 0, which takes the whole prefix; "out/" gives an empty name and is
  // refused below.
  std::string name = prefix.substr(prefix.find_last_of('/') + 1);
  if (name.empty() || prefix.find_first_of(": \t") != std::string::npos)
    fail("output names must not contain ':' or spaces (the host's file commands cut them there)");
  // What the loaders refuse: a name over 99 characters, a control character
  // or '|' (it would split the host's command).
  for (unsigned char c : prefix)
    if (c < 32 || c == 127 || c == '|')
      fail("output names must not contain '|' or control characters (the loaders refuse them)");
  // The 4 is for ".pnt" or ".fce", which leaves at most 95 characters for the prefix, directories
  // included.
  if (prefix.size() + 4 > 99)
    fail("output names must stay within 99 characters with .pnt (the loaders take no longer name): " + prefix +
         ".pnt has " + std::to_string(prefix.size() + 4));
  writefile(prefix + ".pnt", pnttext(m));
  writefile(prefix + ".fce", fcetext(m, o.colour));
  printf("wrote %s.pnt (%zu points) and %s.fce (%zu faces)\n", prefix.c_str(), m.pnt.size(), prefix.c_str(),
         m.fce.size());
  printf("load it in a script with:\n");
  printf("  //echo -a $dll(vertigon.dll, loadpntfile, 0:1:%zu:%s.pnt)\n", m.pnt.size(), prefix.c_str());
  printf("  //echo -a $dll(vertigon.dll, loadfcefile, 0:1:%zu:%s.fce)\n", m.fce.size(), prefix.c_str());

  if (!o.preview.empty()) {
    // Filled by position, so the order here must follow the order of the fields in previewopts;
    // several neighbours share a type, and the compiler wouldn't notice a swap.
    previewopts p{o.preview, name, o.vhost, o.pov, o.mode, o.views, o.width, o.height, o.labels, o.colour, o.quiet, o.pic, o.samples};
    if (p.vhost.empty()) p.vhost = besidevmesh("vhost");
    preview(m, p);
  }
  return 0;
}
