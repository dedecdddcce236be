// Pictures: the drawing rules of the host's draw commands, and BMP files.
#include "pic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

typedef long long ll;

void picclear(pic& p, uint32_t back) {
  std::fill(p.px.begin(), p.px.end(), back);
  p.maxx = p.maxy = -1;
}

void picsize(pic& p, int w, int h, uint32_t back) {
  // The bitmap shrinks only down to the largest point drawn so far, and
  // never below the size /drawsize set.
  w = std::max({w, p.maxx + 1, p.minw});
  h = std::max({h, p.maxy + 1, p.minh});
  std::vector<uint32_t> px((size_t)w * (size_t)h, back);
  for (int y = 0; y < std::min(h, p.h); y++)
    for (int x = 0; x < std::min(w, p.w); x++) px[(size_t)y * w + x] = p.px[(size_t)y * p.w + x];
  p.px.swap(px);
  p.w = w;
  p.h = h;
}

uint32_t picget(const pic& p, int x, int y) { return p.px[(size_t)y * p.w + x]; }

void picput(pic& p, int x, int y, uint32_t v) {
  p.px[(size_t)y * p.w + x] = v;
  p.maxx = std::max(p.maxx, x);
  p.maxy = std::max(p.maxy, y);
}

uint32_t inverse(uint32_t cur, uint32_t col) { return (~cur ^ col) & 0xffffff; }

// Pixels marked during one primitive. The renderer sends a fill per face, so
// a mark costs nothing to clear: a new primitive takes a new stamp, and only
// when the stamps run out is the table wiped.
struct marks {
  std::vector<uint32_t> at;
  uint32_t stamp = 0;
  void start(size_t n) {
    if (at.size() < n) at.resize(n, 0);
    if (++stamp == 0) {
      std::fill(at.begin(), at.end(), 0);
      stamp = 1;
    }
  }
  bool is(size_t i) const { return at[i] == stamp; }
  void set(size_t i) { at[i] = stamp; }
};
static marks painted, reached;

// Paints the pixels of one primitive. With -i a pixel is inverted once however
// often the primitive's parts cover it, as GDI paints one shape.
struct plot {
  pic& p;
  paint c;
  plot(pic& pp, paint cc) : p(pp), c(cc) {
    if (c.inv) painted.start(p.px.size());
  }
  void set(ll x, ll y) {
    if (x < 0 || y < 0 || x >= p.w || y >= p.h) return;
    size_t i = (size_t)y * p.w + (size_t)x;
    if (c.inv) {
      if (painted.is(i)) return;
      painted.set(i);
      p.px[i] = inverse(p.px[i], c.col);
    } else {
      p.px[i] = c.col;
    }
    p.maxx = std::max(p.maxx, (int)x);
    p.maxy = std::max(p.maxy, (int)y);
  }
};

// The indexes i in [0, n) for which a + s*i lies in [0, lim).
static void span(ll a, int s, ll lim, ll n, ll* lo, ll* hi) {
  if (s > 0) {
    *lo = -a;
    *hi = lim - 1 - a;
  } else {
    *lo = a - (lim - 1);
    *hi = a;
  }
  *lo = std::max(*lo, 0LL);
  *hi = std::min(*hi, n - 1);
}

// A one-pixel segment without its end point (GDI's LineTo): the minor
// coordinate is the major one's share rounded to the nearest pixel, a tie
// going to the smaller coordinate whichever way the line runs (the left or
// upper pixel, as GDI's diamond rule for cosmetic lines has it).
static void thinseg(plot& pl, ll x0, ll y0, ll x1, ll y1) {
  ll dx = x1 - x0, dy = y1 - y0, adx = std::llabs(dx), ady = std::llabs(dy);
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool xmajor = adx >= ady;
  ll amaj = xmajor ? adx : ady, amin = xmajor ? ady : adx;
  if (amaj == 0) return;
  ll lo, hi;
  if (xmajor)
    span(x0, sx, pl.p.w, amaj, &lo, &hi);
  else
    span(y0, sy, pl.p.h, amaj, &lo, &hi);
  int smin = xmajor ? sy : sx;
  for (ll i = lo; i <= hi; i++) {
    ll m = (2 * i * amin + amaj - (smin > 0 ? 1 : 0)) / (2 * amaj);
    if (xmajor)
      pl.set(x0 + sx * i, y0 + sy * m);
    else
      pl.set(x0 + sx * m, y0 + sy * i);
  }
}

