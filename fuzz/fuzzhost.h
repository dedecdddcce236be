// What the fuzz harnesses share: a host that performs nothing, checks what
// the library sends (one line, each command and evaluation of its shape)
// and answers evaluations with lines taken from the input;
// the export table; the return code each procedure must give; the pin on a
// stand-in module; and the library's state put back as at load.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host.h"
#include "scene.h"
#include "support.h"

// The words of the commands whose words are all the library's: the drawing
// commands have a fixed number; the file commands name their handle. No
// command holds a '|'. A word holding a space, or an empty one, would shift
// the words, and the host would take them for something else (a file name
// " -c x" empties x).
static int fuzzwords(const char* s, bool* empty) {
  int n = 1;
  *empty = !*s;
  for (const char* p = s; *p; p++)
    if (*p == ' ') {
      n++;
      if (p[1] == ' ' || !p[1]) *empty = true;
    }
  return n;
}

// The loaders' file commands: "/fopen HANDLE NAME" (the name as the call
// gave it, empty too: the host then reports too few parameters) and
// "/fclose HANDLE", with one of the two handles.
inline bool fuzzfile(const char* block) {
  static const char* const handles[] = {"pntfile", "fcefile"};
  for (const char* h : handles) {
    size_t n = strlen(h);
    if (!strncmp(block, "/fclose ", 8)) {
      if (!strcmp(block + 8, h)) return true;
    } else if (!strncmp(block + 7, h, n) && block[7 + n] == ' ') {
      return true;
    }
  }
  return false;
}

// The text after "/write FILE " in a writer's line, or null if the file is
// not one word: a plain one, or a quoted one (which may hold spaces); never
// beginning with '-', which /write would read as its switches.
inline const char* fuzzwritetext(const char* block) {
  const char* p = block + 7;
  const char* e;
  if (*p == '"') {
    e = strchr(p + 1, '"');
    if (!e || e == p + 1) return nullptr;
    e++;
  } else {
    e = strchr(p, ' ');
    if (!e || e == p) return nullptr;
  }
  if (*e != ' ' || p[*p == '"'] == '-') return nullptr;
  return e + 1;
}

// A writer's text: one word, a word and "{" (a block opens), or one of the
// texture lines ("*" one word).
inline bool fuzzwriteshaped(const char* text) {
  static const char* const shapes[] = {"*", "* {", "texture { pigment { srgb * } }", "pigment { srgb * }"};
  for (const char* sh : shapes) {
    const char* t = text;
    const char* s = sh;
    bool ok = true;
    while (ok && (*s || *t)) {
      if (*s == '*') {
        ok = *t && *t != ' ';
        while (*t && *t != ' ') t++;
        s++;
      } else {
        ok = *s == *t;
        s++, t++;
      }
    }
    if (ok) return true;
  }
  return false;
}

inline bool fuzzshaped(const char* block) {
  // Where a host splits a line at " | ", the rest would be a second command.
  if (strchr(block, '|')) return false;
  if (!strncmp(block, "/fopen ", 7) || !strncmp(block, "/fclose ", 8)) return fuzzfile(block);
  if (!strncmp(block, "/write ", 7)) {
    const char* text = fuzzwritetext(block);
    return text && fuzzwriteshaped(text);
  }
  static const struct {
    const char* verb;
    int words;
  } shapes[] = {{"/drawdot ", 13}, {"/drawline ", 13}, {"/drawrect ", 9}, {"/drawfill ", 7},
                {"/drawcopy ", 11}, {"/drawtext ", 9}, {"/drawpic ", 7}};
  bool empty;
  int n = fuzzwords(block, &empty);
  for (const auto& sh : shapes)
    if (!strncmp(block, sh.verb, strlen(sh.verb))) return !empty && n == sh.words;
  return true;
}

// The host evaluates every character of an evaluation, so the library may
// ask for its own fixed texts only, and where it asks a window's size, a
// name that is '@' and characters that mean nothing to the evaluator (at
// most 15 in all): no '$' or '%' (an identifier or a variable), ',' or
// parentheses (parameters), brackets, braces, ';', '|' or space. Checked
// here apart from the library's own test of names, so that a fault in that
// test cannot hide itself.
inline bool fuzzevalshaped(const char* block) {
  static const char* const fixed[] = {"$mircdir",        "$fopen(pntfile)", "$fopen(pntfile).err",
                                      "$fread(pntfile)", "$fopen(fcefile)", "$fopen(fcefile).err",
                                      "$fread(fcefile)"};
  for (const char* f : fixed)
    if (!strcmp(block, f)) return true;
  if (strncmp(block, "$window(@", 9)) return false;
  const char* name = block + 8;
  const char* end = strchr(name, ')');
  if (!end || (strcmp(end, ").dw") && strcmp(end, ").dh"))) return false;
  if (end - name < 2 || end - name > 15) return false;
  for (const char* p = name + 1; p < end; p++)
    if (strchr("$%,()[]{};| ", *p)) return false;
  return true;
}

