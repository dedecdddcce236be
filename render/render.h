// Renderer: the render calls dobjbuf, dobjpic and dobjview, their frame
// pipeline, drawing order and sinks (render/README.md lists the files). The
// vector helpers are geom.h's, the frame buffer and its BMP bytes
// framebuf.h's, the depth rasterizer depth.h's.
//
// One frame pipeline (pipeline.cpp) reads the arguments, transforms, keys,
// orders and projects, then shades each face and hands it to a sink: the
// host's commands (cmdsink.cpp) or a picture (dobjpic.cpp, which picks the
// picture sink by mode: flatpic.cpp for modes 1 to 3, depthpic.cpp for 4
// and 5).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "geom.h"

// What floorint gives for a value that is not finite or does not fit.
constexpr int FLOORBAD = -2147483647 - 1;

// A face whose key is not above this (or is not a number) has no place by
// its key: it is drawn after all the others.
constexpr double KEYFLOOR = -9999999999.0;

void bmpdrop();                                              // dobjpic's BMP file closed and removed (the host unloads the library)
size_t picheld();                                            // bytes dobjpic keeps between frames: the picture and the file's bytes

// Floor as a 32-bit integer; FLOORBAD if not finite or out of range. Inline
// and without the C library's floor: a frame floors eight values a face.
inline int floorint(double v) {
  if (!(v >= -2147483648.0 && v < 2147483648.0)) return FLOORBAD;  // NaN too
  int i = (int)v;  // toward zero, then down for negative fractions
  return i > v ? i - 1 : i;
}

// ---- the light angle in whole degrees (lightdeg.cpp) ---------------------------

// floorint(dotangle(d) * RADDEG) steps down at 180 doubles (render/gen/
// lightcut.cpp says why): its angle is at least k exactly when d <
// lightcut[k], k = 1..180 (render/lightcut.h, generated).
constexpr int LIGHTCUTS = 182;  // the 180 steps, and one entry beyond each end
extern const double lightcut[LIGHTCUTS];
// The first guess by d: -1..1 in parts of 1/LIGHTSTEPS, each holding at most
// one step (lightdeg.cpp proves it as it builds the table; the closest two,
// at 1 and 2 degrees, lie 0.00046 apart), each part's entry the least angle
// of its d: the angle is the entry or one more.
constexpr int LIGHTSTEPS = 2048;
struct lightguess {
  unsigned char g[2 * LIGHTSTEPS + 1];
};
extern const lightguess lightfirst;

// The light angle of a unit normal and light with dot product d:
// floorint(dotangle(d) * RADDEG), the same integer for every double, from
// the table instead of an arc cosine; 90 for NaN (an infinite light or
// corner has no direction: the face is shaded as one of zero area), as
// every caller takes it.
inline int lightdeg(double d) {
  if (!(d > -1.0 && d < 1.0)) return d >= 1.0 ? 0 : d <= -1.0 ? 180 : 90;
  int g = lightfirst.g[(int)(d * LIGHTSTEPS + LIGHTSTEPS)];  // the product exact, the sum rounded
  return g + (d < lightcut[g + 1]);
}

// The call's copies of light and eye, which vecangle divides by their
// length at every face. Once a division leaves the vector unchanged every
// later one would too, and they are skipped: settled.
struct callvec {
  vec3 v;
  bool settled;
};
void callunit(callvec& c);                                   // c divided by its length, as vecangle would (skipped once settled)
double callcos(callvec& c, vec3& n);                         // the cosine of vecangle(c, n), with its effects on c and n

// The facing test: the angle between the unit eye and the unit normal (d is
// their dot product, as vecangle takes it), less the angle seen from the
// eye's tip between (0, 0, 1) and the face's first corner p1, in whole
// degrees; a face is front-facing below 90.
int faceang(double d, const vec3& eye, const vec3& p1);
bool facefront(double d, const vec3& eye, const vec3& p1);   // faceang(d, eye, p1) < 90, mostly without an arc cosine

// Drawing order of faces 1..nfce by their keys fkey[1..nfce]: forder[1..nfce]
// gets the faces with a key above KEYFLOOR in decreasing key (equal keys in
// increasing face number), then the others in increasing face number.
void faceorder(const double* fkey, int nfce, int* forder);

