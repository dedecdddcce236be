// The channel test library's procedures.
#include "chanlib.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static int replyto(char* data, const char* text) {
  size_t n = strnlen(text, DATAMAX - 1);
  memmove(data, text, n);
  data[n] = 0;
  return RTEXT;
}

// The host performs data.
CPROC(sendcmd) {
  hostcmd(mWnd, data);
  return RCONT;
}

// The host evaluates data; the result is the reply.
CPROC(sendeval) {
  char buf[TEXTCAP];
  snprintf(buf, sizeof buf, "%s", data);
  hosteval(mWnd, buf);
  return replyto(data, buf);
}

// The length of the result of evaluating data: the channel cuts it to 1023.
CPROC(evallen) {
  char buf[TEXTCAP];
  snprintf(buf, sizeof buf, "%s", data);
  hosteval(mWnd, buf);
  snprintf(data, DATAMAX, "%zu", strlen(buf));
  return RTEXT;
}

// "N": sends an echo command of N characters (digits counting the place).
CPROC(sendlong) {
  static char text[4 * TEXTCAP];
  int n = atoi(data);
  if (n < 9 || n >= (int)sizeof text) return RCONT;
  memcpy(text, "/echo -s ", 9);
  for (int i = 9; i < n; i++) text[i] = (char)('0' + i % 10);
  text[n] = 0;
  hostcmd(mWnd, text);
  return RCONT;
}

// "N REST": returns N with REST as data.
CPROC(code) {
  int n = atoi(data);
  const char* sp = strchr(data, ' ');
  memmove(data, sp ? sp + 1 : "", strlen(sp ? sp + 1 : "") + 1);
  return n;
}

// Writes one byte past the host's 900-byte buffer.
CPROC(overrun) {
  data[DATAMAX] = '!';
  return RCONT;
}

// Fills data to the last byte with no terminator.
CPROC(noterm) {
  memset(data, 'x', DATAMAX);
  return RCONT;
}

// "N TEXT": sends TEXT N times; after each exchange counts the channel objects
// that still exist. Replies "N sent, K left open".
CPROC(chanloop) {
  int n = atoi(data), left = 0, i;
  const char* sp = strchr(data, ' ');
  char text[TEXTCAP];
  snprintf(text, sizeof text, "%s", sp ? sp + 1 : "");
  for (i = 0; i < n; i++) {
    hostcmd(mWnd, text);
    left += chanleft();
  }
  snprintf(data, DATAMAX, "%d sent, %d left open", i, left);
  return RTEXT;
}

// "N TEXT": sends TEXT N times in one session, as a procedure call of the
// library does; counts the channel objects that exist after each exchange,
// and after the session ends. Replies "N sent, K open during, L left".
CPROC(chansession) {
  int n = atoi(data), open = 0, i;
  const char* sp = strchr(data, ' ');
  char text[TEXTCAP];
  snprintf(text, sizeof text, "%s", sp ? sp + 1 : "");
  chanenter();
  for (i = 0; i < n; i++) {
    hostcmd(mWnd, text);
    open += chanleft();
  }
  chanleave();
  snprintf(data, DATAMAX, "%d sent, %d open during, %d left", i, open, chanleft());
  return RTEXT;
}

// Evaluates (or performs) data while the channel cannot open: data must come
// back as it was. The nolock forms block the mutex instead of the mapping.
CPROC(evalclosed) {
  char buf[TEXTCAP];
  snprintf(buf, sizeof buf, "%s", data);
  closedsend(mWnd, buf, true, false);
  return replyto(data, buf);
}
CPROC(evalnolock) {
  char buf[TEXTCAP];
  snprintf(buf, sizeof buf, "%s", data);
  closedsend(mWnd, buf, true, true);
  return replyto(data, buf);
}
CPROC(cmdclosed) {
  closedsend(mWnd, data, false, false);
  return RCONT;
}

// Misuses the host's protocol (Windows only; natively nothing happens).
CPROC(leakmap) {
  leak(false);
  return RCONT;
}
CPROC(leaklock) {
  leak(true);
  return RCONT;
}
CPROC(smallmap) {
  smallsend(mWnd, data);
  return RCONT;
}

// "FILE": every line of FILE as a command, with the mapping and the mutex
// held for the whole list: the least a client of the host can spend on them
// (the channel benchmark's floor). Replies "N sent".
CPROC(sendheld) {
  FILE* f = fopen(data, "rb");
  int n = f ? floorsend(mWnd, f) : -1;
  if (f) fclose(f);
  snprintf(data, DATAMAX, "%d sent", n);
  return RTEXT;
}

// Reads one LF-ended line into buf (CR before LF dropped); false at the end.
bool floorline(FILE* f, char* buf, int cap) {
  if (!fgets(buf, cap, f)) return false;
  size_t n = strlen(buf);
  while (n && (buf[n - 1] == '\n' || buf[n - 1] == '\r')) buf[--n] = 0;
  return true;
}
