// The core of vhost, the simulator of the host's side: it performs script
// lines, loads libraries by file name and calls their procedures as the host
// does, performs what they send through the channel, draws picture windows,
// and writes a transcript of every exchange. The program (sim/vmain.cpp) and
// the fuzz harness of call sequences drive it line by line.
#include "vhost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "choices.h"
#include "host.h"
#include "pictext.h"

typedef long long ll;

static const char DEFFONT[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// ---- state ------------------------------------------------------------------

static FILE* out;                 // the transcript
static std::string libfile;       // -l: the file that vertigon.dll names
static std::string fontfile;
static std::string folder;        // relative file names are relative to it (empty: the working directory)
static FILE* stats;               // after every call: exchanges, handles and memory
static FILE* times;               // after every call: its time and exchanges
static long long ncalls, nexchanges;
static font* fnt;
static bool fonttried;

// A picture window: its picture, the name it was made with, and the size
// /drawsize set, below which no resize of the window goes.
struct picwin : pic {
  std::string name;        // as created ("@view"); looked up case-insensitively
  int minw = 0, minh = 0;
};
static std::vector<picwin> wins;

static void enginetext(pic& p, font* f, const std::string&, paint c, bool back, uint32_t backcol, int size, ll x,
                       ll y, bool clip, ll cx, ll cy, ll cw, ll ch, const std::string& text) {
  drawtext(p, f, c, back, backcol, size, x, y, clip, cx, cy, cw, ch, text);
}
static const drawing engine = {drawline, drawdot, drawrect, drawfill, drawcopy, enginetext};
const drawing* simdraw = &engine;
static unsigned palette[16];
static int backindex = BACKINDEX;

struct fhandle {
  std::string name;
  FILE* f;
  bool eof;
};
static std::vector<fhandle> files;

struct libent {
  std::string key;                // the file name as scripts give it, lower case
  void* h;
  int busy;                       // calls of it in progress
  bool keep;                      // stays loaded after a call (LoadDll's mKeep; TRUE without LoadDll)
};
static std::vector<libent> libs;
static bool sixx;                 // -6: LoadDll's record as mIRC 6.x fills it

static bool errored;              // an error line was written: exit status 1
static bool stopping;             // a host error: the script stops after the current call
static bool halted;               // return code 0: the script stops
static int nest;                  // /dll calls and their return-code commands in progress
static int incall;                // /dll calls in progress

enum { FROMSCRIPT, FROMCHANNEL, FROMRETURN };

// /atexchange N LINE: LINE is performed right after the Nth channel command
// from then on, inside the call that sends it (after an evaluation the
// block holds its answer, which a call made then would overwrite).
struct pending {
  long long left;
  std::string line;
};
static std::vector<pending> atexch;

// ---- transcript -------------------------------------------------------------

// "KEYWORD TEXT": control bytes of TEXT as \xHH.
static void tline(const char* kw, const std::string& text) {
  std::string s = kw;
  s += ' ';
  for (unsigned char b : text) {
    if (b < 32 || b == 127) {
      char e[5];
      snprintf(e, sizeof e, "\\x%02x", b);
      s += e;
    } else {
      s += (char)b;
    }
  }
  s += '\n';
  fwrite(s.data(), 1, s.size(), out);
}

void (*simerrhook)(const std::string& text);

void hosterror(const std::string& text) {
  tline("error", text);
  errored = stopping = true;
  if (simerrhook) simerrhook(text);
}

// A file name as the host's file commands take it: relative to the folder,
// unless it starts at a root ("/", "\\" or a drive letter's "X:").
static std::string path(const std::string& file) {
  bool drive = file.size() >= 2 && file[1] == ':' && ((file[0] | 32) >= 'a' && (file[0] | 32) <= 'z');
  bool root = !file.empty() && (file[0] == '/' || file[0] == '\\');
  return folder.empty() || file.empty() || root || drive ? file : folder + "/" + file;
}

// ---- words of a command line -------------------------------------------------

struct line {
  const std::string& s;
  size_t at;
};

static bool word(line& l, std::string& w) {
  while (l.at < l.s.size() && l.s[l.at] == ' ') l.at++;
  if (l.at >= l.s.size()) return false;
  size_t e = l.s.find(' ', l.at);
  if (e == std::string::npos) e = l.s.size();
  w = l.s.substr(l.at, e - l.at);
  l.at = e;
  return true;
}

// A file or font name: a word, or a "quoted name" that may hold spaces.
static bool nameword(line& l, std::string& w) {
  while (l.at < l.s.size() && l.s[l.at] == ' ') l.at++;
  if (l.at < l.s.size() && l.s[l.at] == '"') {
    size_t e = l.s.find('"', l.at + 1);
    if (e != std::string::npos && e > l.at + 1) {
      w = l.s.substr(l.at + 1, e - l.at - 1);
      l.at = e + 1;
      return true;
    }
  }
  return word(l, w);
}

static bool peek(line& l, std::string& w) {
  size_t at = l.at;
  bool ok = word(l, w);
  l.at = at;
  return ok;
}

// What follows the one space after the last word read.
static std::string rest(line& l) {
  size_t at = l.at < l.s.size() && l.s[l.at] == ' ' ? l.at + 1 : l.at;
  return at < l.s.size() ? l.s.substr(at) : std::string();
}

static std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
  return s;
}

