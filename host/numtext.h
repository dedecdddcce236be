// Number text: reading numbers as atoi/atof read them, and the one bounded
// writer through which every reply, command and scene line is composed.
// Both builds use this module and never the C runtime's conversions, which
// differ between runtimes (inf and hex spellings, exponent digits, NaN signs).
#pragma once

// ---- reading ----------------------------------------------------------------

int readint(const char* s);       // atoi: white space, sign, digits; saturates to 32 bits
double readreal(const char* s);   // atof: white space, sign, decimal number; correctly rounded
const char* skipreal(const char* s); // end of the number readreal would read (s itself if none)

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
void txtfix(txt& t, double v, int prec);     // "%.<prec>f", exact digits
void txtexp(txt& t, double v, int prec);     // "%.<prec>e", exponent of at least three digits
bool txtok(const txt& t);                    // nothing was cut

// Texts for values without digits, whatever the sign of a NaN.
constexpr const char* NANTEXT = "nan";
constexpr const char* INFTEXT = "inf";
constexpr const char* NINFTEXT = "-inf";

// Longest "%.15f" text: the most negative double, 309 integer digits, a
// point, 15 decimals and the sign.
constexpr int FIXMAX = 1 + 309 + 1 + 15;
