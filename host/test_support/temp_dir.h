#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace qv::host::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder, creating its parents.
  std::filesystem::path write(const std::filesystem::path& rel, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The whole content of a file, empty when it cannot be read.
std::string readText(const std::filesystem::path& file);

}  // namespace qv::host::testing
