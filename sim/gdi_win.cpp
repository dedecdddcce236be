// The picture windows drawn by the platform's own graphics interface
// (vhost.exe -g): each draw command is performed by the GDI calls with which
// the host performs it, on a device-independent bitmap that holds the
// picture for the command. The picture engine (picengine/) is held against
// this drawing (tests/gdi/): where the two differ, the engine follows GDI.
//
// The host's calls are not documented; each choice below that is a guess
// says so. The picture's pixels stay in pic::px, so $getdot, /drawsave and
// /window work as they do with the engine: a command copies the part of the
// picture it can touch into the bitmap, draws, and copies that part back.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vhost.h"

typedef long long ll;

namespace {

// A 32-bit top-down DIB section selected into a memory device context, as
// large as the picture it stands for.
struct surface {
  HDC dc = nullptr;
  HBITMAP bm = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int w = 0, h = 0;
};
surface surf[2];  // the command's picture, and a copy's source

// The part of a picture a command may touch: x0..x1-1, y0..y1-1.
struct area {
  ll x0, y0, x1, y1;
};

area whole(const pic& p) { return area{0, 0, p.w, p.h}; }

// The box of points widened by m, cut to the picture.
area around(const pic& p, ll xa, ll ya, ll xb, ll yb, ll m) {
  area a{std::min(xa, xb) - m, std::min(ya, yb) - m, std::max(xa, xb) + m + 1, std::max(ya, yb) + m + 1};
  a.x0 = std::max(a.x0, 0LL), a.y0 = std::max(a.y0, 0LL);
  a.x1 = std::min(a.x1, (ll)p.w), a.y1 = std::min(a.y1, (ll)p.h);
  return a;
}

surface& ready(int i, const pic& p) {
  surface& s = surf[i];
  if (s.dc && s.w == p.w && s.h == p.h) return s;
  if (s.dc) {
    SelectObject(s.dc, s.old);
    DeleteObject(s.bm);
    DeleteDC(s.dc);
  }
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = p.w;
  bi.bmiHeader.biHeight = -p.h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  s.dc = CreateCompatibleDC(nullptr);
  s.bm = CreateDIBSection(s.dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!s.dc || !s.bm || !bits) {
    fprintf(stderr, "vhost: cannot make a %dx%d bitmap for GDI drawing\n", p.w, p.h);
    exit(2);
  }
  s.old = SelectObject(s.dc, s.bm);
  s.bits = (uint32_t*)bits;
  s.w = p.w, s.h = p.h;
  return s;
}

// A picture's colours are R + 256 G + 65536 B (a COLORREF); a DIB pixel
// holds blue in its low byte.
uint32_t swaprb(uint32_t v) { return (v & 0x00ff00) | (v >> 16 & 0xff) | (v & 0xff) << 16; }

surface& load(int i, const pic& p, area a) {
  surface& s = ready(i, p);
  GdiFlush();
  for (ll y = a.y0; y < a.y1; y++)
    for (ll x = a.x0; x < a.x1; x++) s.bits[y * p.w + x] = swaprb(p.px[(size_t)(y * p.w + x)]);
  return s;
}

// Back into the picture; a pixel that changed counts as drawn for the
// largest point (a pixel painted in the colour it had does not).
void store(const surface& s, pic& p, area a) {
  GdiFlush();
  for (ll y = a.y0; y < a.y1; y++)
    for (ll x = a.x0; x < a.x1; x++) {
      uint32_t v = swaprb(s.bits[y * p.w + x] & 0xffffff);
      uint32_t& d = p.px[(size_t)(y * p.w + x)];
      if (v == d) continue;
      d = v;
      p.maxx = std::max(p.maxx, (int)x);
      p.maxy = std::max(p.maxy, (int)y);
    }
}

int clampint(ll v) { return (int)std::max(std::min(v, (ll)INT_MAX), (ll)INT_MIN); }

// A pen and a brush selected for one command, given back after it.
struct tools {
  HDC dc;
  HGDIOBJ pen, brush, oldpen, oldbrush;
  tools(HDC d, HGDIOBJ p, HGDIOBJ b) : dc(d), pen(p), brush(b) {
    oldpen = SelectObject(dc, pen);
    oldbrush = SelectObject(dc, brush);
  }
  ~tools() {
    SelectObject(dc, oldpen);
    SelectObject(dc, oldbrush);
    DeleteObject(pen);
    DeleteObject(brush);  // stock objects ignore it
  }
};

// -i: the pen's colour XOR-ed with the inverted pixel.
void mix(HDC dc, paint c) { SetROP2(dc, c.inv ? R2_NOTXORPEN : R2_COPYPEN); }

// /drawline: a solid pen of the size, through the points as one polyline.
// Polyline rather than MoveToEx and LineTo per point is a guess; the two
// paint the same pixels except with -i where segments overlap.
void gline(pic& p, paint c, ll size, const ll* xy, int npts) {
  if (npts < 2) return;
  ll xa = xy[0], xb = xy[0], ya = xy[1], yb = xy[1];
  std::vector<POINT> pts((size_t)npts);
  for (int i = 0; i < npts; i++) {
    xa = std::min(xa, xy[2 * i]), xb = std::max(xb, xy[2 * i]);
    ya = std::min(ya, xy[2 * i + 1]), yb = std::max(yb, xy[2 * i + 1]);
    pts[(size_t)i] = POINT{(LONG)xy[2 * i], (LONG)xy[2 * i + 1]};
  }
  area a = around(p, xa, ya, xb, yb, size + 2);
  if (a.x0 >= a.x1 || a.y0 >= a.y1) return;
  surface& s = load(0, p, a);
  tools t(s.dc, CreatePen(PS_SOLID, clampint(size), c.col), GetStockObject(NULL_BRUSH));
  mix(s.dc, c);
  Polyline(s.dc, pts.data(), npts);
  store(s, p, a);
}

// /drawdot: a guess. The dot is the ellipse inscribed in a size x size box
// centred on the point (half a pixel up and left for even sizes), drawn
// with a pen and a brush of the colour; size 1 (and 0) is one pixel.
void gdot(pic& p, paint c, ll size, ll x, ll y) {
  size = std::max(size, 1LL);
  area a = around(p, x, y, x, y, size + 2);
  if (a.x0 >= a.x1 || a.y0 >= a.y1) return;
  surface& s = load(0, p, a);
  tools t(s.dc, CreatePen(PS_INSIDEFRAME, 1, c.col), CreateSolidBrush(c.col));
  mix(s.dc, c);
  ll l = x - size / 2, tp = y - size / 2;
  if (size == 1 && x >= 0 && y >= 0 && x < p.w && y < p.h)
    SetPixelV(s.dc, (int)x, (int)y, c.inv ? invpixel(swaprb(s.bits[y * p.w + x]), c.col) : c.col);
  else if (size > 1)
    Ellipse(s.dc, clampint(l), clampint(tp), clampint(l + size), clampint(tp + size));
  store(s, p, a);
}

// /drawrect: the shape covers x..x+w-1 and y..y+h-1. Guesses, all of them:
// -f is FillRect on x y x+w y+h with a brush of the colour (a border of the
// same colour inside the box adds nothing); a hollow box of size 1 is
// FrameRect; a wider border, -e (Ellipse) and -i draw with Rectangle or
// Ellipse and a PS_INSIDEFRAME pen of the size, so that the border stays
// inside the box (a plain pen would put half of a wide border outside).
void grect(pic& p, paint c, ll size, ll x, ll y, ll w, ll h, bool fill, bool ellipse) {
  area a = around(p, x, y, x + w, y + h, std::max(size, 1LL) + 2);
  if (a.x0 >= a.x1 || a.y0 >= a.y1 || w == 0 || h == 0) return;
  surface& s = load(0, p, a);
  RECT r{clampint(std::min(x, x + w)), clampint(std::min(y, y + h)), clampint(std::max(x, x + w)),
         clampint(std::max(y, y + h))};
  if (!ellipse && !c.inv && (fill || size <= 1)) {
    HBRUSH b = CreateSolidBrush(c.col);
    if (fill)
      FillRect(s.dc, &r, b);
    else
      FrameRect(s.dc, &r, b);
    DeleteObject(b);
  } else {
    tools t(s.dc, CreatePen(PS_INSIDEFRAME, clampint(std::max(size, 1LL)), c.col),
            fill ? CreateSolidBrush(c.col) : GetStockObject(NULL_BRUSH));
    mix(s.dc, c);
    if (ellipse)
      Ellipse(s.dc, r.left, r.top, r.right, r.bottom);
    else
      Rectangle(s.dc, r.left, r.top, r.right, r.bottom);
  }
  store(s, p, a);
}

// /drawfill: ExtFloodFill with a brush of the first colour; the second is
// the border (FLOODFILLBORDER) or, with -s, the surface (FLOODFILLSURFACE).
void gfill(pic& p, paint c, uint32_t c2, bool surface_, ll x, ll y) {
  if (x < 0 || y < 0 || x >= p.w || y >= p.h) return;
  area a = whole(p);
  surface& s = load(0, p, a);
  tools t(s.dc, GetStockObject(NULL_PEN), CreateSolidBrush(c.col));
  mix(s.dc, c);
  ExtFloodFill(s.dc, (int)x, (int)y, c2, surface_ ? FLOODFILLSURFACE : FLOODFILLBORDER);
  store(s, p, a);
}

// /drawcopy: with -t TransparentBlt, which leaves the target where the source
// has the key colour; otherwise StretchBlt (BitBlt's result where the sizes
// agree), in COLORONCOLOR mode (a guess: the default mode ANDs the pixels a
// squeeze drops; -m, not simulated, would be HALFTONE). -i copies the source
// XOR-ed with the inverted target (raster operation DSxn).
void gcopy(const pic& src, ll sx, ll sy, ll sw, ll sh, pic& dst, ll dx, ll dy, ll dw, ll dh, bool key,
           uint32_t keycol, bool inv) {
  if (!sw || !sh || !dw || !dh) return;
  area a = around(dst, dx, dy, dx + dw, dy + dh, 2);
  if (a.x0 >= a.x1 || a.y0 >= a.y1) return;
  bool same = &src == &dst;
  // One picture: one bitmap, loaded whole, as the source is read.
  surface& d = load(0, dst, same ? whole(dst) : a);
  surface& s = same ? d : load(1, src, whole(src));
  int x = clampint(dx), y = clampint(dy), w = clampint(dw), h = clampint(dh);
  int u = clampint(sx), v = clampint(sy), uw = clampint(sw), vh = clampint(sh);
  if (key) {
    TransparentBlt(d.dc, x, y, w, h, s.dc, u, v, uw, vh, keycol);
  } else {
    SetStretchBltMode(d.dc, COLORONCOLOR);
    StretchBlt(d.dc, x, y, w, h, s.dc, u, v, uw, vh, inv ? 0x00990066 : SRCCOPY);
  }
  store(d, dst, a);
}

// /drawtext: TextOut (ExtTextOut clipped with -c) in the named font, Arial
// without a name; anti-aliased, as the host's text is. A positive size is
// the cell height (CreateFont's positive height), a negative one points at
// 96 dpi (a negative height, the em). Without -b the cell's background is
// left as it was.
void gtext(pic& p, font*, const std::string& fontname, paint c, bool back, uint32_t backcol, int size, ll x, ll y,
           bool clip, ll cx, ll cy, ll cw, ll ch, const std::string& text) {
  area a = whole(p);
  surface& s = load(0, p, a);
  int height = size > 0 ? size : -MulDiv(-size, 96, 72);
  HFONT f = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                        fontname.empty() ? "Arial" : fontname.c_str());
  HGDIOBJ old = SelectObject(s.dc, f);
  SetTextColor(s.dc, c.col);
  SetBkColor(s.dc, backcol);
  SetBkMode(s.dc, back ? OPAQUE : TRANSPARENT);
  SetTextAlign(s.dc, TA_TOP | TA_LEFT);
  if (clip) {
    RECT r{clampint(std::min(cx, cx + cw)), clampint(std::min(cy, cy + ch)), clampint(std::max(cx, cx + cw)),
           clampint(std::max(cy, cy + ch))};
    ExtTextOutA(s.dc, clampint(x), clampint(y), ETO_CLIPPED, &r, text.data(), (UINT)text.size(), nullptr);
  } else {
    TextOutA(s.dc, clampint(x), clampint(y), text.data(), (int)text.size());
  }
  SelectObject(s.dc, old);
  DeleteObject(f);
  store(s, p, a);
}

}  // namespace

const drawing gdidrawing = {gline, gdot, grect, gfill, gcopy, gtext};
