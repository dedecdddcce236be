// The picture engine: the drawing rules of the host's draw commands, and
// BMP files of pictures.
#include "picengine.h"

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
  // The bitmap shrinks only down to the largest point drawn so far.
  w = std::max(w, p.maxx + 1);
  h = std::max(h, p.maxy + 1);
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

uint32_t invpixel(uint32_t cur, uint32_t col) { return (~cur ^ col) & 0xffffff; }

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
      p.px[i] = invpixel(p.px[i], c.col);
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
  if (lo > hi) return;
  // m = (2 i amin + amaj - t) / (2 amaj), t = 1 when the minor coordinate
  // grows: divided out at the first pixel, then carried step to step (rem,
  // the numerator less 2 amaj m, stays below 2^30).
  ll den = 2 * amaj, num = 2 * lo * amin + amaj - (smin > 0 ? 1 : 0);
  ll m = num / den, rem = num % den, step = 2 * amin;
  for (ll i = lo; i <= hi; i++) {
    if (xmajor)
      pl.set(x0 + sx * i, y0 + sy * m);
    else
      pl.set(x0 + sx * m, y0 + sy * i);
    rem += step;
    if (rem >= den) rem -= den, m++;
  }
}

// A pen of size 2 or more paints, as GDI does under Wine, one region: a
// filled dot of the pen's size at every point (the dot of drawdot) and, for
// each segment, a band between the points. A level (upright) band is size
// rows (columns) from p - size/2, from the lower end up to, not including,
// the higher. A slanted band is the parallelogram p1 - n, p1 + v, p2 + v,
// p2 - n across the segment: its extents size |dy| / len across x and
// size |dx| / len across y, halved and rounded half up for n, rounded after
// adding 1 for v, the signs and the sides swapped by the direction. A pixel
// x y is in it when the point x y is, the left and upper edges in.
struct band {
  ll x[4], y[4];  // corners, in order round the parallelogram
};

static band slanted(ll x0, ll y0, ll x1, ll y1, ll size) {
  ll dx = x1 - x0, dy = y1 - y0;
  double len = std::sqrt((double)dx * (double)dx + (double)dy * (double)dy);
  double wx = (double)size * (double)std::llabs(dy) / len, wy = (double)size * (double)std::llabs(dx) / len;
  ll nx = (ll)std::floor(wx / 2 + 0.5), ny = (ll)std::floor(wy / 2 + 0.5);
  ll vx = (ll)std::floor((wx + 1) / 2 + 0.5), vy = (ll)std::floor((wy + 1) / 2 + 0.5);
  if (dx < 0) ny = -ny, vy = -vy;
  if (dy < 0) {
    std::swap(nx, vx);
    std::swap(ny, vy);
    nx = -nx, vx = -vx;
  }
  return band{{x0 - nx, x0 + vx, x1 + vx, x1 - nx}, {y0 + ny, y0 - vy, y1 - vy, y1 + ny}};
}

