// The simulator's text and PNG files on pictures: the host's font drawing
// (stb_truetype) and the PNG writer (stb_image_write), which the picture
// engine's drawing rules (picengine/) do without.
#include "pictext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "stb_image.h"
#include "stb_image_write.h"
#include "stb_truetype.h"

typedef long long ll;

// ---- text -------------------------------------------------------------------

struct font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info;
};

font* fontload(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  font* ft = new font;
  unsigned char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) ft->data.insert(ft->data.end(), buf, buf + n);
  fclose(f);
  if (ft->data.empty() || !stbtt_InitFont(&ft->info, ft->data.data(), stbtt_GetFontOffsetForIndex(ft->data.data(), 0))) {
    delete ft;
    return nullptr;
  }
  return ft;
}

void fontfree(font* f) { delete f; }

// Text is UTF-8 where it is valid; any other byte stands for itself (Latin-1).
static std::vector<int> codepoints(const std::string& s) {
  std::vector<int> cps;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = (unsigned char)s[i];
    int len = b >= 0xf0 && b < 0xf5 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 1;
    int cp = len == 4 ? b & 7 : len == 3 ? b & 15 : len == 2 ? b & 31 : b;
    bool ok = len > 1 && i + len <= s.size();
    for (int k = 1; ok && k < len; k++) {
      unsigned char t = (unsigned char)s[i + k];
      ok = (t & 0xc0) == 0x80;
      cp = cp << 6 | (t & 0x3f);
    }
    if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10ffff)) ||
               (cp >= 0xd800 && cp < 0xe000)))
      ok = false;
    if (len > 1 && !ok) cp = b, len = 1;
    cps.push_back(cp);
    i += (size_t)len;
  }
  return cps;
}

static uint32_t blend(uint32_t under, uint32_t over, int a) {
  uint32_t r = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    int u = (int)(under >> sh & 255), o = (int)(over >> sh & 255);
    r |= (uint32_t)((u * (255 - a) + o * a + 127) / 255) << sh;
  }
  return r;
}

textbox drawtext(pic& p, font* f, paint c, bool back, uint32_t backcol, int size, ll x, ll y,
                 bool clip, ll cx, ll cy, ll cw, ll ch, const std::string& text) {
  const stbtt_fontinfo* fi = &f->info;
  float scale = size > 0 ? stbtt_ScaleForPixelHeight(fi, (float)size)
                         : stbtt_ScaleForMappingEmToPixels(fi, (float)-size * 96.0f / 72.0f);
  int asc, desc, gap;
  stbtt_GetFontVMetrics(fi, &asc, &desc, &gap);
  ll base = y + (ll)std::floor((double)asc * scale + 0.5);
  textbox box;
  box.h = (ll)std::floor((double)(asc - desc) * scale + 0.5);
  // Where the pixels may go: the picture, and the clipping box if given.
  ll xa = 0, ya = 0, xb = p.w, yb = p.h;
  if (clip) {
    if (cw < 0) cx += cw, cw = -cw;
    if (ch < 0) cy += ch, ch = -ch;
    xa = std::max(xa, cx), ya = std::max(ya, cy);
    xb = std::min(xb, cx + cw), yb = std::min(yb, cy + ch);
  }
  std::vector<int> cps = codepoints(text);
  std::vector<int> glyph(cps.size());
  std::vector<float> at(cps.size() + 1);
  float pen = 0;
  for (size_t i = 0; i < cps.size(); i++) {
    glyph[i] = stbtt_FindGlyphIndex(fi, cps[i]);
    at[i] = pen;
    int adv, lsb;
    stbtt_GetGlyphHMetrics(fi, glyph[i], &adv, &lsb);
    pen += (float)adv * scale;
    if (i + 1 < cps.size()) pen += scale * (float)stbtt_GetCodepointKernAdvance(fi, cps[i], cps[i + 1]);
  }
  box.w = (ll)std::ceil(pen);
  if (back)
    for (ll py = std::max(y, ya); py < std::min(y + box.h, yb); py++)
      for (ll px = std::max(x, xa); px < std::min(x + box.w, xb); px++) picput(p, (int)px, (int)py, backcol);
  std::vector<unsigned char> bm;
  for (size_t i = 0; i < cps.size(); i++) {
    float whole = std::floor(at[i]), shift = at[i] - whole;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBoxSubpixel(fi, glyph[i], scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    ll gx = x + (ll)whole + x0, gy = base + y0;
    int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0 || gx >= xb || gy >= yb || gx + gw <= xa || gy + gh <= ya) continue;
    bm.assign((size_t)gw * (size_t)gh, 0);
    stbtt_MakeGlyphBitmapSubpixel(fi, bm.data(), gw, gh, gw, scale, scale, shift, 0, glyph[i]);
    for (int v = 0; v < gh; v++)
      for (int u = 0; u < gw; u++) {
        int a = bm[(size_t)v * gw + u];
        ll px = gx + u, py = gy + v;
        if (!a || px < xa || py < ya || px >= xb || py >= yb) continue;
        uint32_t d = picget(p, (int)px, (int)py);
        picput(p, (int)px, (int)py, blend(d, c.inv ? invpixel(d, c.col) : c.col, a));
      }
  }
  return box;
}