// ---- picture options of dobjview and dobjscene (viewopts.cpp) ------------------

// What the NAME=VALUE words set; a field left as it is here is today's
// picture. light and flip apply to every mode (dobjview sets the light and
// flip from them), the others to modes 4 and 5 (the depth sink).
struct viewopts {
  bool light = false;
  double az = 0, el = 0;       // light=AZ:EL, degrees: AZ to the right of the view axis, EL up
  bool cosine = false;         // shade=cos: colour x (ambient + diffuse max(0, n.l)) / 255
  int ambient = 40, diffuse = 215;
  double spec = 0;             // spec=K:SHINE: K (0: none) added at most to each channel, Blinn-Phong
  int shine = 0;
  long long bg = -1;           // bg=RGB, -1 none
  int flip = -1;               // flip=0|1, -1 not given
  int cull = 0;                // 0 not given (every face, lit from its front), 1 back, 2 none
  long long edges = -1;        // edges=RGB, -1 none
  bool fog = false;            // fog=NEAR:FAR:RGB, view-space depth
  double fognear = 0, fogfar = 0;
  long long fogcol = 0;
  // The depth sink takes the options' path (else its own, today's pixels).
  bool depthpath() const { return cosine || spec > 0 || cull || edges >= 0 || fog; }
};
// One NAME=VALUE word into v for a frame of mode; false: out (cap bytes)
// holds "option NAME: what is wrong".
bool optread(const char* word, int mode, viewopts& v, char* out, size_t cap);
vec3 optlight(double az, double el);                                     // the view-space light of light=AZ:EL (towards the light)

// ---- the frame pipeline (pipeline.cpp) -----------------------------------------

constexpr int WINCAP = 16;  // window names: 15 characters and the terminator

// The 31 arguments, in token order.
struct drawargs {
  char bufwin[WINCAP];  // buffer window of the filled mode
  char tgtwin[WINCAP];  // target window
  int defcol;            // colour of faces whose stored colour is 0
  double scale;
  int cx, cy;            // projection centre; the drawable area is 2cx by 2cy
  int obj;
  int mode;              // 1 dots, 2 wireframe, 3 filled, other: no faces
  int flip;              // non-zero: normals against the stored corner order
  int labels;            // 1 front faces, 2 (and up) back faces, 3 all, 0 or below none
  int focal;             // pixels per unit of x/z
  vec3 xaxis, yaxis, zaxis, shift, eye, light;
  int boost, ambient;    // -255..255
  // Counted, not carried (a token left out takes its default): modes 4 and 5.
  double angle = 60.0;   // 32: mode 5's smoothing angle in degrees
  int samples = 1;       // 33: samples a pixel, 1, or 4 for 2 and more
  long long edge = -1;   // 34: 4 samples: the colour silhouettes blend towards; -1 none
  const viewopts* opt = nullptr;  // dobjview's and dobjscene's picture options; null: none
};

// The filled mode keys out everything around a face with this colour: red,
// green and blue all 1. No face colour has a red byte below 2.
constexpr int KEYCOL = 65793;

// The corners of a face on screen (x or y FLOORBAD where z is 0 or the
// value does not fit).
struct corners {
  int x[3], y[3];
};

// One face as the pipeline hands it to a sink, in drawing order.
struct faceout {
  int k;           // face number
  int fill, edge;  // shaded colours: fillcol, and edgecol (fillcol with blue one lower)
  bool front;      // the facing test's verdict (computed in mode 3 only; false elsewhere)
  corners c;       // the projected corners
  int lightang = 90;  // the light angle in whole degrees (0..180; 90 where it is not a number)
};

// A sink takes the faces of a frame; to is its own state.
typedef void (*facesink)(void* to, const drawargs& a, const faceout& f);
// Labels: one corner's point number at its projected place.
typedef void (*labelsink)(void* to, const drawargs& a, int x, int y, int num);

