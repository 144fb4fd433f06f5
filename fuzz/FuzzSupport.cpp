/*
 * Provides the helpers the harnesses share. Folder makes one private temporary folder per process,
 * in /dev/shm when that directory exists and /tmp otherwise, and arranges its removal at exit.
 * WriteInput replaces a named file there with the input bytes and returns its path. ReadWhole
 * returns a file's bytes, or an empty string when the file cannot be opened.
 */
#include "FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <unistd.h>

namespace qelfuzz {

const std::string& Folder() {
  // Never destroyed: the clean-up at exit still needs it.
  static const std::string* folder = [] {
    auto* t = new std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm/qel-fuzz-XXXXXX"
                                                                        : "/tmp/qel-fuzz-XXXXXX");
    if (!::mkdtemp(t->data())) std::abort();
    // The exit handler calls Folder again, which by then only returns the existing pointer.
    // Removal errors are ignored through error_code.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return t;
  }();
  return *folder;
}

std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/" + name;
  // The file is truncated, so a short input fully replaces a longer one left by the previous run.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace qelfuzz
