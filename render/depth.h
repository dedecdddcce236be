// The depth rasterizer of dobjpic's modes 4 and 5: view-space triangles with
// a colour at each corner, drawn with a per-pixel depth test into a picture
// of the drawable area. Plain C++ on doubles and 64-bit integers (32-bit
// ones where they are exact, see SMALLBOX), so that both builds give the
// same pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "geom.h"

// Faces are clipped at this distance in front of the eye: nothing at or
// behind the eye is drawn. (A power of two: the clip's ratios stay exact.)
constexpr double ZNEAR = 1.0 / 1048576;

// Screen positions are held in 1/SUBPIX of a pixel; faces are clipped to the
// drawable area widened by GUARDBAND pixels on each side, which keeps every edge
// function within 64 bits: (2 (GUARDBAND + side) SUBPIX)^2 < 2^62.
constexpr int SUBBITS = 8;
constexpr long long SUBPIX = 1LL << SUBBITS;
constexpr double GUARDBAND = 262144.0;

// A triangle whose corners' box is at most SMALLBOX (in 1/SUBPIX) wide and
// high is filled with 32-bit edge functions. The fill reads the edge
// function of an edge from corner i to corner j, less the top-left rule's 1,
//   (xj - xi)(py - yi) - (yj - yi)(px - xi) - 1,
// only at points within the box widened by one pixel on each side (a
// pixel's corner lies less than a pixel left of and above its first
// sample, which lies in the box; its samples less than a pixel right of and
// below its corner), where for a box of W x H its size is at most
//   W (H + SUBPIX) + H (W + SUBPIX) + 1 = 2 W H + SUBPIX (W + H) + 1,
// below 2^31 for W, H <= SMALLBOX (125 pixels): 2,064,384,001.
constexpr int SMALLBOX = 125 * (int)SUBPIX;

// The depth and sample buffers of one pass over the faces take at most this
// many bytes (800 x 600 with one sample fits; with four samples it takes
// four passes); a larger area is drawn in strips of rows, each a pass.
constexpr size_t DEPTHCAP = (size_t)4 << 20;
// After a frame, a buffer holding more than this is given back: the depth
// and sample buffers never are (they stay within DEPTHCAP); the faces'
// records (32 bytes a face: its rows and its corners on the screen), kept
// only for a frame drawn in strips, are past some 131,000 faces. So is a buffer holding more than its frame used (a
// smaller frame after a larger one, the rows after a frame of one strip,
// the samples after a frame of one sample a pixel): one large frame leaves
// nothing of its size behind. A frame of one strip like the last allocates
// nothing.
constexpr size_t DEPTHKEEP = (size_t)4 << 20;

// Colours are R + 256 G + 65536 B, each channel 0..255.
struct dface {
  vec3 p[3];        // view space: the eye at the origin, looking along +z
  uint32_t col[3];  // the colour at each corner; equal corners draw the face flat
  uint32_t id = 0;  // what the id buffer records where the face shows (in the padding: still 88 bytes)
};

// An edge drawn over the faces (edges=): view space, as the faces.
struct dseg {
  vec3 a, b;
};

// An edge's sample is drawn where its depth (1/z) times 1 + EDGEBIAS
// reaches the depth buffer's: the faces either side of it lie at its own
// depth give or take a pixel's slope, a hidden edge lies behind some face
// by more than that.
constexpr double EDGEBIAS = 1.0 / 64;

// The picture options' work at each sample (dobjview's and dobjscene's
// spec=, fog= and edges=).
struct dlit {
  const vec3* nrm = nullptr;  // spec: 3 a face, the corners' unit view-space normals; null: no highlights
  vec3 half{0, 0, 0};         // the unit half vector of the light and the view axis (an eye far away)
  double spec = 0;            // the highlight's most, added to each channel
  int shine = 1;              // its exponent
  bool fog = false;
  double fognear = 0, fogfar = 1;  // view-space depth: fogcol mixed in linearly from near to far
  double fogcol[3] = {0, 0, 0};
  const dseg* segs = nullptr;  // edges over the faces, in edgecol
  int nsegs = 0;
  uint32_t edgecol = 0;
  // Set by depthdraw for the frame: a highlight's least cosine squared
  // that adds 1/256 of a level or more (below it none is added), and the
  // fog's 1/z at near and far and 1 / (far - near).
  double cut2 = 0, wnear = 0, wfar = 0, fogscale = 0;
};

struct dopts {
  int w, h;           // the picture, from 0 0
  double focal;       // pixels per unit of x/z
  double cx, cy;      // projection centre
  int samples;        // 1, or 4: anti-aliased
  long long edge;     // 4 samples: the colour uncovered samples count as; -1: none
  uint32_t key;       // what the picture holds where no face is; never drawn
  uint32_t* ids = nullptr;  // null, or w * h face ids: where a sample of a face passes the depth test, its id
  const dlit* lit = nullptr;  // null: none of the options' work (lit->nrm, if set, holds 3 n normals)
};

// The faces of one frame, drawn over px (w * h colours, row by row from the
// top, holding key where nothing is yet). Pixels no face covers are left
// alone. False if memory ran out (px is then partly drawn).
bool depthdraw(uint32_t* px, const dopts& o, const dface* f, int n);
size_t depthheld();  // bytes the rasterizer keeps between frames