static bool isswitch(const std::string& w) {
  if (w.size() < 2 || w[0] != '-') return false;
  for (size_t i = 1; i < w.size(); i++)
    if (!((w[i] >= 'a' && w[i] <= 'z') || (w[i] >= 'A' && w[i] <= 'Z') || (w[i] >= '0' && w[i] <= '9'))) return false;
  return !(w[1] >= '0' && w[1] <= '9');
}

// Reads the switch word if there is one; every letter must be in allowed.
static bool opts(line& l, const char* allowed, std::string& sw, std::string& err) {
  std::string w;
  sw.clear();
  if (!peek(l, w) || !isswitch(w)) return true;
  word(l, w);
  for (size_t i = 1; i < w.size(); i++)
    if (!strchr(allowed, w[i])) {
      err = std::string("unsupported switch -") + w[i];
      return false;
    }
  sw = w.substr(1);
  return true;
}

static bool has(const std::string& sw, char c) { return sw.find(c) != std::string::npos; }

// An integer word: sign and digits only. Held to COORDMAX, as the host's
// drawing takes no coordinate beyond it.
static bool num(const std::string& w, ll& v) {
  size_t i = w[0] == '-' || w[0] == '+' ? 1 : 0;
  if (i >= w.size()) return false;
  ll a = 0;
  for (; i < w.size(); i++) {
    if (w[i] < '0' || w[i] > '9') return false;
    a = std::min(a * 10 + (w[i] - '0'), COORDMAX);
  }
  v = w[0] == '-' ? -a : a;
  return true;
}

// A colour: a palette index 0-15, or with -r an RGB integer.
static bool colour(const std::string& w, bool rgb, uint32_t& c) {
  ll v;
  if (w.empty() || !num(w, v) || v < 0 || v > (rgb ? 0xffffff : 15)) return false;
  c = rgb ? (uint32_t)v : palette[v];
  return true;
}

static picwin* findwin(const std::string& name) {
  std::string k = lower(name);
  for (picwin& p : wins)
    if (lower(p.name) == k) return &p;
  return nullptr;
}

static uint32_t backcol() { return palette[backindex]; }

// A resize of the window: not below the size /drawsize set (nor, as any
// resize of the picture, below the largest point drawn).
static void winsize(picwin& p, int w, int h) { picsize(p, std::max(w, p.minw), std::max(h, p.minh), backcol()); }

// ---- picture windows ---------------------------------------------------------

// The start of a draw command: its switches, the window, the words after
// it, and (for all but /drawcopy) the first of them as the colour. No words
// after the window: a repaint.
struct drawcmd {
  std::string sw;
  pic* p;
  paint c;
  std::vector<std::string> w;
};

static std::string drawhead(line& l, const char* allowed, bool coloured, drawcmd& a) {
  std::string err, name, w;
  if (!opts(l, allowed, a.sw, err)) return err;
  if (!word(l, name)) return "insufficient parameters";
  a.p = findwin(name);
  if (!a.p) return "no such window " + name;
  while (word(l, w)) a.w.push_back(w);
  a.c = paint{0, has(a.sw, 'i')};
  if (coloured && !a.w.empty() && !colour(a.w[0], has(a.sw, 'r'), a.c.col)) return "bad colour " + a.w[0];
  return "";
}

static bool nums(const std::vector<std::string>& w, size_t from, std::vector<ll>& v) {
  for (size_t i = from; i < w.size(); i++) {
    ll x;
    if (!num(w[i], x)) return false;
    v.push_back(x);
  }
  return true;
}

static std::string cmdwindow(line& l) {
  std::string w, name;
  if (!peek(l, w) || !isswitch(w)) w = "-";
  else word(l, w);
  if (!word(l, name)) return "insufficient parameters";
  picwin* p = findwin(name);
  if (has(w, 'c')) {
    if (p) wins.erase(wins.begin() + (p - wins.data()));
    return "";
  }
  std::vector<ll> v;
  std::string t;
  for (int i = 0; i < 4 && word(l, t); i++) {
    ll x;
    if (!num(t, x)) return "bad parameters";
    v.push_back(x);
  }
  ll ww = v.size() > 2 ? v[2] : -1, hh = v.size() > 3 ? v[3] : -1;
  for (ll s : {ww, hh})
    if (s != -1 && (s < 1 || s > MAXSIDE)) return "bad size";
  if (p) {
    if (ww != -1 || hh != -1) winsize(*p, ww == -1 ? p->w : (int)ww, hh == -1 ? p->h : (int)hh);
    return "";
  }
  if (!has(w, 'p')) return "only picture windows (-p) are simulated";
  std::string k = lower(name);
  if (name.size() < 2 || name[0] != '@' || k == "@mirc" || k == "@mdi" || k == "@desktop")
    return "bad window name " + name;
  picwin np;
  np.name = name;
  picsize(np, ww == -1 ? DEFWIDTH : (int)ww, hh == -1 ? DEFHEIGHT : (int)hh, backcol());
  wins.push_back(np);
  return "";
}