// The writers send whole blocks: what a call's /write lines open, they close.
inline int fuzzbraces(unsigned msg, const char* block) {
  if (msg != WM_MCOMMAND || strncmp(block, "/write ", 7)) return 0;
  const char* t = fuzzwritetext(block);
  int d = 0;
  for (; t && *t; t++) d += (*t == '{') - (*t == '}');
  return d;
}

// A command line is one line with a command: a control character could
// split or end it early in the host. Every text arrives cut to 1023
// characters by the channel.
inline void fuzzcheck(unsigned msg, const char* block) {
  size_t n = strnlen(block, CHANMAP);
  if (n > TEXTCAP - 1) abort();
  if (msg != WM_MCOMMAND && msg != WM_MEVALUATE) abort();
  for (size_t i = 0; i < n; i++)
    if (isctl((unsigned char)block[i])) {
      fprintf(stderr, "control character %d sent at %zu: %s\n", block[i], i, block);
      abort();
    }
  if (msg == WM_MCOMMAND && !fuzzshaped(block)) {
    fprintf(stderr, "command of the wrong shape: %s\n", block);
    abort();
  }
  if (msg == WM_MEVALUATE && !fuzzevalshaped(block)) {
    fprintf(stderr, "evaluation of the wrong shape: %s\n", block);
    abort();
  }
}

struct fuzzhost : hostobj {
  const unsigned char* lines;  // answers for evaluations, separated by '\n'
  size_t left;
  long sent;
  int depth;  // blocks the /write lines left open
  static int on(hostobj* self, unsigned msg, char* block) {
    fuzzhost* h = static_cast<fuzzhost*>(self);
    h->sent++;
    fuzzcheck(msg, block);
    h->depth += fuzzbraces(msg, block);
    if (msg == WM_MCOMMAND) return 1;
    size_t k = 0;  // the next line of the input, at most 1023 characters
    while (k < h->left && h->lines[k] != '\n' && k < TEXTCAP - 1) k++;
    memcpy(block, h->lines, k);
    block[k] = 0;
    size_t skip = k < h->left ? k + 1 : k;
    h->lines += skip;
    h->left -= skip;
    return 1;
  }
  fuzzhost(const unsigned char* l, size_t n) : lines(l), left(n), sent(0), depth(0) { send = &fuzzhost::on; }
};

typedef int(VCALL* fuzzproc)(void*, void*, char*, char*, int, int);

struct fuzzentry {
  int ord;
  const char* name;
  fuzzproc fn;
};

// Every export, from the table, in ordinal order.
static const fuzzentry fuzzprocs[] = {
#define X(ord, name) {ord, #name, v_##name},
#include "exports.inc"
#undef X
};
constexpr int NFUZZPROCS = sizeof fuzzprocs / sizeof fuzzprocs[0];

// The export whose ordinal is o, or the next one above it (wrapping), so that
// saved inputs keep naming the same procedure as the table grows.
inline const fuzzentry& fuzzpick(unsigned o) {
  o %= 64;
  for (const fuzzentry& e : fuzzprocs)
    if ((unsigned)e.ord >= o) return e;
  return fuzzprocs[0];
}

inline bool fuzzis(const char* name, const char* const* set) {
  for (; *set; set++)
    if (!strcmp(name, *set)) return true;
  return false;
}

// The return code of every call with a buffer: 1 for the procedures that
// only draw, write or store, 2 for the pin's commands, 3 for the rest.
// show FALSE (quiet): load and unload return 1.
inline int fuzzcode(const char* name, int show = 1) {
  static const char* const cont[] = {"dobjbuf", "dobjpic", "smoothnorm", "smoothnorm2", "povmesh", "sortrlist",
                                     "setrndlst", nullptr};
  static const char* const cmd[] = {"load", "unload", nullptr};
  return fuzzis(name, cont) ? RCONT : fuzzis(name, cmd) ? (show ? RCMD : RCONT) : RTEXT;
}

