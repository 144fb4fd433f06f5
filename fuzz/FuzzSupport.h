#pragma once
// What the harnesses share: input written to a file of a private folder
// (for the readers that take a path), and a check that stops the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qelfuzz {

// A folder of this process in memory (/dev/shm, else /tmp), created on
// first use: the readers that sync what they write stay fast.
const std::string& Folder();
// `name` in Folder(), holding `size` bytes of `data`.
std::string WriteInput(const std::string& name, const uint8_t* data, size_t size);
std::string ReadWhole(const std::string& path);

// A property that does not hold: the run stops here, with the input saved
// by libFuzzer.
[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "propriété non tenue : %s (%s:%d)\n", what, file, line);
  std::abort();
}

} // namespace qelfuzz

#define FUZZ_CHECK(cond)                                                                           \
  do {                                                                                             \
    if (!(cond)) qelfuzz::Broken(#cond, __FILE__, __LINE__);                                       \
  } while (0)