// /drawsize @name w h: the bitmap's size, which later resizes of the window
// do not go below (they may go above).
static std::string cmddrawsize(line& l) {
  std::string name, t;
  if (!word(l, name)) return "insufficient parameters";
  picwin* p = findwin(name);
  if (!p) return "no such window " + name;
  ll v[2];
  for (ll& x : v)
    if (!word(l, t) || !num(t, x) || x < 1 || x > MAXSIDE) return "bad parameters";
  if (word(l, t)) return "bad parameters";
  picsize(*p, (int)v[0], (int)v[1], backcol());
  p->minw = (int)v[0], p->minh = (int)v[1];
  return "";
}

static std::string cmdclear(line& l) {
  std::string sw, err, name;
  if (!opts(l, "nchl", sw, err)) return err;
  if (!word(l, name)) return "insufficient parameters";
  pic* p = findwin(name);
  if (!p) return "no such window " + name;
  picclear(*p, backcol());
  return "";
}

static std::string cmddrawline(line& l, bool dots) {
  drawcmd a;
  std::string err = drawhead(l, "hinr", true, a);
  if (!err.empty() || a.w.empty()) return err;
  std::vector<ll> v;
  if (a.w.size() < 2 || !nums(a.w, 1, v) || v.size() % 2 == 0 || v.size() < (dots ? 3u : 5u))
    return "bad parameters";
  if (dots)
    for (size_t i = 1; i < v.size(); i += 2) simdraw->dot(*a.p, a.c, v[0], v[i], v[i + 1]);
  else
    simdraw->line(*a.p, a.c, v[0], v.data() + 1, (int)(v.size() - 1) / 2);
  return "";
}

static std::string cmddrawrect(line& l) {
  drawcmd a;
  std::string err = drawhead(l, "hinrfe", true, a);
  if (!err.empty() || a.w.empty()) return err;
  std::vector<ll> v;
  if (a.w.size() < 2 || !nums(a.w, 1, v) || v.size() < 5 || (v.size() - 1) % 4) return "bad parameters";
  for (size_t i = 1; i < v.size(); i += 4)
    simdraw->rect(*a.p, a.c, v[0], v[i], v[i + 1], v[i + 2], v[i + 3], has(a.sw, 'f'), has(a.sw, 'e'));
  return "";
}

static std::string cmddrawfill(line& l) {
  drawcmd a;
  std::string err = drawhead(l, "hinrs", true, a);
  if (!err.empty() || a.w.empty()) return err;
  uint32_t c2;
  std::vector<ll> v;
  if (a.w.size() < 2) return "bad parameters";
  if (!colour(a.w[1], has(a.sw, 'r'), c2)) return "bad colour " + a.w[1];
  for (size_t i = 2; i < a.w.size(); i++)
    if (lower(a.w[i]).find(".bmp") != std::string::npos) return "pattern fills are not simulated";
  if (!nums(a.w, 2, v) || v.size() < 2 || v.size() % 2) return "bad parameters";
  for (size_t i = 0; i < v.size(); i += 2) simdraw->fill(*a.p, a.c, c2, has(a.sw, 's'), v[i], v[i + 1]);
  return "";
}

static std::string cmddrawcopy(line& l) {
  drawcmd a;
  std::string err = drawhead(l, "ihmntr", false, a);  // -r is accepted and means nothing
  if (!err.empty() || a.w.empty()) return err;
  size_t i = 0;
  uint32_t key = 0;
  if (has(a.sw, 't') && !colour(a.w[i++], true, key)) return "bad colour " + a.w[0];
  // x y w h of the source, the target window, x y [w h] there.
  std::vector<ll> s, d;
  for (; i < a.w.size() && s.size() < 4; i++) {
    ll x;
    if (!num(a.w[i], x)) return "bad parameters";
    s.push_back(x);
  }
  if (s.size() < 4 || i >= a.w.size()) return "bad parameters";
  pic* to = findwin(a.w[i]);
  if (!to) return "no such window " + a.w[i];
  if (!nums(a.w, i + 1, d) || (d.size() != 2 && d.size() != 4)) return "bad parameters";
  ll dw = d.size() == 4 ? d[2] : std::llabs(s[2]), dh = d.size() == 4 ? d[3] : std::llabs(s[3]);
  simdraw->copy(*a.p, s[0], s[1], s[2], s[3], *to, d[0], d[1], dw, dh, has(a.sw, 't'), key, a.c.inv);
  return "";
}