// A round-capped segment of width size: every pixel whose centre lies within
// size/2 of it. A segment of length 0 is a dot.
static void capsule(plot& pl, ll x0, ll y0, ll x1, ll y1, ll size) {
  ll r = (size + 1) / 2;
  ll xa = std::max(std::min(x0, x1) - r, 0LL), xb = std::min(std::max(x0, x1) + r, (ll)pl.p.w - 1);
  ll ya = std::max(std::min(y0, y1) - r, 0LL), yb = std::min(std::max(y0, y1) + r, (ll)pl.p.h - 1);
  double vx = (double)(x1 - x0), vy = (double)(y1 - y0), len2 = vx * vx + vy * vy;
  double s2 = (double)size * (double)size;  // compare 4 d^2 with size^2
  for (ll y = ya; y <= yb; y++)
    for (ll x = xa; x <= xb; x++) {
      double wx = (double)(x - x0), wy = (double)(y - y0), t = wx * vx + wy * vy;
      bool in;
      if (t <= 0) {
        in = 4 * (wx * wx + wy * wy) <= s2;
      } else if (t >= len2) {
        double ex = (double)(x - x1), ey = (double)(y - y1);
        in = 4 * (ex * ex + ey * ey) <= s2;
      } else {
        double cr = wx * vy - wy * vx;
        in = 4 * cr * cr <= s2 * len2;
      }
      if (in) pl.set(x, y);
    }
}

void drawline(pic& p, paint c, ll size, const ll* xy, int npts) {
  plot pl(p, c);
  for (int i = 0; i + 1 < npts; i++) {
    const ll* a = xy + 2 * i;
    if (size <= 1)
      thinseg(pl, a[0], a[1], a[2], a[3]);
    else
      capsule(pl, a[0], a[1], a[2], a[3], size);
  }
}

void drawdot(pic& p, paint c, ll size, ll x, ll y) {
  plot pl(p, c);
  // The host's ellipse in a 2 x 2 box from x-1 y-1 is that box whole.
  if (size == 2) {
    for (ll py = y - 1; py <= y; py++)
      for (ll px = x - 1; px <= x; px++) pl.set(px, py);
    return;
  }
  capsule(pl, x, y, x, y, std::max(size, 1LL));
}

void drawrect(pic& p, paint c, ll size, ll x, ll y, ll w, ll h, bool fill, bool ellipse) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  if (w == 0 || h == 0) return;
  ll s = std::max(size, 1LL);
  ll xa = std::max(x, 0LL), xb = std::min(x + w, (ll)p.w) - 1;
  ll ya = std::max(y, 0LL), yb = std::min(y + h, (ll)p.h) - 1;
  plot pl(p, c);
  // The ellipse inscribed in the box, tested at pixel centres: with u = 2
  // (px + 1/2 - centre), inside when (u_x / w)^2 + (u_y / h)^2 <= 1. The
  // outline is what lies outside the ellipse shrunk by the border.
  double ow = (double)w, oh = (double)h, iw = (double)(w - 2 * s), ih = (double)(h - 2 * s);
  bool hollow = !fill && w > 2 * s && h > 2 * s;
  for (ll py = ya; py <= yb; py++)
    for (ll px = xa; px <= xb; px++) {
      bool in;
      if (ellipse) {
        double ux = (double)(2 * (px - x) + 1 - w), uy = (double)(2 * (py - y) + 1 - h);
        in = ux * ux * oh * oh + uy * uy * ow * ow <= ow * ow * oh * oh;
        if (in && hollow) in = ux * ux * ih * ih + uy * uy * iw * iw > iw * iw * ih * ih;
      } else {
        in = !hollow || px < x + s || px >= x + w - s || py < y + s || py >= y + h - s;
      }
      if (in) pl.set(px, py);
    }
}

