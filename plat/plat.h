// Platform: the operating system's files that the library handles itself,
// outside the host's commands: the whole-file reader of the model files
// (readfile_native.cpp, readfile_win.cpp, and utf8.cpp for which names are
// UTF-8) and the temporary picture file (tempfile_native.cpp,
// tempfile_win.cpp); and the C runtime's heap (heap_native.cpp,
// heap_win.cpp). The host interface is host/'s.
#pragma once

// ---- temporary file ---------------------------------------------------------

// The library's one file of this process in the system's temporary folder
// (dobjpic's picture), a name of the library's own; false if it does not fit
// cap bytes. tempshort gives, on Windows, the short form of an existing
// file's name, or where there is none the name itself if it is plain ASCII;
// false if neither would reach the host whole (natively: the name as it is).
bool tempfile(char* path, int cap);
bool tempshort(char* path, int cap);
// The file kept from frame to frame while the host reads it by name; each
// put rewrites it from its start, in place (cut only when cut says it was
// longer), with nothing flushed to the disk. Natively it stays open; on
// Windows it is opened by name for each put (path must stay as it is).
void* tempopen(const char* path);                   // the file, created if missing; null if it cannot be
bool tempheld(void* f, const char* path);           // path still names the open file (not removed or replaced)
bool tempput(void* f, const void* data, int n, bool cut); // the file's bytes become data[0..n)
void tempclose(void* f);

// ---- files the library reads itself -------------------------------------------

// A whole regular file (no directory, device or pipe) into a malloc'd buffer
// of *len + 1 bytes, terminated; *len is the file's size, also for FILEBIG.
// The caller frees *buf. With plain, the name must be the file itself, not
// a link to it (natively a symbolic link, on Windows a reparse point):
// FILENOTFILE.
// A name that is UTF-8 (utf8name) is opened through Windows' wide API, any
// other in the ANSI code page; natively the bytes are the name.
enum { FILEOK, FILENONE, FILEDENIED, FILENOTFILE, FILEBIG, FILEMEM };
int readwhole(const char* path, long long cap, char** buf, long long* len, bool plain = false);
bool isfolder(const char* path);                // path names a folder (natively also a link to one)
bool utf8name(const char* s);                   // s is strictly valid UTF-8 and not plain ASCII

// ---- the C runtime's heap ---------------------------------------------------

// Memory freed by the library stays with the C runtime's heap, for the
// process, until the heap gives it back to the system (glibc keeps freed
// blocks in its arenas; the Windows heaps keep freed small blocks):
// heapgiveback asks it to (heap_native.cpp, heap_win.cpp). It walks the
// heap, so it is called only after work that allocated more than HEAPWORK
// bytes (a frame whose picture is not kept, a large model file), never after
// a small frame.
constexpr long long HEAPWORK = 4LL << 20;
void heapgiveback();
