// Preloaded into gorv-cli by the study's fault tests: the process is killed (SIGKILL, as kill -9
// would) just before its Nth rename of a set's temporary file into place, N given by
// GORV_KILL_AT_RENAME. Every other rename goes through untouched.
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  static int seen = 0;
  const char* at = std::getenv("GORV_KILL_AT_RENAME");
  const char* suffix = ".pending";
  const std::size_t n = std::strlen(from), s = std::strlen(suffix);
  if (at != nullptr && n > s && std::strcmp(from + n - s, suffix) == 0 && ++seen == std::atoi(at))
    std::raise(SIGKILL);
  return real(from, to);
}