void drawfill(pic& p, paint c, uint32_t c2, bool surface, ll x, ll y) {
  if (x < 0 || y < 0 || x >= p.w || y >= p.h) return;
  reached.start(p.px.size());
  // Pixels not yet painted still have their own colour, so the test reads
  // the picture as the fill found it.
  auto ok = [&](ll px, ll py) {
    size_t i = (size_t)py * p.w + (size_t)px;
    return !reached.is(i) && ((p.px[i] == c2) == surface);
  };
  plot pl(p, c);
  std::vector<std::pair<ll, ll>> todo{{x, y}};
  while (!todo.empty()) {
    auto [sx, sy] = todo.back();
    todo.pop_back();
    if (!ok(sx, sy)) continue;
    ll l = sx, r = sx;
    while (l > 0 && ok(l - 1, sy)) l--;
    while (r + 1 < p.w && ok(r + 1, sy)) r++;
    for (ll i = l; i <= r; i++) {
      reached.set((size_t)sy * p.w + (size_t)i);
      pl.set(i, sy);
    }
    for (ll ny = sy - 1; ny <= sy + 1; ny += 2) {
      if (ny < 0 || ny >= p.h) continue;
      for (ll i = l; i <= r; i++)
        if (ok(i, ny) && (i == l || !ok(i - 1, ny))) todo.push_back({i, ny});
    }
  }
}

void drawcopy(const pic& src, ll sx, ll sy, ll sw, ll sh, pic& dst, ll dx, ll dy, ll dw, ll dh,
              bool key, uint32_t keycol, bool inv) {
  if (!sw || !sh || !dw || !dh) return;
  // Source and target may be one picture: read from a copy.
  std::vector<uint32_t> same;
  const std::vector<uint32_t>& from = &src == &dst ? (same = src.px) : src.px;
  ll asw = std::llabs(sw), ash = std::llabs(sh), adw = std::llabs(dw), adh = std::llabs(dh);
  int ssx = sw < 0 ? -1 : 1, ssy = sh < 0 ? -1 : 1, sdx = dw < 0 ? -1 : 1, sdy = dh < 0 ? -1 : 1;
  ll j0, j1, k0, k1;
  span(dx, sdx, dst.w, adw, &j0, &j1);
  span(dy, sdy, dst.h, adh, &k0, &k1);
  plot pl(dst, paint{0, inv});
  for (ll k = k0; k <= k1; k++) {
    ll ry = sy + ssy * (k * ash / adh);
    if (ry < 0 || ry >= src.h) continue;
    for (ll j = j0; j <= j1; j++) {
      ll rx = sx + ssx * (j * asw / adw);
      if (rx < 0 || rx >= src.w) continue;
      uint32_t v = from[(size_t)ry * src.w + (size_t)rx];
      if (key && v == keycol) continue;
      pl.c.col = v;
      pl.set(dx + sdx * j, dy + sdy * k);
    }
  }
}

// ---- image files ------------------------------------------------------------

static void put16(unsigned char* b, unsigned v) {
  b[0] = (unsigned char)v;
  b[1] = (unsigned char)(v >> 8);
}
static void put32(unsigned char* b, unsigned v) {
  put16(b, v & 0xffff);
  put16(b + 2, v >> 16);
}

// BITMAPFILEHEADER and BITMAPINFOHEADER, 24 bits, rows bottom-up, each padded
// to four bytes, blue green red.
bool savebmp(const pic& p, int x, int y, int w, int h, const std::string& path) {
  unsigned row = ((unsigned)w * 3 + 3) & ~3u, size = row * (unsigned)h;
  unsigned char hd[54] = {'B', 'M'};
  put32(hd + 2, 54 + size);
  put32(hd + 10, 54);
  put32(hd + 14, 40);
  put32(hd + 18, (unsigned)w);
  put32(hd + 22, (unsigned)h);
  put16(hd + 26, 1);
  put16(hd + 28, 24);
  put32(hd + 34, size);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(hd, 1, sizeof hd, f) == sizeof hd;
  std::vector<unsigned char> line(row, 0);
  for (int r = h - 1; r >= 0 && ok; r--) {
    for (int i = 0; i < w; i++) {
      uint32_t v = picget(p, x + i, y + r);
      line[(size_t)i * 3] = (unsigned char)(v >> 16);
      line[(size_t)i * 3 + 1] = (unsigned char)(v >> 8);
      line[(size_t)i * 3 + 2] = (unsigned char)v;
    }
    ok = fwrite(line.data(), 1, row, f) == row;
  }
  return fclose(f) == 0 && ok;
}