// The call's light and eye, as the faces' pass leaves them for the labels
// (framefaces starts them as a's light and eye, not settled; a pass of its
// own over frameshade starts them so too).
struct framevecs {
  callvec light, eye;
  bool bynumber = false;  // the depth sink's faces went by number (framefaces' depth pass), not in drawing order
};

// The shading rule of every filled mode: the channels of colour c less the
// light angle (each at least 2), then boost (lit faces: angle below 90) and
// ambient added, each clamped to 2..255.
void shadech(int c, int lightang, int boost, int ambient, int* ch);

// A face naming a point outside 0..np is never read, and draws nothing.
inline bool fcereadable(const int* v, int np) {
  return v[0] >= 0 && v[0] <= np && v[1] >= 0 && v[1] <= np && v[2] >= 0 && v[2] <= np;
}
// A face's normal as a cross product: (P2 - P1) x (P3 - P1), or with flip
// (P2 - P3) x (P1 - P3).
inline vec3 normalof(const vec3& p1, const vec3& p2, const vec3& p3, int flip) {
  return flip ? veccross(vecsub(p2, p3), vecsub(p1, p3)) : veccross(vecsub(p2, p1), vecsub(p3, p1));
}

bool framestart(const char* data, drawargs& a);                          // the arguments; false: the call draws nothing (tokens rewound)
void frameview(const drawargs& a);                                       // transform, keys and normals, drawing order, projection
void frameshade(const drawargs& a, framevecs& fv, int k, faceout& f);   // face k shaded (and its facing test in mode 3), its corners
void framefaces(const drawargs& a, framevecs& fv, facesink sink, void* to); // frameview, then every readable face in drawing order to sink (the depth sink's by number: no keys, order or projection)
// The light as the faces' pass divides it, face after face: lit[k] after
// the (k + 1)th division; the count k until one leaves lit[k - 1] as it is
// (that one for every later face), or 0 if none within LIGHTMAX.
constexpr int LIGHTMAX = 8;
int framelight(const vec3& l, vec3* lit);
int framefirst(const drawargs& a, int m, int* first);                   // the first m readable faces in drawing order of the view in tpnt (m up to LIGHTMAX), by their keys alone; how many
void framecount(framevecs& fv, int read, int behind);                  // the depth pass's counts (faces read, wholly behind the eye), and its light and eye left as read faces leave them
void depthinorder(bool on);                                              // the depth sink's faces in drawing order as the others' (tests: the two give the same); off at load
void framelabels(const drawargs& a, framevecs& fv, labelsink sink, void* to); // the label pass after framefaces, with its eye
void framestatus(const drawargs& a, int modes);                          // laststatus's text for the frame: drawstatus, or too few tokens
// laststatus after a frame: "ok drawn N faces", and why nothing was drawn
// or shows (nothing loaded, a mode that draws no faces, the picture's note,
// no front face, every face behind the eye, a blank picture). modes: the
// highest mode the procedure draws faces in (dobjbuf 3, the others 5).
void framebegin();                                                       // a frame's counts and notes start (framestart, dobjpicdraw)
void framenote(const char* why);                                         // why the frame's picture drew no faces (a depth frame that went as commands)
void frameblank();                                                       // the frame's picture holds nothing but the key colour
void drawstatus(const drawargs& a, int drawn, int modes);
int framedrawn();                                                        // faces the last framefaces drew

// ---- the command sink (cmdsink.cpp) ------------------------------------------------

void cmdstart(void* mWnd, const drawargs& a);                            // the call's host and command heads; nothing sent yet
void cmdface(void* to, const drawargs& a, const faceout& f);             // facesink: the face as dobjbuf's commands (to unused)
void cmdlabel(void* to, const drawargs& a, int x, int y, int num);       // labelsink: one /drawtext
void cmdsend(const char* cmd);                                           // any other command of the call's, kept as the last sent
void cmdkeep(char* data);                                                // the last command sent into data (replycap bytes), if any

// ---- the picture sinks (dobjpic.cpp picks one by mode) ---------------------------

struct framebuf;  // framebuf.h

