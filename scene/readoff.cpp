// The OFF reader: see model.h for what every reader trusts of a file
// (nothing) and where it stops.
#include <cmath>
#include <cstring>

#include "model.h"

// ---- OFF ---------------------------------------------------------------------------

// "OFF" (with the C, N, ST prefixes of per-point colours, normals and texture
// coordinates, whose values a point line may carry after x y z), the counts
// "points faces edges", a point a line and a face a line: "n i1 ... in" and
// an optional colour, three numbers 0-255 or 0.0-1.0 (and alpha).
bool readoff(const char* b, long long len, meshbuild& m) {
  cursor c{b, b + len};
  if (!firstline(c)) return fail(m, "an empty file");
  const char* w;
  int wl;
  cursor at = c;
  if (!lineword(c, w, wl)) return fail(m, "an empty file");
  if (wl >= 3 && !memcmp(w + wl - 3, "OFF", 3)) {
    std::string pre(w, (size_t)wl - 3);
    if (pre.find('4') != std::string::npos) return fail(m, "four-dimensional OFF", c.line);
    if (pre.find('n') != std::string::npos) {
      long long dim;
      if (!intword(c, m, &dim, false)) return false;
      if (dim != 3) return fail(m, "OFF of " + std::to_string(dim) + " dimensions", c.line);
    }
    if (!lineword(c, w, wl)) {
      if (!nextline(c)) return fail(m, "no counts");
    } else {
      c.p = w;  // the counts on the header's line
    }
  } else {
    c = at;  // no header: the counts come first
  }
  long long nv, nf;
  if (!intword(c, m, &nv, false) || !intword(c, m, &nf, false)) return false;
  if (nv < 0 || nf < 0) return fail(m, "a negative count", c.line);
  for (long long i = 0; i < nv; i++) {
    if (!nextline(c)) return fail(m, "the file ends after " + std::to_string(i) + " of its " + std::to_string(nv) + " points");
    double v[3];
    for (double& x : v)
      if (!realword(c, m, &x, false)) return false;
    if (m.given() >= 3ll * MODELTRICAP) {
      m.err = "too large: more than " + std::to_string(3ll * MODELTRICAP) + " points in the file";
      return false;
    }
    if (addpoint(m, v[0], v[1], v[2], c.line) < 0) return false;
  }
  for (long long i = 0; i < nf; i++) {
    if (!nextline(c)) return fail(m, "the file ends after " + std::to_string(i) + " of its " + std::to_string(nf) + " faces");
    long long n;
    if (!intword(c, m, &n, false)) return false;
    if (n < 0) return fail(m, "a face of a negative size", c.line);
    // The corners first, to know where the colour begins; a face's corners
    // are held only as far as the table of triangles could take them.
    const char* corners = c.p;
    for (long long j = 0; j < n; j++) {
      long long k;
      if (!intword(c, m, &k, false)) return false;
      if (k < 0 || k >= m.given())
        return fail(m, "face " + std::to_string(i + 1) + " names a point the file does not have", c.line);
    }
    int col = 0;
    double rgb[4];
    int nc = 0;
    bool frac = false;
    while (nc < 4 && lineword(c, w, wl)) {
      bool finite;
      if (!wordreal(w, wl, &rgb[nc], &finite) || !finite) break;
      frac = frac || memchr(w, '.', (size_t)wl);
      nc++;
    }
    if (nc >= 3) {
      int ch[3];
      for (int k = 0; k < 3; k++) ch[k] = colbyte(frac ? std::floor(rgb[k] * 255 + 0.5) : rgb[k]);
      col = ch[0] + 256 * ch[1] + 65536 * ch[2];
      if (col == 0) col = 1;
    }
    cursor again{corners, c.end, c.line};
    polyfan f;
    for (long long j = 0; j < n; j++) {
      long long k;
      intword(again, m, &k, false);
      if (!fanadd(m, f, (int)k, col)) return false;
    }
  }
  return true;
}