// The least integer not below a / b, b > 0.
static ll ceildiv(ll a, ll b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// Row y of the band: the pixels lo..hi-1, or false if the row misses it.
static bool bandrow(const band& b, ll y, ll* lo, ll* hi) {
  // An edge crossing row y at xi puts in the pixels x < xi; the row is in
  // where an odd number of edges say so: from the left crossing (taken) to
  // the right one (left out).
  int n = 0;
  for (int i = 0; i < 4; i++) {
    ll xa = b.x[i], ya = b.y[i], xb = b.x[(i + 1) % 4], yb = b.y[(i + 1) % 4];
    if ((ya > y) == (yb > y)) continue;
    ll num = (y - ya) * (xb - xa), den = yb - ya;
    if (den < 0) num = -num, den = -den;
    ll first = xa + ceildiv(num, den);  // the least x with x >= xi
    if (n++ == 0)
      *lo = *hi = first;
    else
      *lo = std::min(*lo, first), *hi = std::max(*hi, first);
  }
  return n == 2 && *lo < *hi;
}

static void fillband(plot& pl, const band& b) {
  ll ya = std::max(*std::min_element(b.y, b.y + 4), 0LL);
  ll yb = std::min(*std::max_element(b.y, b.y + 4), (ll)pl.p.h) - 1;
  for (ll y = ya; y <= yb; y++) {
    ll lo, hi;
    if (!bandrow(b, y, &lo, &hi)) continue;
    for (ll x = std::max(lo, 0LL); x < std::min(hi, (ll)pl.p.w); x++) pl.set(x, y);
  }
}

static void wideseg(plot& pl, ll x0, ll y0, ll x1, ll y1, ll size) {
  if (x0 == x1 && y0 == y1) return;
  if (y0 == y1 || x0 == x1) {
    bool level = y0 == y1;
    ll a = level ? std::min(x0, x1) : x0 - size / 2, c = level ? std::max(x0, x1) : a + size;
    ll t = level ? y0 - size / 2 : std::min(y0, y1), d = level ? t + size : std::max(y0, y1);
    for (ll y = std::max(t, 0LL); y < std::min(d, (ll)pl.p.h); y++)
      for (ll x = std::max(a, 0LL); x < std::min(c, (ll)pl.p.w); x++) pl.set(x, y);
    return;
  }
  fillband(pl, slanted(x0, y0, x1, y1, size));
}

// The ellipse GDI fills in a w x h box, as seen drawn: in doubled
// coordinates about the box's centre (X = 2i - (w-1), Y = 2j - (h-1)) with
// f = X^2 B^2 + Y^2 A^2 - A^2 B^2, A = w-1, B = h-1, the curve through the
// outermost pixel centres. For w >= h the quarter is traced from both ends:
// the flat part from the top, a pixel a column, each column from the row
// nearest the curve by |f| (a tie going outward), while B^2 (|X|+1) <
// A^2 (|Y|-1) at that pixel; the steep part from the side, a pixel a row,
// starting at the box's side in the middle row(s), each next row from the
// column nearest by |f| (a tie going inward) but at most one step from the
// row below, while that test fails. The filled ellipse takes every pixel
// from a traced one in towards the centre along its row or column. A tall
// box is the same ellipse lying down, turned: Wine draws many tall ones
// wrongly (thin ones lose their top and bottom rows), the wide ones right.
// Boxes up to 2^15 a side are exact; larger ones, far beyond any window, in
// double.
struct oval {
  ll w, h;
  bool tall;  // h > w: worked lying down, W x H with W = h, H = w
  ll W, H;
  bool exact;
  double A, B;
  oval(ll ww, ll hh)
      : w(ww), h(hh), tall(hh > ww), W(tall ? hh : ww), H(tall ? ww : hh), exact(ww <= (1 << 15) && hh <= (1 << 15)),
        A((double)(W - 1)), B((double)(H - 1)) {}
  // |f| compared exactly for boxes of up to 2^15: both sides stay below 2^62.
  bool less(ll X0, ll Y0, ll X1, ll Y1, bool orequal) const {
    if (exact) {
      ll a = W - 1, b = H - 1;
      ll f0 = X0 * X0 * b * b + Y0 * Y0 * a * a - a * a * b * b, f1 = X1 * X1 * b * b + Y1 * Y1 * a * a - a * a * b * b;
      f0 = f0 < 0 ? -f0 : f0, f1 = f1 < 0 ? -f1 : f1;
      return orequal ? f0 <= f1 : f0 < f1;
    }
    auto f = [&](ll X, ll Y) { return std::fabs((double)X * X * B * B + (double)Y * Y * A * A - A * A * B * B); };
    return orequal ? f(X0, Y0) <= f(X1, Y1) : f(X0, Y0) < f(X1, Y1);
  }
  // Whether the pixel at doubled offsets X, Y from the centre lies where the
  // curve is flat, by the test the trace switches at.
  bool flat(ll X, ll Y) const {
    X = X < 0 ? -X : X, Y = Y < 0 ? -Y : Y;
    if (exact) return (H - 1) * (H - 1) * (X + 1) < (W - 1) * (W - 1) * (Y - 1);
    return B * B * (double)(X + 1) < A * A * (double)(Y - 1);
  }
  // Column i of the left half (lying down): the row of the upper half
  // nearest the curve.
  ll nearrow(ll i) const {
    ll X = 2 * i - (W - 1), half = (H - 1) / 2;  // rows 0..half have Y <= 0
    double yc = B * std::sqrt(std::max(0.0, 1.0 - ((double)X / A) * ((double)X / A)));
    ll j = std::min(std::max((ll)std::floor(((H - 1) - yc) / 2), 0LL), half);
    // |f| falls towards the curve and rises past it: walk to the least.
    while (j > 0 && less(X, 2 * (j - 1) - (H - 1), X, 2 * j - (H - 1), true)) j--;
    while (j < half && less(X, 2 * (j + 1) - (H - 1), X, 2 * j - (H - 1), false)) j++;
    return j;
  }
  // Row j of the upper half (lying down): the column of the left half
  // nearest the curve.
  ll nearcol(ll j) const {
    ll Y = 2 * j - (H - 1), half = (W - 1) / 2;
    double xc = A * std::sqrt(std::max(0.0, 1.0 - ((double)Y / B) * ((double)Y / B)));
    ll i = std::min(std::max((ll)std::floor(((W - 1) - xc) / 2), 0LL), half);
    while (i > 0 && less(2 * (i - 1) - (W - 1), Y, 2 * i - (W - 1), Y, false)) i--;
    while (i < half && less(2 * (i + 1) - (W - 1), Y, 2 * i - (W - 1), Y, true)) i++;
    return i;
  }
  // Lying down, column i of the left half: its top row, or H where the
  // flat part does not reach it.
  ll top(ll i) const {
    if (H == 1) return 0;
    ll j = nearrow(i);
    return flat(2 * i - (W - 1), 2 * j - (H - 1)) ? j : H;
  }
  // Lying down, row j of the upper half: its first column, or W where the
  // steep part does not reach it. The trace moves at most a column a row,
  // so its pixel is the nearest column or one step in from the row below's,
  // whichever lies further out. The row below's nearest column stands in
  // for its traced one: a traced row lags only as the last of the steep part
  // (so in every box up to 1,000 a side and 30,000 up to 2^15), and the row
  // above it fails the test with the lesser column as with the true one.
  ll first(ll j) const {
    ll half = (H - 1) / 2;
    if (j >= half || W == 1) return 0;
    ll i = std::min(nearcol(j), j + 1 == half ? 1 : nearcol(j + 1) + 1);
    return flat(2 * i - (W - 1), 2 * j - (H - 1)) ? W : i;
  }
  // Column i of the left half: its top row, or h if the column is steep there.
  ll coltop(ll i) const { return tall ? first(i) : top(i); }
  // Row j of the upper half: its first column, or w if the row is flat there.
  ll rowfirst(ll j) const { return tall ? top(j) : first(j); }
  // Row j of the upper half: how many pixels of it lie left of the filled
  // ellipse. The columns' tops only fall towards the centre, so the first
  // column taking the row in is found by halving.
  ll inset(ll j) const {
    ll lo = 0, hi = std::min(rowfirst(j), (w - 1) / 2 + 1);
    while (lo < hi) {
      ll m = lo + (hi - lo) / 2;
      if (coltop(m) <= j)
        hi = m;
      else
        lo = m + 1;
    }
    return lo;
  }
};

// Whether the pixels of the box's rows and columns lo..hi (offsets from the
// box, clamped to it) lie inside the filled ellipse: a table per column and
// per row, each pixel inside if its column's top or its row's first column
// takes it in.
struct ovaltab {
  oval o;
  ll i0, j0;
  std::vector<ll> top, first;
  ovaltab(ll w, ll h, ll ia, ll ib, ll ja, ll jb) : o(w, h), i0(ia), j0(ja) {
    for (ll i = ia; i <= ib; i++) top.push_back(o.coltop(std::min(i, w - 1 - i)));
    for (ll j = ja; j <= jb; j++) first.push_back(o.rowfirst(std::min(j, h - 1 - j)));
  }
  bool in(ll i, ll j) const {
    if (i < 0 || j < 0 || i >= o.w || j >= o.h) return false;
    ll ii = std::min(i, o.w - 1 - i), jj = std::min(j, o.h - 1 - j);
    return top[(size_t)(i - i0)] <= jj || first[(size_t)(j - j0)] <= ii;
  }
};

// Whether a pixel of the filled ellipse touches the outside across a side.
static bool edge(const ovaltab& e, ll i, ll j) {
  return !e.in(i - 1, j) || !e.in(i + 1, j) || !e.in(i, j - 1) || !e.in(i, j + 1);
}

// The filled ellipse in the size x size box from x - size/2, y - size/2
// (size 2 or more); without its rim when rim is false, except at size 2,
// where GDI paints the 2 x 2 box whole either way.
static void disc(plot& pl, ll x, ll y, ll size, bool rim) {
  ll l = x - size / 2, t = y - size / 2;
  if (size == 2) rim = true;
  ll ia = std::max(-l, 0LL), ib = std::min((ll)pl.p.w - 1 - l, size - 1);
  ll ja = std::max(-t, 0LL), jb = std::min((ll)pl.p.h - 1 - t, size - 1);
  if (ia > ib || ja > jb) return;
  ovaltab e(size, size, std::max(ia - 1, 0LL), std::min(ib + 1, size - 1), std::max(ja - 1, 0LL), std::min(jb + 1, size - 1));
  for (ll j = ja; j <= jb; j++)
    for (ll i = ia; i <= ib; i++)
      if (e.in(i, j) && (rim || !edge(e, i, j))) pl.set(l + i, t + j);
}

// Borders above this on an ellipse at least as wide and high as the border
// keep the ring of drawrect's plain rule: GDI's own shape costs a row of
// spans per pixel of the border.
constexpr ll OVALPEN = 1024;

// An ellipse with a border of 2 or more, as GDI draws it under Wine: the box
// shrunk by the pen (size/2 on the left and top, (size-1)/2 on the right and
// bottom), the one-pixel ellipse of the smaller box drawn as a wide line
// through its pixels, and with -f the smaller box's filled ellipse inside;
// all one region, so -i inverts a pixel once. The line's bands between
// pixels next to each other add nothing to their dots, except between two
// that touch only at a corner. Row by row: each dot's row is a span, and
// each row of the small ellipse's outline holds at most two runs, so a run's
// dots make one span.
struct run {
  ll a, b;  // columns a..b of the small box
};

static void wideoval(plot& pl, ll x, ll y, ll w, ll h, ll s, bool fill) {
  ll ow = w - s + 1, oh = h - s + 1, ox = x + s / 2, oy = y + s / 2, hs = s / 2;
  ll ya = std::max(oy - hs, 0LL), yb = std::min(oy + oh - 1 + (s - 1 - hs), (ll)pl.p.h - 1);
  if (ya > yb) return;
  // The dot's rows: columns dl[k]..s-1-dl[k] of its box.
  std::vector<ll> dl((size_t)s, 0);
  oval dot(s, s);
  if (s > 2)
    for (ll k = 0; k < s; k++) dl[(size_t)k] = dot.inset(std::min(k, s - 1 - k));
  // The outline's rows that reach rows ya..yb, one more each way for the
  // runs and the corners.
  ll ja = std::max(ya - oy - (s - 1 - hs) - 1, 0LL), jb = std::min(yb - oy + hs + 1, oh - 1);
  if (ja > jb) return;
  oval o(ow, oh);
  std::vector<ll> in((size_t)(jb - ja + 3));  // pixels left of the filled row, rows ja-1..jb+1
  for (ll j = ja - 1; j <= jb + 1; j++)
    in[(size_t)(j - ja + 1)] = j < 0 || j >= oh ? ow : ow == 1 || oh == 1 ? 0 : o.inset(std::min(j, oh - 1 - j));
  auto inset = [&](ll j) { return in[(size_t)(j - ja + 1)]; };
  std::vector<std::vector<run>> runs((size_t)(jb - ja + 1));
  for (ll j = ja; j <= jb; j++) {
    std::vector<run>& r = runs[(size_t)(j - ja)];
    ll l = inset(j), m = std::max(inset(j - 1), inset(j + 1));
    if (ow == 1 && oh == 1) {
      r.push_back(run{0, 0});  // a point, though the one-pixel ellipse of 1 x 1 paints nothing
    } else if (m - 1 >= ow - 1 - m) {
      r.push_back(run{l, ow - 1 - l});
    } else {
      r.push_back(run{l, std::max(l, m - 1)});
      r.push_back(run{std::min(ow - 1 - l, ow - m), ow - 1 - l});
    }
  }
  auto onrow = [&](ll i, ll j) {
    if (j < ja || j > jb) return false;
    for (const run& r : runs[(size_t)(j - ja)])
      if (i >= r.a && i <= r.b) return true;
    return false;
  };
  // Outline pixels meeting only at a corner, each pair with its band and
  // the row it starts on.
  std::vector<std::pair<ll, band>> corner;
  for (ll j = ja; j < jb; j++)
    for (const run& a : runs[(size_t)(j - ja)])
      for (const run& b : runs[(size_t)(j + 1 - ja)])
        for (int d = 0; d < 2; d++) {
          ll i = d ? a.b : a.a, k = d ? a.b + 1 : a.a - 1;  // (i, j) and (k, j+1)
          if ((d ? b.a : b.b) != k || onrow(k, j) || onrow(i, j + 1)) continue;
          corner.push_back({j, slanted(ox + i, oy + j, ox + k, oy + j + 1, s)});
        }
  std::vector<std::pair<ll, ll>> spans;
  for (ll py = ya; py <= yb; py++) {
    spans.clear();
    // Dots of the outline rows j whose row k = py - (oy + j) + s/2 exists.
    ll j0 = std::max(py - oy - (s - 1 - hs), ja), j1 = std::min(py - oy + hs, jb);
    for (ll j = j0; j <= j1; j++) {
      ll k = py - oy - j + hs;
      for (const run& r : runs[(size_t)(j - ja)])
        spans.push_back({ox + r.a - hs + dl[(size_t)k], ox + r.b - hs + (s - 1 - dl[(size_t)k]) + 1});
    }
    for (const auto& c : corner) {
      if (c.first < py - oy - s - 1 || c.first > py - oy + s + 1) continue;
      ll lo, hi;
      if (bandrow(c.second, py, &lo, &hi)) spans.push_back({lo, hi});
    }
    ll j = py - oy;
    if (fill && j >= 0 && j < oh && !(ow == 1 && oh == 1)) {
      ll l = ow == 1 || oh == 1 ? 0 : o.inset(std::min(j, oh - 1 - j));
      spans.push_back({ox + l, ox + ow - l});
    }
    std::sort(spans.begin(), spans.end());
    ll done = 0;  // pixels below it are painted
    for (const auto& sp : spans) {
      ll lo = std::max({sp.first, done, 0LL}), hi = std::min(sp.second, (ll)pl.p.w);
      for (ll px = lo; px < hi; px++) pl.set(px, py);
      done = std::max(done, hi);
    }
  }
}

// An ellipse narrower or lower than its border: the shrunk box's corners
// cross over, and GDI then paints the dot at every pixel between them.
// Row by row, the dot's widest row within reach makes the span.
static void crossoval(plot& pl, ll x, ll y, ll w, ll h, ll s) {
  ll hs = s / 2, l = x + hs, t = y + hs, r = x + w - 1 - (s - 1) / 2, b = y + h - 1 - (s - 1) / 2;
  ll xa = std::min(l, r), xb = std::max(l, r), ya = std::min(t, b), yb = std::max(t, b);
  oval dot(s, s);
  for (ll py = std::max(ya - hs, 0LL); py <= std::min(yb + (s - 1 - hs), (ll)pl.p.h - 1); py++) {
    // Dot rows k = py - j + s/2 for the box's rows j; the one nearest the
    // middle is the widest.
    ll k = std::min(std::max((s - 1) / 2, py - yb + hs), py - ya + hs);
    ll d = s == 2 ? 0 : dot.inset(std::min(k, s - 1 - k));
    for (ll px = std::max(xa - hs + d, 0LL); px <= std::min(xb - hs + s - 1 - d, (ll)pl.p.w - 1); px++) pl.set(px, py);
  }
}

void drawdot(pic& p, paint c, ll size, ll x, ll y) {
  plot pl(p, c);
  // Size 1 (and 0) is the pixel; from 2 up, the ellipse GDI fills in the
  // size x size box. Its pen and brush both paint the rim, so with -i the
  // rim comes out as it was.
  if (size <= 1)
    pl.set(x, y);
  else
    disc(pl, x, y, size, !c.inv);
}

// A pen of size 2 or more through npts points: one region.
static void wideline(plot& pl, ll size, const ll* xy, int npts) {
  for (int i = 0; i < npts; i++) {
    const ll* a = xy + 2 * i;
    disc(pl, a[0], a[1], size, true);
    if (i + 1 < npts) wideseg(pl, a[0], a[1], a[2], a[3], size);
  }
}

void drawline(pic& p, paint c, ll size, const ll* xy, int npts) {
  plot pl(p, c);
  if (size > 1) {
    wideline(pl, size, xy, npts);
    return;
  }
  for (int i = 0; i + 1 < npts; i++) thinseg(pl, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
}

// Under -i GDI's pen passes twice over some pixels of a one-pixel ellipse,
// which then come out as they were: in a box one pixel wide, all but the
// ends; in an odd number of rows, the middle row's outline pixels but its
// two ends (only a flat ellipse has any).
static bool twice(const ovaltab& e, ll i, ll j) {
  if (e.o.w == 1) return j > 0 && j < e.o.h - 1;
  return e.o.h % 2 == 1 && j == e.o.h / 2 && e.in(i - 1, j) && e.in(i + 1, j);
}

void drawrect(pic& p, paint c, ll size, ll x, ll y, ll w, ll h, bool fill, bool ellipse) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  if (w == 0 || h == 0) return;
  ll s = std::max(size, 1LL);
  if (!ellipse && s >= 2 && (!fill || c.inv)) {
    // A wider border is GDI's pen of that size round the corners of the box
    // shrunk by it as for an ellipse (when the box is smaller than the
    // border, the corners cross over), with -f the shrunk box inside. The
    // host fills a plain box without a pen.
    ll l = x + s / 2, t = y + s / 2, r = x + w - 1 - (s - 1) / 2, b = y + h - 1 - (s - 1) / 2;
    ll xy[10] = {l, t, r, t, r, b, l, b, l, t};
    plot pl(p, c);
    wideline(pl, s, xy, 5);
    for (ll py = std::max(t, 0LL); fill && py <= std::min(b, (ll)p.h - 1); py++)
      for (ll px = std::max(l, 0LL); px <= std::min(r, (ll)p.w - 1); px++) pl.set(px, py);
    return;
  }
  if (ellipse && s >= 2 && (w < s || h < s)) {
    plot pl(p, c);
    crossoval(pl, x, y, w, h, s);
    return;
  }
  ll xa = std::max(x, 0LL), xb = std::min(x + w, (ll)p.w) - 1;
  ll ya = std::max(y, 0LL), yb = std::min(y + h, (ll)p.h) - 1;
  if (xa > xb || ya > yb) return;
  plot pl(p, c);
  if (ellipse && s >= 2 && s <= OVALPEN) {
    wideoval(pl, x, y, w, h, s, fill);
    return;
  }
  if (ellipse && (fill || s == 1)) {
    // GDI's filled ellipse; its one-pixel outline is the part of it that
    // touches the outside across a side (not only across a corner). A 1 x 1
    // box paints nothing under Wine, as its Rectangle does there.
    if (w == 1 && h == 1) return;
    ovaltab e(w, h, std::max(xa - x - 1, 0LL), std::min(xb - x + 1, w - 1), std::max(ya - y - 1, 0LL),
              std::min(yb - y + 1, h - 1));
    for (ll py = ya; py <= yb; py++)
      for (ll px = xa; px <= xb; px++) {
        ll i = px - x, j = py - y;
        if (!e.in(i, j)) continue;
        bool rim = edge(e, i, j);
        if (!c.inv) {
          if (fill || rim) pl.set(px, py);
          continue;
        }
        // -i: the pen's pixels and the brush's each invert once, so where
        // both paint the pixel comes out as it was. The brush paints
        // nothing in a box one or two pixels thick.
        bool pen = rim && !twice(e, i, j), brush = fill && w > 2 && h > 2;
        if (pen != brush) pl.set(px, py);
      }
    return;
  }
  // The ellipse inscribed in the box, tested at pixel centres: with u = 2
  // (px + 1/2 - centre), inside when (u_x / w)^2 + (u_y / h)^2 <= 1. The
  // outline is what lies outside the ellipse shrunk by the border.
  double ow = (double)w, oh = (double)h, iw = (double)(w - 2 * s), ih = (double)(h - 2 * s);
  bool hollow = !fill && w > 2 * s && h > 2 * s;
  // Under -i GDI's pen runs along a box one pixel thin and back, so all but
  // its ends come out as they were, and no brush paints inside it; a 1 x 1
  // box paints nothing under Wine.
  bool back = !ellipse && c.inv && (w == 1 || h == 1);
  if (back && w == 1 && h == 1) return;
  for (ll py = ya; py <= yb; py++)
    for (ll px = xa; px <= xb; px++) {
      bool in;
      if (ellipse) {
        double ux = (double)(2 * (px - x) + 1 - w), uy = (double)(2 * (py - y) + 1 - h);
        in = ux * ux * oh * oh + uy * uy * ow * ow <= ow * ow * oh * oh;
        if (in && hollow) in = ux * ux * ih * ih + uy * uy * iw * iw > iw * iw * ih * ih;
      } else {
        in = !hollow || px < x + s || px >= x + w - s || py < y + s || py >= y + h - s;
        if (back) in = px == x || px == x + w - 1 ? py == y || py == y + h - 1 : false;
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
  if (asw == adw && ash == adh && sw > 0 && sh > 0 && dw > 0 && dh > 0 && !inv) {
    // Unstretched (a picture file drawn as it is): row by row, the source's
    // pixels one for one, with the key test alone.
    ll xa = std::max({j0, -sx}), xb = std::min(j1, (ll)src.w - 1 - sx);
    int mx = -1, my = -1;
    for (ll k = k0; k <= k1 && xa <= xb; k++) {
      ll ry = sy + k;
      if (ry < 0 || ry >= src.h) continue;
      const uint32_t* s = from.data() + (size_t)(ry * src.w + sx + xa);
      uint32_t* d = dst.px.data() + (size_t)((dy + k) * dst.w + dx + xa);
      int n = (int)(xb - xa + 1), last = n - 1;
      if (key) {
        for (int j = 0; j < n; j++) d[j] = s[j] == keycol ? d[j] : s[j];
        while (last >= 0 && s[last] == keycol) last--;  // the largest point drawn
      } else {
        memcpy(d, s, (size_t)n * sizeof *d);
      }
      if (last >= 0) last += (int)xa;
      if (last >= 0) mx = std::max(mx, (int)dx + last), my = (int)(dy + k);
    }
    dst.maxx = std::max(dst.maxx, mx);
    dst.maxy = std::max(dst.maxy, my);
    return;
  }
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

bool savebmp(const pic& p, int x, int y, int w, int h, const std::string& path) {
  std::vector<unsigned char> img;
  bmpimage(p, x, y, w, h, img);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(img.data(), 1, img.size(), f) == img.size();
  return fclose(f) == 0 && ok;
}
