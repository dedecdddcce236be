// Number text: reading numbers as atoi/atof read them, and the one bounded
// writer through which every reply, command and scene line is composed.
// Both builds use this module and never the C runtime's conversions, which
// differ between runtimes (inf and hex spellings, exponent digits, NaN signs).
#pragma once

#include <charconv>
#include <cstring>

// ---- reading ----------------------------------------------------------------

inline int readint(const char* s);  // atoi: white space, sign, digits; saturates to 32 bits
double readreal(const char* s);     // atof: white space, sign, decimal number; correctly rounded

// Inline: an OBJ face's indices are read through it, millions a file. In
// 32 bits: the magnitude is held at 2^31 at most (10 x 214748364 + 9 fits),
// so that the i686 build's loop needs no 64-bit arithmetic.
inline int readint(const char* s) {
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) s++;
  bool neg = *s == '-';
  if (*s == '+' || *s == '-') s++;
  const unsigned most = 2147483648u;
  unsigned v = 0;
  for (; *s >= '0' && *s <= '9'; s++) {
    unsigned d = (unsigned)(*s - '0');
    v = v <= 214748364u && v * 10 + d <= most ? v * 10 + d : most;  // saturate
  }
  if (neg) return v == most ? -2147483647 - 1 : -(int)v;
  return v == most ? 2147483647 : (int)v;
}

// ---- writing ----------------------------------------------------------------

// A text under composition in a buffer of cap bytes. Writes stop at cap - 1
// characters (the buffer stays terminated) and set over: a caller that finds
// over set refuses rather than send a cut number.
struct txt {
  char* p;
  int cap;
  int n;
  bool over;
};

txt txtopen(char* buf, int cap);             // empty text over buf
void txtput(txt& t, const char* s);          // append s
void txtputn(txt& t, const char* s, int len);// append len bytes of s
void txtchr(txt& t, char c);                 // append one character
void txtint(txt& t, long long v);            // "%i"
inline void txtspints(txt& t, const long long* v, int n); // " %i" for each of n numbers
inline void txtcut(txt& t, int n);           // back to the first n characters (n <= length), nothing cut
void txtfix(txt& t, double v, int prec);     // "%.<prec>f", exact digits
void txtexp(txt& t, double v, int prec);     // "%.<prec>e", exponent of at least three digits
bool txtok(const txt& t);                    // nothing was cut

// Texts for values without digits, whatever the sign of a NaN.
constexpr const char* NANTEXT = "nan";
constexpr const char* INFTEXT = "inf";
constexpr const char* NINFTEXT = "-inf";

// The digits of 0..9999, each padded to four, and how many of them count:
// txtspints writes numbers in groups of four digits from this table.
struct digits4 {
  char c[4 * 10000 + 4];  // + 4: a group is always copied whole
  unsigned char len[10000];
};
extern const digits4 dig4;

// Group g (0..9999) at p, all four digits or only those that count.
inline char* txtgroup(char* p, int g, bool padded) {
  int n = padded ? 4 : dig4.len[g];
  memcpy(p, dig4.c + 4 * g + 4 - n, 4);
  return p + n;
}

// " %i" at p, which has room for SPINTMAX + 3 bytes (the last group is
// copied whole); returns the end.
constexpr int SPINTMAX = 1 + 20;  // space, sign and 19 digits
inline char* txtspdigits(char* p, long long v) {
  *p++ = ' ';
  if (v >= 0 && v < 100000000) {
    int hi = (int)(v / 10000), lo = (int)(v % 10000);
    if (hi) p = txtgroup(p, hi, false);
    return txtgroup(p, lo, hi != 0);
  }
  return std::to_chars(p, p + SPINTMAX - 1, v).ptr;
}

// Drawing commands are mostly numbers after spaces (a filled frame of
// 50,000 faces writes 1.6 million), so these are inline, take the numbers
// of a command in one go (the length is read and written once, not once a
// number) and write numbers below 10^8 as table groups.
inline void txtspints(txt& t, const long long* v, int n) {
  if (t.cap - 1 - t.n < n * SPINTMAX + 3) {
    for (int i = 0; i < n; i++) {
      txtchr(t, ' ');
      txtint(t, v[i]);
    }
    return;
  }
  char* p = t.p + t.n;
  for (int i = 0; i < n; i++) p = txtspdigits(p, v[i]);
  *p = 0;
  t.n = (int)(p - t.p);
}

// Inline: the renderer starts every command by cutting back to its head.
inline void txtcut(txt& t, int n) {
  if (n < 0 || n > t.n) return;
  t.n = n;
  t.over = false;
  t.p[n] = 0;
}

// Longest "%.15f" text: the most negative double, 309 integer digits, a
// point, 15 decimals and the sign.
constexpr int FIXMAX = 1 + 309 + 1 + 15;
