// vhost: a simulator of the host's side. It runs a script of host command
// lines and writes a transcript of every exchange (the core: sim/vhost.cpp).
//
//   vhost [-o FILE] [-l LIBRARY] [-f FONT] [-s FILE] [-t FILE] [-x] [-g] SCRIPT|-
#include <cstdio>
#include <string>

#include "hostilefp.h"
#include "vhost.h"

static bool readall(FILE* f, std::string& s) {
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return !ferror(f);
}

static int usage() {
  fputs("usage: vhost [-o FILE] [-l LIBRARY] [-f FONT] [-s FILE] [-t FILE] [-x] [-6] [-g] SCRIPT|-\n"
        "  runs the host command lines of SCRIPT (- reads standard input) and writes\n"
        "  the transcript to FILE or standard output\n"
        "  -l LIBRARY  the library file that vertigon.dll names\n"
        "  -f FONT     the TrueType font for /drawtext\n"
        "  -s FILE     after every call, a line \"calls exchanges handles private-bytes\n"
        "              working-set\" of the host process into FILE\n"
        "  -t FILE     after every call, a line \"PROC NANOSECONDS EXCHANGES\" into FILE\n"
        "  -x          call every procedure with zero-divide, invalid and overflow\n"
        "              unmasked, rounding toward zero, flush-to-zero and\n"
        "              denormals-are-zero; an error line when a call does not give\n"
        "              the floating-point control registers back exactly\n"
        "  -6          be mIRC 6.35: LoadDll gets a record of three fields\n"
        "              (mVersion, mHwnd, mKeep), not 7.64's six\n"
#ifdef _WIN32
        "  -g          draw picture windows with GDI instead of the picture engine\n"
#endif
        ,
        stderr);
  return 2;
}

int main(int argc, char** argv) {
  std::string outfile, script, libfile, fontfile, statfile, timefile;
  bool have = false, askhostile = false, six = false;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if ((a == "-o" || a == "-l" || a == "-f" || a == "-s" || a == "-t") && i + 1 < argc) {
      (a == "-o" ? outfile : a == "-l" ? libfile : a == "-f" ? fontfile : a == "-s" ? statfile : timefile) = argv[++i];
    } else if (a == "-x") {
      askhostile = true;
    } else if (a == "-6") {
      six = true;
    } else if (!have && (a == "-" || a[0] != '-')) {
      script = a;
      have = true;
#ifdef _WIN32
    } else if (a == "-g") {
      simdraw = &gdidrawing;
#endif
    } else {
      return usage();
    }
  }
  if (!have) return usage();
  platinit();
  if (askhostile) plathostile();
  std::string text;
  FILE* in = script == "-" ? stdin : fopen(script.c_str(), "rb");
  if (!in || !readall(in, text)) {
    fprintf(stderr, "vhost: cannot read %s\n", script.c_str());
    return 2;
  }
  if (in != stdin) fclose(in);
  FILE* out = outfile.empty() ? stdout : fopen(outfile.c_str(), "wb");
  if (!out) {
    fprintf(stderr, "vhost: cannot write %s\n", outfile.c_str());
    return 2;
  }
  FILE* stats = nullptr;
  if (!statfile.empty() && !(stats = fopen(statfile.c_str(), "wb"))) {
    fprintf(stderr, "vhost: cannot write %s\n", statfile.c_str());
    return 2;
  }
  FILE* times = nullptr;
  if (!timefile.empty() && !(times = fopen(timefile.c_str(), "wb"))) {
    fprintf(stderr, "vhost: cannot write %s\n", timefile.c_str());
    return 2;
  }
  simstart(out, libfile, fontfile);
  simsix(six);
  simstats(stats);
  simtimes(times);
  // A line ends at LF; the script stops after an error or a halt.
  for (size_t at = 0; at < text.size();) {
    size_t e = text.find('\n', at);
    if (e == std::string::npos) e = text.size();
    bool more = simline(text.substr(at, e - at));
    at = e + 1;
    if (!more) break;
  }
  int status = simend();
  bool ok = fflush(out) == 0 && (out == stdout || fclose(out) == 0);
  if (!ok) fprintf(stderr, "vhost: cannot write the transcript\n");
  if (stats) fclose(stats);
  if (times) fclose(times);
  return status || !ok ? 1 : 0;
}
