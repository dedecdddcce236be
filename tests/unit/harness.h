// Test harness: calls procedures as the host does, with a 900-byte data
// buffer followed by guard bytes, and a recording host behind the channel.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "host.h"

// A host object that records what the library sends ("cmd TEXT", "eval TEXT")
// and answers evaluations from a queue (empty text once the queue is empty).
struct rechost : hostobj {
  std::vector<std::string> log;
  std::deque<std::string> answers;
  // The loaders' questions whether a handle is open ($fopen(h), $fopen(h).err)
  // are answered here, as a host that opened the file (or, with unopened, one
  // that kept the handle of a failed open), and kept apart in opens.
  bool unopened = false;
  std::vector<std::string> opens;
  rechost() { send = &rechost::on; }
  static int on(hostobj* self, unsigned msg, char* block) {
    rechost* h = static_cast<rechost*>(self);
    if (msg == WM_MEVALUATE && !strncmp(block, "$fopen(", 7)) {
      h->opens.push_back(block);
      std::string q = block;
      std::string a = q.size() > 4 && q.compare(q.size() - 4, 4, ".err") == 0 ? (h->unopened ? "1" : "0")
                                                                          : q.substr(7, q.find(')') - 7);
      snprintf(block, CHANMAP, "%s", a.c_str());
      return 1;
    }
    if (msg == WM_MCOMMAND) {
      h->log.push_back(std::string("cmd ") + block);
    } else {
      h->log.push_back(std::string("eval ") + block);
      std::string a;
      if (!h->answers.empty()) {
        a = h->answers.front();
        h->answers.pop_front();
      }
      snprintf(block, CHANMAP, "%s", a.c_str());
    }
    return 1;
  }
};

typedef int(VCALL* procfn)(void*, void*, char*, char*, int, int);

struct callres {
  int code;
  std::string data;
};

constexpr int GUARD = 64;     // bytes after data that must stay untouched
constexpr char GUARDBYTE = 0x5a;

// Calls fn with arg in a fresh host buffer (arg may exceed DATAMAX: a larger
// host buffer can deliver one; the guard then starts after the argument).
inline callres callproc(procfn fn, const std::string& arg, hostobj* host = nullptr) {
  static char buf[8192];
  int cap = std::max(DATAMAX, (int)arg.size() + 1);
  memset(buf, GUARDBYTE, sizeof buf);
  memcpy(buf, arg.c_str(), arg.size() + 1);
  callres r;
  r.code = fn(host, nullptr, buf, nullptr, 1, 0);
  // Nothing past DATAMAX changes: not the rest of a long argument, not the guard.
  for (int i = DATAMAX; i < cap + GUARD; i++) {
    char want = i < (int)arg.size() + 1 ? arg.c_str()[i] : GUARDBYTE;
    if (buf[i] != want) {
      ADD_FAILURE() << "written past data at byte " << i;
      break;
    }
  }
  r.data = buf;
  return r;
}