static std::string cmddrawtext(line& l) {
  std::string sw, err, name, w;
  if (!opts(l, "hnrbc", sw, err)) return err;
  if (!word(l, name)) return "insufficient parameters";
  pic* p = findwin(name);
  if (!p) return "no such window " + name;
  paint c{0, false};
  uint32_t back = 0;
  if (!word(l, w)) return "";
  if (!colour(w, has(sw, 'r'), c.col)) return "bad colour " + w;
  if (has(sw, 'b') && (!word(l, w) || !colour(w, has(sw, 'r'), back))) return "bad colour " + w;
  // A word that is not a number starts a font name and its size.
  ll size = DEFFONTSIZE, v[4] = {0, 0, 0, 0};
  if (!peek(l, w)) return "insufficient parameters";
  ll x;
  std::string fname;
  if (!num(w, x)) {
    nameword(l, fname);
    if (!word(l, w) || !num(w, size)) return "bad font size";
    if (size == 0) size = DEFFONTSIZE;
    if (size > MAXFONTSIZE || size < -MAXFONTSIZE) return "bad font size";
  }
  int n = has(sw, 'c') ? 4 : 2;
  for (int i = 0; i < n; i++)
    if (!word(l, w) || !num(w, v[i])) return "bad parameters";
  std::string text = rest(l);
  if (text.empty()) return "insufficient parameters";
  if (!fonttried) {
    fonttried = true;
    fnt = fontload(fontfile);
    // Under Wine the Unix root is drive Z:, whatever the current drive.
    if (!fnt && fontfile[0] == '/') fnt = fontload("Z:" + fontfile);
  }
  if (!fnt) return "cannot load the font " + fontfile;
  simdraw->text(*p, fnt, fname, c, has(sw, 'b'), back, (int)size, v[0], v[1], n == 4, v[0], v[1], v[2], v[3], text);
  return "";
}

static std::string cmddrawsave(line& l) {
  std::string w, name, file;
  bool region = false;
  if (peek(l, w) && isswitch(w)) {
    word(l, w);
    for (size_t i = 1; i < w.size(); i++) {
      char s = w[i];
      size_t j = i + 1;
      while (j < w.size() && w[j] >= '0' && w[j] <= '9') j++;
      std::string arg = w.substr(i + 1, j - i - 1);
      if (s == 'a') region = true;
      else if (s == 'b' && arg != "24") return "only 24-bit images are simulated";
      else if (s != 'b' && s != 'q') return std::string("unsupported switch -") + s;
      if (s == 'b' || s == 'q') i = j - 1;
    }
  }
  ll r[4] = {0, 0, 0, 0};
  for (int i = 0; region && i < 4; i++)
    if (!word(l, w) || !num(w, r[i])) return "bad parameters";
  if (!word(l, name)) return "insufficient parameters";
  pic* p = findwin(name);
  if (!p) return "no such window " + name;
  if (!nameword(l, file)) return "insufficient parameters";
  if (!region) r[2] = p->w, r[3] = p->h;
  ll x0 = std::max(r[0], 0LL), y0 = std::max(r[1], 0LL);
  ll x1 = std::min(r[0] + r[2], (ll)p->w), y1 = std::min(r[1] + r[3], (ll)p->h);
  if (x1 <= x0 || y1 <= y0) return "bad region";
  std::string ext = lower(file.substr(file.find_last_of('.') == std::string::npos ? file.size() : file.find_last_of('.')));
  if (ext == ".jpg" || ext == ".jpeg") return "JPEG files are not simulated";
  bool ok = ext == ".png" ? savepng(*p, (int)x0, (int)y0, (int)(x1 - x0), (int)(y1 - y0), path(file))
                          : savebmp(*p, (int)x0, (int)y0, (int)(x1 - x0), (int)(y1 - y0), path(file));
  return ok ? "" : "cannot write " + file;
}

// /drawpic -ihmntsc @name [colour] <x y [w h]> [x y w h] <filename>: the
// picture file drawn at x y; -t leaves its pixels of the RGB colour out, -s
// stretches it to w h, the second rectangle picks a part of it. -c keeps the
// file's picture by name for later calls (-c alone forgets them all). -m and
// -h change nothing here.
static std::string cmddrawpic(line& l) {
  static std::vector<std::pair<std::string, pic>> cache;
  std::string sw, err, name, w, file;
  if (!opts(l, "ihmntsc", sw, err)) return err;
  if (!word(l, name)) {
    if (!has(sw, 'c')) return "insufficient parameters";
    cache.clear();
    return "";
  }
  pic* p = findwin(name);
  if (!p) return "no such window " + name;
  uint32_t key = 0;
  if (has(sw, 't') && (!word(l, w) || !colour(w, true, key))) return "bad colour " + w;
  size_t need = has(sw, 's') ? 4 : 2;
  std::vector<ll> v;
  ll x;
  while (v.size() < need + 4 && peek(l, w) && num(w, x)) {
    word(l, w);
    v.push_back(x);
  }
  if (v.size() != need && v.size() != need + 4) return "bad parameters";
  // The name: quoted, or the rest of the line.
  while (l.at < l.s.size() && l.s[l.at] == ' ') l.at++;
  if (l.at < l.s.size() && l.s[l.at] == '"') {
    if (!nameword(l, file) || !rest(l).empty()) return "bad parameters";
  } else {
    file = l.s.substr(l.at);
  }
  if (file.empty()) return "insufficient parameters";
  static pic fresh;  // its pixels kept from call to call: a frame's picture each frame
  pic* img = &fresh;
  std::string k = lower(file);
  if (has(sw, 'c'))
    for (auto& c : cache)
      if (c.first == k) img = &c.second;
  if (img == &fresh) {
    if (!picload(path(file), fresh)) return "cannot read " + file;
    if (has(sw, 'c')) {
      cache.emplace_back(k, std::move(fresh));
      img = &cache.back().second;
    }
  }
  ll sx = 0, sy = 0, sw2 = img->w, sh = img->h;
  if (v.size() == need + 4) sx = v[need], sy = v[need + 1], sw2 = v[need + 2], sh = v[need + 3];
  ll dw = need == 4 ? v[2] : std::llabs(sw2), dh = need == 4 ? v[3] : std::llabs(sh);
  simdraw->copy(*img, sx, sy, sw2, sh, *p, v[0], v[1], dw, dh, has(sw, 't'), key, has(sw, 'i'));
  return "";
}

