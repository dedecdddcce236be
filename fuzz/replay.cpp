// Runs a fuzz harness over saved inputs: each argument is a file or a
// folder of files. A crash or sanitizer report fails the run.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* in, size_t n);

static int runfile(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::vector<uint8_t> b;
  int c;
  while ((c = fgetc(f)) != EOF) b.push_back((uint8_t)c);
  fclose(f);
  LLVMFuzzerTestOneInput(b.data(), b.size());
  return 1;
}

static int run(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return 0;
  if (!S_ISDIR(st.st_mode)) return runfile(path);
  int n = 0;
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') n += run(path + "/" + e->d_name);
    closedir(d);
  }
  return n;
}

int main(int argc, char** argv) {
  int n = 0;
  for (int i = 1; i < argc; i++) n += run(argv[i]);
  printf("replayed %d inputs\n", n);
  return 0;
}
