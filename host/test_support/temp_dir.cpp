/*
 * Gives each test a fresh, randomly named folder under the system temp folder and removes it with
 * everything in it on destruction, ignoring errors. write and readText are byte-exact helpers for
 * filling and reading it.
 */
#include "test_support/temp_dir.h"

#include <random>
#include <sstream>

namespace qv::host::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device random;
  do {
    path_ =
        fs::temp_directory_path() / ("qvhost-test-" + std::to_string(random()) + std::to_string(random()));
  } while (!fs::create_directories(path_));
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  fs::remove_all(path_, ignored);
}

fs::path TempDir::write(const fs::path& rel, std::string_view bytes) const {
  fs::path file = path_ / rel;
  fs::create_directories(file.parent_path());
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete when its path is returned.
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened leaves the stream with nothing to copy, so the result is empty.
  out << in.rdbuf();
  return out.str();
}

}  // namespace qv::host::testing