// What a refused call must leave as it found it: the mesh as stored, the
// render list, and the token a missing one repeats.
struct fuzzkept {
  std::string tok, store, list;
};

// An object's corner colours, if it has them.
inline void fuzzkeepcols(fuzzkept& k, const meshobj& o) {
  k.store.push_back(o.ccol ? 'c' : '-');
  if (o.ccol) k.store.append((const char*)o.ccol, 3 * ((size_t)o.nccol + 1) * sizeof(int));
}

inline void fuzzkeep(fuzzkept& k) {
  const meshobj& o = objtab[0];
  k.tok = tokget("", 1, ' ');  // a missing token returns it
  k.store.assign((const char*)o.pnt, sizeof o.pnt);
  k.store.append((const char*)o.fce, sizeof o.fce);
  k.store.append((const char*)o.fcol, sizeof o.fcol);
  k.store.append((const char*)&o.nfce, sizeof o.nfce);
  k.store.append((const char*)&o.npnt, sizeof o.npnt);
  fuzzkeepcols(k, o);
  // Objects 1..15: whether each is held and what it holds; the placements.
  for (int n = 1; n < OBJMAX; n++) {
    const meshobj* m = objget(n);
    k.store.push_back(m ? 'h' : '-');
    if (!m) continue;
    k.store.append((const char*)m->pnt, sizeof m->pnt);
    k.store.append((const char*)m->fce, sizeof m->fce);
    k.store.append((const char*)m->fcol, sizeof m->fcol);
    k.store.append((const char*)&m->nfce, sizeof m->nfce);
    k.store.append((const char*)&m->npnt, sizeof m->npnt);
    fuzzkeepcols(k, *m);
  }
  k.store.append((const char*)placetab, sizeof placetab);
  k.list.assign((const char*)rlist, sizeof rlist);
  k.list.append((const char*)&nrlist, sizeof nrlist);
}

// A reply beginning "ERR " is a refusal, but for these two, which may answer
// with the text they were given.
inline bool fuzzrefuses(const char* name) { return strcmp(name, "lgettokk") && strcmp(name, "memaccess"); }

inline void fuzzunchanged(const char* name, int rc, const char* data, const fuzzkept& before) {
  if (rc != RTEXT || strncmp(data, "ERR ", 4)) return;
  fuzzkept after;
  fuzzkeep(after);
  if (after.tok == before.tok && after.store == before.store && after.list == before.list) return;
  fprintf(stderr, "%s refused (%s) but changed %s\n", name, data,
          after.tok != before.tok ? "the carried token" : after.store != before.store ? "the mesh" : "the render list");
  abort();
}

// The procedures that store into the mesh or the placements.
inline bool fuzzstores(const char* name) {
  return (strncmp(name, "load", 4) == 0 && name[4]) || !strcmp(name, "objplace") || !strcmp(name, "objclear");
}

// The pin, on a stand-in module (pinhook): a program that holds the library
// linked in has no module of it to pin. The host holds one reference; the
// library may take more and give back only those, never the host's own.
static int fuzzrefs = 1;
inline void* fuzzpintake() {
  fuzzrefs++;
  return &fuzzrefs;
}
inline bool fuzzpingive(void* h) {
  if (h != &fuzzrefs || fuzzrefs <= 1) {
    fprintf(stderr, "the pin gave back a reference it did not take\n");
    abort();
  }
  fuzzrefs--;
  return true;
}

// The library's state as at load, before each input. The stored mesh is
// cleared only after a loader ran (1.4 MB); the working arrays (tpnt, fvec,
// the writers' tables) are rewritten by every call before it reads them.
inline void fuzzreset(bool stored) {
  meshobj& o = objtab[0];
  if (stored) {
    memset(o.pnt, 0, sizeof o.pnt);
    memset(o.fce, 0, sizeof o.fce);
    memset(o.fcol, 0, sizeof o.fcol);
  }
  o.npnt = o.nfce = 0;
  colset(o, nullptr, 0);
  for (int n = 1; n < OBJMAX; n++) objfree(n);
  if (colbytes() != 0) {
    fprintf(stderr, "%zu bytes of corner colours held by no object\n", colbytes());
    abort();
  }
  for (placing& p : placetab) p = PLACEDEFAULT;
  rlreset();
  tokreset();
  pinhook = pincalls{fuzzpintake, fuzzpingive};
  pinreset();
  if (fuzzrefs != 1) {
    fprintf(stderr, "the pin kept %d references after its reset\n", fuzzrefs - 1);
    abort();
  }
}