// ---- files ------------------------------------------------------------------

static std::string cmdwrite(line& l) {
  std::string sw, err, file;
  if (!opts(l, "cn", sw, err)) return err;
  if (!nameword(l, file)) return "insufficient parameters";
  std::string text = rest(l);
  bool clear = has(sw, 'c');
  FILE* f = fopen(path(file).c_str(), clear ? "wb" : "ab");
  if (!f) return "cannot write " + file;
  if (!clear || !text.empty()) {
    if (!has(sw, 'n')) text += "\r\n";
    fwrite(text.data(), 1, text.size(), f);
  }
  return fclose(f) == 0 ? "" : "cannot write " + file;
}

static fhandle* findfile(const std::string& name) {
  ll n;
  if (!name.empty() && name[0] != '-' && name[0] != '+' && num(name, n))
    return n >= 1 && n <= (ll)files.size() ? &files[(size_t)n - 1] : nullptr;
  std::string k = lower(name);
  for (fhandle& f : files)
    if (lower(f.name) == k) return &f;
  return nullptr;
}

static std::string cmdfopen(line& l) {
  std::string sw, err, name, file;
  if (!opts(l, "nox", sw, err)) return err;
  if (!word(l, name) || !nameword(l, file)) return "insufficient parameters";
  if (findfile(name)) return "handle " + name + " in use";
  FILE* f = nullptr;
  std::string at = path(file);
  if (has(sw, 'o')) {
    f = fopen(at.c_str(), "wb+");
  } else if (has(sw, 'n')) {
    FILE* e = fopen(at.c_str(), "rb");
    if (e) fclose(e);
    else f = fopen(at.c_str(), "wb+");
  } else {
    f = fopen(at.c_str(), "rb+");
  }
  // A failed open is no error: the handle stays, with nothing to read.
  files.push_back(fhandle{name, f, false});
  return "";
}

// '*' matches any run, '?' any one character. On a mismatch only the last
// '*' takes one more character: an earlier one could only lead to the same
// positions, so the match costs at most length of s times length of p.
static bool wild(const char* p, const char* s) {
  const char* star = nullptr;  // just past the last '*' seen
  const char* from = nullptr;  // where that '*' resumes in s
  while (*s) {
    if (*p == '*') {
      star = ++p;
      from = s;
    } else if (*p && (*p == '?' || *p == *s)) {
      p++;
      s++;
    } else if (star) {
      p = star;
      s = ++from;
    } else {
      return false;
    }
  }
  while (*p == '*') p++;
  return !*p;
}

static std::string cmdfclose(line& l) {
  std::string name;
  if (!word(l, name)) return "insufficient parameters";
  std::string k = lower(name);
  bool any = false;
  for (size_t i = files.size(); i-- > 0;) {
    std::string fk = lower(files[i].name);
    bool hit = wild(k.c_str(), fk.c_str());
    if (!hit) continue;
    if (files[i].f) fclose(files[i].f);
    files.erase(files.begin() + (ll)i);
    any = true;
  }
  return any ? "" : "no such handle " + name;
}