// ---- PNG files ---------------------------------------------------------------

static void tofile(void* ctx, void* data, int size) {
  FILE** f = (FILE**)ctx;
  if (*f && fwrite(data, 1, (size_t)size, *f) != (size_t)size) {
    fclose(*f);
    *f = nullptr;
  }
}

bool savepng(const pic& p, int x, int y, int w, int h, const std::string& path) {
  std::vector<unsigned char> rgb((size_t)w * (size_t)h * 3);
  for (int r = 0; r < h; r++)
    for (int i = 0; i < w; i++) {
      uint32_t v = picget(p, x + i, y + r);
      unsigned char* d = &rgb[((size_t)r * w + i) * 3];
      d[0] = (unsigned char)v;
      d[1] = (unsigned char)(v >> 8);
      d[2] = (unsigned char)(v >> 16);
    }
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  int ok = stbi_write_png_to_func(tofile, &f, w, h, 3, rgb.data(), w * 3);
  return f && fclose(f) == 0 && ok;
}

// ---- image files read --------------------------------------------------------

static unsigned get16(const unsigned char* b) { return (unsigned)b[0] | (unsigned)b[1] << 8; }
static unsigned get32(const unsigned char* b) { return get16(b) | get16(b + 2) << 16; }

// A 24-bit uncompressed BMP, as the host and dobjpic write them, read
// straight from a buffer kept from call to call; false if the file is not
// one (stb_image reads it then). Sizes are checked against the bytes there
// are, never trusted.
static bool bmpload(FILE* f, pic& img) {
  static std::vector<unsigned char> buf;
  if (fseek(f, 0, SEEK_END) != 0) return false;
  long n = ftell(f);
  if (n < 54 || n > (1L << 30) || fseek(f, 0, SEEK_SET) != 0) return false;
  buf.resize((size_t)n);
  if (fread(buf.data(), 1, (size_t)n, f) != (size_t)n) return false;
  const unsigned char* b = buf.data();
  unsigned off = get32(b + 10), hsize = get32(b + 14);
  long long w = (int)get32(b + 18), h = (int)get32(b + 22);
  if (b[0] != 'B' || b[1] != 'M' || hsize < 40 || get16(b + 26) != 1 || get16(b + 28) != 24 || get32(b + 30) != 0)
    return false;
  bool down = h < 0;  // rows from the top
  if (down) h = -h;
  long long row = (w * 3 + 3) & ~3LL;
  if (w <= 0 || h <= 0 || w > 65536 || h > 65536 || off < 14 + hsize || (long long)off + row * h > n) return false;
  img.w = (int)w, img.h = (int)h;
  img.px.resize((size_t)(w * h));
  for (long long r = 0; r < h; r++) {
    const unsigned char* s = b + off + row * (down ? r : h - 1 - r);
    uint32_t* d = img.px.data() + (size_t)(r * w);
    // Three words to four pixels (little-endian, as both builds are), then
    // the rest one byte at a time.
    long long i = 0;
    for (; i + 4 <= w; i += 4, s += 12) {
      uint32_t q[3];
      memcpy(q, s, 12);
      uint32_t t[4] = {q[0] & 0xffffff, q[0] >> 24 | (q[1] & 0xffff) << 8, q[1] >> 16 | (q[2] & 0xff) << 16, q[2] >> 8};
      for (int k = 0; k < 4; k++) d[i + k] = (t[k] >> 16 & 0xff) | (t[k] & 0xff00) | (t[k] & 0xff) << 16;
    }
    for (; i < w; i++, s += 3) d[i] = (uint32_t)s[2] | (uint32_t)s[1] << 8 | (uint32_t)s[0] << 16;
  }
  return true;
}

bool picload(const std::string& path, pic& img) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = bmpload(f, img);
  fclose(f);
  if (ok) return true;
  int w, h, n;
  unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!rgb) return false;
  img.w = w, img.h = h;
  img.px.resize((size_t)w * (size_t)h);
  for (size_t i = 0; i < img.px.size(); i++)
    img.px[i] = (uint32_t)rgb[3 * i] | (uint32_t)rgb[3 * i + 1] << 8 | (uint32_t)rgb[3 * i + 2] << 16;
  stbi_image_free(rgb);
  return true;
}
