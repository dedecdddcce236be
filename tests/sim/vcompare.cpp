// vcompare: compares a transcript with the expected one, line by line.
//
//   vcompare EXPECTED ACTUAL
//
// Lines must be equal, with two allowances:
// - the pin's module handle changes from run to run: in the ret and echo
//   lines of load, isloaded and unload, an integer may differ from the
//   expected one if neither is 0 and each expected number always stands for
//   the same actual one;
// - the picture file of dobjpic lies in the system's temporary folder and
//   is named by the process: in the cmd and ret lines of /drawpic the file
//   name (the last word, or a quoted name) may differ if both end in .bmp.
// Both builds compute every other number to the bit.
// Exit status 0 when they match, 1 when they differ (the first difference is
// shown), 2 for a usage error.
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

static bool readlines(const char* path, std::vector<std::string>& v) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  std::string s;
  int c;
  while ((c = getc(f)) != EOF) s += (char)c;
  fclose(f);
  size_t at = 0;
  while (at < s.size()) {
    size_t e = s.find('\n', at);
    if (e == std::string::npos) e = s.size();
    v.push_back(s.substr(at, e - at));
    at = e + 1;
  }
  return true;
}

static bool oneof(const std::string& p, const char* const* set) {
  for (; *set; set++)
    if (p == *set) return true;
  return false;
}

static const char* const PIN[] = {"load", "isloaded", "unload", nullptr};

// Splits a line into runs of digits (with a leading '-') and other text.
static std::vector<std::string> pieces(const std::string& s) {
  std::vector<std::string> v;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i;
    bool digits = isdigit((unsigned char)s[i]) || (s[i] == '-' && i + 1 < s.size() && isdigit((unsigned char)s[i + 1]));
    if (digits) {
      j++;
      while (j < s.size() && isdigit((unsigned char)s[j])) j++;
    } else {
      while (j < s.size() && !isdigit((unsigned char)s[j]) && !(s[j] == '-' && j + 1 < s.size() && isdigit((unsigned char)s[j + 1]))) j++;
    }
    v.push_back(s.substr(i, j - i));
    i = j;
  }
  return v;
}

// The pin's handle: integers may differ, consistently and never from or to 0.
static std::map<std::string, std::string> fwd, back;
static bool pinmatch(const std::string& e, const std::string& a) {
  std::vector<std::string> pe = pieces(e), pa = pieces(a);
  if (pe.size() != pa.size()) return false;
  for (size_t i = 0; i < pe.size(); i++) {
    if (pe[i] == pa[i]) continue;
    bool ne = isdigit((unsigned char)pe[i].back()), na = isdigit((unsigned char)pa[i].back());
    if (!ne || !na || pe[i] == "0" || pa[i] == "0") return false;
    if (fwd.count(pe[i]) && fwd[pe[i]] != pa[i]) return false;
    if (back.count(pa[i]) && back[pa[i]] != pe[i]) return false;
    fwd[pe[i]] = pa[i];
    back[pa[i]] = pe[i];
  }
  return true;
}

// A /drawpic line without its file name, or "" if it is none.
static std::string picline(const std::string& s) {
  size_t at = s.find(" /drawpic ");
  if (at == std::string::npos || (s.compare(0, 4, "cmd ") && s.compare(0, 4, "ret "))) return "";
  size_t cut = s.size() >= 2 && s.back() == '"' ? s.rfind('"', s.size() - 2) : s.rfind(' ');
  if (cut == std::string::npos || cut <= at) return "";
  if (s[cut] == '"') cut--;  // the space before the quoted name
  std::string name = s.substr(cut);
  for (char& c : name) c = (char)tolower((unsigned char)c);
  if (name.size() < 5 || name.compare(name.size() - (name.back() == '"' ? 5 : 4), 4, ".bmp")) return "";
  return s.substr(0, cut);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: vcompare EXPECTED ACTUAL\n", stderr);
    return 2;
  }
  std::vector<std::string> ev, av;
  const char* ep = argv[1];
  const char* ap = argv[2];
  bool eok = readlines(ep, ev);
  if (!eok || !readlines(ap, av)) {
    fprintf(stderr, "vcompare: cannot read %s\n", eok ? ap : ep);
    return 2;
  }
  std::string proc;
  for (size_t n = 0; n < ev.size() || n < av.size(); n++) {
    if (n >= ev.size() || n >= av.size()) {
      printf("line %zu: %s\n  %s\n", n + 1, n >= ev.size() ? "not expected:" : "missing:",
             (n >= ev.size() ? av : ev)[n].c_str());
      return 1;
    }
    const std::string &e = ev[n], &a = av[n];
    if (e.compare(0, 5, "call ") == 0) proc = e.substr(5, e.find(' ', 5) - 5);
    if (e == a) continue;
    bool ret = e.compare(0, 4, "ret ") == 0 && a.compare(0, 4, "ret ") == 0;
    bool echo = e.compare(0, 5, "echo ") == 0 && a.compare(0, 5, "echo ") == 0;
    if (!picline(e).empty() && picline(e) == picline(a)) continue;
    if ((ret || echo) && oneof(proc, PIN) && pinmatch(e, a)) continue;
    printf("line %zu differs\n  expected: %s\n  actual:   %s\n", n + 1, e.c_str(), a.c_str());
    return 1;
  }
  return 0;
}