// The next line of the handle: up to LF, a CR right before it dropped.
static std::string readline(fhandle* f, size_t cap) {
  if (!f || !f->f || f->eof) return "";
  std::string s;
  int c = 0;
  bool any = false;
  while ((c = getc(f->f)) != EOF && c != '\n') {
    any = true;
    if (s.size() < cap) s += (char)c;
  }
  if (c == EOF && !any) {
    f->eof = true;
    return "";
  }
  if (c == '\n' && !s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

// ---- identifiers ------------------------------------------------------------

static unsigned crc32(FILE* f) {
  static unsigned tab[256];
  if (!tab[1])
    for (unsigned i = 0; i < 256; i++) {
      unsigned c = i;
      for (int k = 0; k < 8; k++) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      tab[i] = c;
    }
  unsigned c = 0xffffffffu;
  int b;
  while ((b = getc(f)) != EOF) c = tab[(c ^ (unsigned)b) & 255] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// Evaluates a text: plain text stands for itself; a text that is one
// identifier call $name(a,b,...) gives its value. Anything else is an error.
static std::string evaluate(std::string t, size_t cap) {
  if (t.find_first_of("$%") == std::string::npos) return t;
  // $mircdir: the folder relative names are in, with its separator (empty:
  // the working directory).
  if (lower(t) == "$mircdir") return folder.empty() ? "" : folder + "/";
  size_t open = t.find('(');
  std::string name = open == std::string::npos ? "" : lower(t.substr(1, open - 1));
  // $fopen(name) and $window(name) take a property: "$fopen(h).err".
  std::string prop;
  size_t close = t.rfind(')');
  if (close != std::string::npos && close > open && close + 1 < t.size() && t[close + 1] == '.' &&
      (name == "fopen" || name == "window")) {
    prop = lower(t.substr(close + 2));
    t.resize(close + 1);
  }
  if (t[0] != '$' || open == std::string::npos || t.back() != ')') {
    hosterror("cannot evaluate " + t);
    return "";
  }
  std::vector<std::string> a;
  std::string args = t.substr(open + 1, t.size() - open - 2);
  for (size_t s = 0;;) {
    size_t e = args.find(',', s);
    a.push_back(args.substr(s, e == std::string::npos ? std::string::npos : e - s));
    if (e == std::string::npos) break;
    s = e + 1;
  }
  if (name == "fread" && a.size() == 1) return readline(findfile(a[0]), cap);
  // $fopen(h): the handle's name if it is open; .err: 1 if its open failed
  // (the handle stays, as after a failed /fopen), else 0.
  if (name == "fopen" && a.size() == 1 && (prop.empty() || prop == "err")) {
    fhandle* f = findfile(a[0]);
    if (!f) return "";
    return prop.empty() ? f->name : f->f ? "0" : "1";
  }
  // $window(@name).dw and .dh: the picture's size; empty for no such window.
  if (name == "window" && a.size() == 1 && (prop == "dw" || prop == "dh")) {
    pic* p = findwin(a[0]);
    if (!p) return "";
    return std::to_string(prop == "dw" ? p->w : p->h);
  }
  if (name == "getdot" && a.size() == 3) {
    pic* p = findwin(a[0]);
    ll x, y;
    if (!p) {
      hosterror("$getdot: no such window " + a[0]);
      return "";
    }
    if (a[1].empty() || a[2].empty() || !num(a[1], x) || !num(a[2], y) || x < 0 || y < 0 || x >= p->w ||
        y >= p->h)
      return "";
    return std::to_string(picget(*p, (int)x, (int)y));
  }
  if (name == "crc" && (a.size() == 1 || (a.size() == 2 && a[1] == "2"))) {
    FILE* f = fopen(path(a[0]).c_str(), "rb");
    if (!f) return "";
    char h[9];
    snprintf(h, sizeof h, "%08X", crc32(f));
    fclose(f);
    return h;
  }
  hosterror("cannot evaluate " + t);
  return "";
}

// ---- host commands ------------------------------------------------------------

static std::string cmdecho(line& l) {
  std::string w;
  if (peek(l, w) && isswitch(w)) {
    std::string sw, err;
    if (!opts(l, "sa", sw, err)) return err;
  }
  tline("echo", rest(l));
  return "";
}

static std::string cmdcolor(line& l) {
  std::string a, b;
  ll n, v;
  if (!word(l, a) || !word(l, b)) return "insufficient parameters";
  if (a == "-r") {
    if (!num(b, n) || n < 0 || n > 15) return "bad parameters";
    palette[n] = PALETTE[n];
  } else if (lower(a) == "background") {
    if (!num(b, n) || n < 0 || n > 15) return "bad parameters";
    backindex = (int)n;
  } else {
    if (!num(a, n) || n < 0 || n > 15 || !num(b, v) || v < 0 || v > 0xffffff) return "bad parameters";
    palette[n] = (unsigned)v;
  }
  return "";
}

static void perform(const std::string& text, int from);

// "calls exchanges handles private-bytes working-set", after each call.
static void statline() {
  long long v[3] = {-1, -1, -1};
  platstat(v);
  fprintf(stats, "%lld %lld %lld %lld %lld\n", ncalls, nexchanges, v[0], v[1], v[2]);
  fflush(stats);
}

static libent* findlib(const std::string& key) {
  for (libent& e : libs)
    if (e.key == key) return &e;
  return nullptr;
}

// The host unloads a library: its UnloadDll, if it has one, is told why
// (0 /dll -u, 1 the idle timeout, 2 exit); after the idle timeout only, 0
// keeps it loaded. True if it was unloaded.
static bool unloadlib(libent& e, int why) {
  void* ud = platproc(e.h, "UnloadDll");
  int r = ud ? platunloaddll(ud, why) : 1;
  if (why == 1 && r == 0) return false;
  platfree(e.h);
  libs.erase(libs.begin() + (&e - libs.data()));
  return true;
}

// /idle: ten minutes pass without a call; every library is asked to go and
// written "idle FILE kept" or "idle FILE unloaded".
static std::string cmdidle() {
  if (incall) return "no idle time during a call";
  for (size_t i = 0; i < libs.size();) {
    std::string key = libs[i].key;
    bool gone = unloadlib(libs[i], 1);
    // The file's own name, wherever the script found it.
    tline("idle", key.substr(key.find_last_of("/\\") + 1) + (gone ? " unloaded" : " kept"));
    if (!gone) i++;
  }
  return "";
}

// Margin after data (and parms) that a procedure must leave as it was.
constexpr int GUARDLEN = 1024;
constexpr unsigned char GUARDBYTE = 0xa5;
static char databuf[MAXDEPTH][DATAMAX + GUARDLEN];
static char parmbuf[MAXDEPTH][DATAMAX + GUARDLEN];

static bool intact(const char* margin) {
  static char guard[GUARDLEN];
  if (!guard[0]) memset(guard, GUARDBYTE, GUARDLEN);
  return memcmp(margin, guard, GUARDLEN) == 0;
}

// /dll, or /dllthread: the same call made on another thread of the host.
static std::string cmddll(line& l, bool quiet, bool onthread) {
  std::string file, proc;
  if (!nameword(l, file)) return "insufficient parameters";
  if (file == "-u") {
    if (!nameword(l, file)) return "insufficient parameters";
    libent* e = findlib(lower(file));
    if (!e) return "";
    if (e->busy) return "cannot unload " + file + " during its own call";
    unloadlib(*e, 0);
    return "";
  }
  if (!word(l, proc)) return "insufficient parameters";
  std::string arg = rest(l);
  std::string key = lower(file);
  libent* e = findlib(key);
  if (!e) {
    void* h = platload(!libfile.empty() && key == "vertigon.dll" ? libfile : file);
    if (!h) return "unable to open file " + file;
    void* ld = platproc(h, "LoadDll");
    bool keep = ld ? platloaddll(ld, sixx, DATAMAX) : true;
    libs.push_back(libent{key, h, 0, keep});
    e = &libs.back();
  }
  void* fn = platproc(e->h, proc);
  if (!fn) {
    // The host reports it, goes on with the script and keeps the library.
    tline("error", "/dll: no such routine " + proc + " in " + file);
    errored = true;
    return "";
  }
  if (nest >= MAXDEPTH) return "calls nested too deep";
  char* data = databuf[nest];
  char* parms = parmbuf[nest];
  memset(data, 0, DATAMAX);
  memset(parms, 0, DATAMAX);
  memset(data + DATAMAX, GUARDBYTE, GUARDLEN);
  memset(parms + DATAMAX, GUARDBYTE, GUARDLEN);
  size_t n = std::min(arg.size(), (size_t)DATAMAX - 1);
  memcpy(data, arg.data(), n);
  tline(onthread ? "thread" : "call", proc + " " + arg.substr(0, n));
  fflush(out);
  nest++, incall++, e->busy++;
  auto t0 = std::chrono::steady_clock::now();
  long long x0 = nexchanges;
  int rc = onthread ? platthread(fn, data, parms, quiet ? 0 : 1) : platcall(fn, data, parms, quiet ? 0 : 1);
  long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
  nest--, incall--;
  if (times && !incall) fprintf(times, "%s %lld %lld\n", proc.c_str(), ns, nexchanges - x0);
  if (rc == PLATHUNG) {
    hosterror("/dllthread: " + proc + " did not return");
    return "";
  }
  e = findlib(key);  // the table may have changed during the call
  if (e) e->busy--;
  // Without mKeep the host unloads the library after each call.
  if (e && !e->busy && !e->keep) {
    platfree(e->h);
    libs.erase(libs.begin() + (e - libs.data()));
  }
  bool dataok = intact(data + DATAMAX), parmsok = intact(parms + DATAMAX);
  if (!dataok || !parmsok) hosterror("/dll: " + proc + " wrote past the 900 bytes of " + (dataok ? "parms" : "data"));
  size_t len = strnlen(data, DATAMAX);
  if (len == (size_t)DATAMAX) hosterror("/dll: " + proc + " left data without a terminator");
  if (!incall) {
    platafter();
    ncalls++;
    if (stats) statline();
  }
  std::string res(data, len);
  tline("ret", std::to_string(rc) + " " + res);
  if (stopping) return "";
  if (rc == 0) {
    halted = true;
  } else if (rc == 2) {
    nest++;
    perform(res, FROMRETURN);
    nest--;
  } else if (rc != 1 && rc != 3) {
    return proc + " returned " + std::to_string(rc) + ", which is no return code";
  }
  return "";
}

static std::string cmdatexchange(line& l) {
  std::string w;
  ll n;
  if (!word(l, w) || !num(w, n) || n < 1) return "bad parameters";
  std::string text = rest(l);
  if (text.empty()) return "insufficient parameters";
  atexch.push_back(pending{n, text});
  return "";
}

// Performs one command line. Script lines and return-code commands are
// script code (the leading / is optional); a channel command is a line as
// typed in the editbox, which must begin with one /: without it the host
// would send the text out as a chat message, and // would evaluate it.
static void perform(const std::string& text, int from) {
  if (from == FROMCHANNEL) {
    if (text.find_first_of("\r\n") != std::string::npos) return hosterror("channel: CR or LF in a command");
    if (text.empty() || text[0] != '/') return hosterror("channel: a command must begin with /");
  }
  size_t i = !text.empty() && text[0] == '/' ? 1 : 0;
  if (i < text.size() && text[i] == '/') return hosterror("// lines are evaluated: not simulated");
  bool quiet = i < text.size() && text[i] == '.';
  if (quiet) i++;
  size_t e = text.find(' ', i);
  std::string name = lower(text.substr(i, e == std::string::npos ? std::string::npos : e - i));
  if (name.empty() && from == FROMRETURN && text.find_first_not_of(' ') == std::string::npos) return;
  line l{text, e == std::string::npos ? text.size() : e};
  std::string err;
  if (name == "window") err = cmdwindow(l);
  else if (name == "clear") err = cmdclear(l);
  else if (name == "drawline") err = cmddrawline(l, false);
  else if (name == "drawdot") err = cmddrawline(l, true);
  else if (name == "drawrect") err = cmddrawrect(l);
  else if (name == "drawfill") err = cmddrawfill(l);
  else if (name == "drawcopy") err = cmddrawcopy(l);
  else if (name == "drawtext") err = cmddrawtext(l);
  else if (name == "drawsave") err = cmddrawsave(l);
  else if (name == "drawpic") err = cmddrawpic(l);
  else if (name == "drawsize") err = cmddrawsize(l);
  else if (name == "write") err = cmdwrite(l);
  else if (name == "fopen") err = cmdfopen(l);
  else if (name == "fclose") err = cmdfclose(l);
  else if (name == "echo") err = cmdecho(l);
  else if (name == "color") err = cmdcolor(l);
  else if (name == "dll") err = cmddll(l, quiet, false);
  else if (name == "dllthread") err = cmddll(l, quiet, true);
  else if (name == "atexchange") err = cmdatexchange(l);
  else if (name == "idle") err = cmdidle();
  else if (name == "client") err = platclient(rest(l));
  else return hosterror("unknown command /" + name);
  if (!err.empty()) hosterror("/" + name + ": " + err);
}

// ---- the channel ------------------------------------------------------------

static int hostanswer(unsigned msg, char* block, long long cap);

// The lines of /atexchange that are due, in the order they were given.
static void atexchanges() {
  std::vector<std::string> due;
  for (size_t i = 0; i < atexch.size();)
    if (--atexch[i].left == 0) {
      due.push_back(atexch[i].line);
      atexch.erase(atexch.begin() + (ll)i);
    } else {
      i++;
    }
  for (const std::string& d : due) perform(d, FROMSCRIPT);
}

int hostsend(unsigned msg, char* block, long long cap) {
  int r = hostanswer(msg, block, cap);
  if (!atexch.empty() && msg == WM_MCOMMAND) atexchanges();
  return r;
}

static int hostanswer(unsigned msg, char* block, long long cap) {
  nexchanges++;
  size_t n = strnlen(block, (size_t)cap);
  if ((long long)n == cap) {
    hosterror("channel: text without a terminator in the block");
    return 0;
  }
  std::string text(block, n);
  if (msg == WM_MCOMMAND) {
    tline("cmd", text);
    perform(text, FROMCHANNEL);
    return 1;
  }
  if (msg != WM_MEVALUATE) {
    hosterror("channel: unknown message " + std::to_string(msg));
    return 0;
  }
  tline("eval", text);
  std::string r = evaluate(text, (size_t)cap);
  r.resize(strnlen(r.c_str(), r.size()));
  if ((long long)r.size() >= cap) {
    hosterror("channel: result longer than the block");
    r.resize((size_t)cap - 1);
  }
  memcpy(block, r.c_str(), r.size() + 1);
  tline("got", r);
  return 1;
}

// ---- the script ---------------------------------------------------------------

void simstart(FILE* transcript, const std::string& library, const std::string& fontpath) {
  out = transcript;
  libfile = library;
  fontfile = fontpath.empty() ? DEFFONT : fontpath;
  memcpy(palette, PALETTE, sizeof palette);
}

void simstats(FILE* f) { stats = f; }

void simtimes(FILE* f) { times = f; }

void simfolder(const std::string& dir) { folder = dir; }

void simsix(bool six) { sixx = six; }

bool simline(std::string ln) {
  stopping = halted = false;
  if (!ln.empty() && ln.back() == '\r') ln.pop_back();
  size_t s = ln.find_first_not_of(" \t");  // indentation, as in script code
  if (s != std::string::npos && ln[s] != ';') perform(ln.substr(s), FROMSCRIPT);
  return !stopping && !halted;
}

static void closefiles() {
  for (fhandle& f : files)
    if (f.f) fclose(f.f);
  files.clear();
}

int simend() {
  // The host gives every library back when it exits.
  while (!libs.empty()) unloadlib(libs.back(), 2);
  closefiles();
  fontfree(fnt);
  fnt = nullptr;
  fonttried = false;
  return errored ? 1 : 0;
}

void simreset() {
  closefiles();
  memcpy(palette, PALETTE, sizeof palette);
  backindex = BACKINDEX;
  errored = stopping = halted = false;
  atexch.clear();
}
