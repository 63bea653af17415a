#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken property stops the run at once in every build: the replay build
// is a release build, where assert() is compiled out, and an abort is what
// libFuzzer keeps as a crashing input.
#define QV_FUZZ_CHECK(condition, what)                                          \
  do {                                                                          \
    if (!(condition)) ::qv::fuzz::failed(__FILE__, __LINE__, #condition, what); \
  } while (0)

namespace qv::fuzz {

[[noreturn]] inline void failed(const char* file, int line, const char* condition, std::string_view what) {
  std::fprintf(stderr, "%s:%d: %s does not hold: %.*s\n", file, line, condition,
               static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace qv::fuzz