// Larger drawable areas are drawn with the commands: the picture and its
// file would take 64 MB and more (a picture window's bitmap goes to 8192).
// (The fuzz build keeps them small, as its tables.)
#ifdef VT_SMALLTABLES
constexpr long long FRAMESIDE = 256;
#else
constexpr long long FRAMESIDE = 4096;
#endif

// A frame drawn as a picture of the drawable area, from 0 0, cleared to the
// key colour; refused is set by a colour the host's commands would refuse
// (the commands must then draw the frame).
struct flatout {
  framebuf* p;
  bool refused;
};
void flatface(void* to, const drawargs& a, const faceout& f);            // facesink (to: a flatout): modes 1 to 3 as the commands leave them
// Modes 4 and 5 (depthpic.cpp, through the rasterizer of depth.h): the faces
// gathered in view space with a colour at each corner, then drawn with a
// depth test. depthstart comes before framefaces: mode 5's normals rewrite
// tpnt when they are computed again.
void depthstart(const drawargs& a);                                      // the face list emptied; mode 5's kept normals
void depthface(void* to, const drawargs& a, const faceout& f);           // facesink (to unused): face f's flat colour noted
// framefaces' pass of the depth sink by number, its points transformed
// (plain: every one ptplain): each readable face's unit normal into fvec,
// shaded at its light angle (mode 5: at its corners) and kept, or noted for
// the options' gathering (the first nlit - 1 in drawing order by the light
// as it was at them); framecount's counts.
void depthpass(const drawargs& a, framevecs& fv, bool plain, const vec3* lit, int nlit);  // lit, nlit: framelight's
bool depthend(const drawargs& a, framevecs& fv, framebuf& p);            // depthgather, then depthfinish
// A scene's frame: depthstart once, then for each object depthnext (its
// own frame of noted faces, and its smoothed normals), framefaces and
// depthgather; depthfinish draws them all through one depth buffer.
void depthnext(const drawargs& a);                                       // the next object's faces to be noted
void depthgather(const drawargs& a, framevecs& fv);                      // the noted faces of a.obj, shaded at their corners, kept
bool depthfinish(const drawargs& a, framebuf& p);                        // the kept faces drawn into p (holding the key), their ids recorded; false if memory ran out
struct dface;  // depth.h
const dface* depthkept(int* n);                                          // the faces kept since depthstart (n of them), as depthfinish draws them
// A model-space normal as the normal smoothing gives it ((a - b) x (c - b))
// carried into view space by the axes: through the cofactor matrix of the
// axes, which takes model cross products to view cross products (the
// inverse transpose scaled by the determinant, so a mirrored axis matrix
// keeps the orientation right), turned to the renderer's face normal
// (P2 - P1) x (P3 - P1), and against it when flip is set. Not unit length.
vec3 nrmview(const vec3& n, const vec3& xaxis, const vec3& yaxis, const vec3& zaxis, bool flip);

// The faces of a frame as a picture sink takes them: framefaces for one
// object (dobjpic), or every object of a scene (dobjscene.cpp).
typedef void (*framepass)(const drawargs& a, framevecs& fv, facesink sink, void* to);
void dobjpicdraw(void* mWnd, const drawargs& a, framepass pass = nullptr);  // dobjpic's frame of parsed arguments: the picture (or dobjbuf's commands), the labels
double framekey(int k);                                                  // face k's depth key in the last frameview

// ---- picking (pick.cpp) -----------------------------------------------------------

// The face ids of the last depth-tested frame of up to PICKWINS windows:
// an id is object << 16 | face (faces below 65536), 0 where no face shows.
constexpr int PICKWINS = 4;
inline uint32_t pickid(int obj, int face) { return (uint32_t)obj << 16 | (uint32_t)face; }
void pickbegin(const drawargs& a);       // a depth frame into a.tgtwin begins: its views forgotten
void pickview(const drawargs& a);        // the view object a.obj was drawn with
uint32_t* pickids(int w, int h);         // the frame's id buffer, zero; null when it would hold more than the kept bound or memory ran out
void pickend(bool drawn);                // the frame ends: its ids kept for its window if drawn, else the window's given back
void pickforget(const char* win);        // win's ids given back
size_t pickheld();                       // bytes the kept ids hold
