#include "numtext.h"

#include <charconv>
#include <cstring>
#include <system_error>

static bool isws(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static bool isdig(char c) { return c >= '0' && c <= '9'; }

// The longest decimal number at s after white space and a sign:
// digits [. digits] [e [sign] digits], with at least one mantissa digit.
// Spellings such as inf, nan or 0x10 are not numbers (0x10 reads as 0).
struct realscan {
  const char* num;  // first character after the sign
  const char* end;
  bool neg;
};

static bool scanreal(const char* s, realscan& r) {
  while (isws(*s)) s++;
  r.neg = *s == '-';
  if (*s == '+' || *s == '-') s++;
  const char* q = s;
  int digits = 0;
  for (; isdig(*q); q++) digits++;
  if (*q == '.')
    for (q++; isdig(*q); q++) digits++;
  if (digits == 0) return false;
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    if (*e == '+' || *e == '-') e++;
    if (isdig(*e)) {
      while (isdig(*e)) e++;
      q = e;
    }
  }
  r.num = s;
  r.end = q;
  return true;
}

// Decimal exponent of the leading non-zero digit of a scanned number: decides
// whether a number out of the double range overflowed (>= 0) or underflowed.
static long long leadexp(const realscan& r) {
  const char* p = r.num;
  long long ndig = 0;  // digits before the point
  while (p < r.end && isdig(*p)) p++, ndig++;
  long long lead = 0, i = 0;
  bool got = false;
  for (p = r.num; p < r.end && *p != 'e' && *p != 'E'; p++) {
    if (*p == '.') continue;
    if (*p != '0' && !got) {
      lead = ndig - 1 - i;
      got = true;
    }
    i++;
  }
  if (!got) return -1;
  long long e = 0;
  if (p < r.end) {  // exponent part: p is at the 'e'
    bool eneg = p[1] == '-';
    for (p++; p < r.end; p++) {
      if (!isdig(*p)) continue;
      e = e * 10 + (*p - '0');
      if (e > 1000000000LL) e = 1000000000LL;
    }
    if (eneg) e = -e;
  }
  return lead + e;
}

double readreal(const char* s) {
  realscan r;
  if (!scanreal(s, r)) return 0.0;
  double v = 0.0;
  auto res = std::from_chars(r.num, r.end, v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range)
    v = leadexp(r) >= 0 ? __builtin_huge_val() : 0.0;
  return r.neg ? -v : v;
}

// ---- writing ----------------------------------------------------------------

txt txtopen(char* buf, int cap) {
  txt t{buf, cap, 0, false};
  if (cap > 0) buf[0] = 0;
  else t.over = true;
  return t;
}

void txtputn(txt& t, const char* s, int len) {
  int room = t.cap - 1 - t.n;
  if (room < 0) room = 0;
  if (len > room) {
    len = room;
    t.over = true;
  }
  if (len > 0) {
    memcpy(t.p + t.n, s, (size_t)len);
    t.n += len;
  }
  if (t.cap > 0) t.p[t.n] = 0;
}

void txtput(txt& t, const char* s) { txtputn(t, s, (int)strlen(s)); }

void txtchr(txt& t, char c) { txtputn(t, &c, 1); }

void txtint(txt& t, long long v) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, v);
  txtputn(t, b, (int)(r.ptr - b));
}

static constexpr digits4 makedig4() {
  digits4 d{};
  for (int v = 0; v < 10000; v++) {
    for (int i = 3, x = v; i >= 0; i--, x /= 10) d.c[4 * v + i] = (char)('0' + x % 10);
    d.len[v] = (unsigned char)(v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4);
  }
  return d;
}
const digits4 dig4 = makedig4();

// NaN and the infinities print the same in every format and build.
static bool txtodd(txt& t, double v) {
  if (v != v) {
    txtput(t, NANTEXT);
    return true;
  }
  if (v == __builtin_huge_val()) {
    txtput(t, INFTEXT);
    return true;
  }
  if (v == -__builtin_huge_val()) {
    txtput(t, NINFTEXT);
    return true;
  }
  return false;
}

constexpr int PRECMAX = 40;  // more decimals than any format of the library asks for

void txtfix(txt& t, double v, int prec) {
  if (txtodd(t, v)) return;
  if (prec < 0) prec = 0;
  if (prec > PRECMAX) prec = PRECMAX;
  char b[FIXMAX + PRECMAX + 8];
  auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, prec);
  txtputn(t, b, (int)(r.ptr - b));
}

void txtexp(txt& t, double v, int prec) {
  if (txtodd(t, v)) return;
  if (prec < 0) prec = 0;
  if (prec > PRECMAX) prec = PRECMAX;
  char b[PRECMAX + 16];
  auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, prec);
  // to_chars writes at least two exponent digits; the host's scripts expect three.
  char* e = (char*)memchr(b, 'e', (size_t)(r.ptr - b));
  txtputn(t, b, (int)(e + 2 - b));  // mantissa, 'e' and the exponent's sign
  int ndig = (int)(r.ptr - (e + 2));
  for (int i = ndig; i < 3; i++) txtchr(t, '0');
  txtputn(t, e + 2, ndig);
}

bool txtok(const txt& t) { return !t.over; }
