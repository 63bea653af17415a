/*
 * Reads a whole regular file into a string sized by file_size up front, and returns nothing if the
 * size, the type, opening or reading fails.
 */
#include "read_file.h"

#include <fstream>

namespace qv::host {

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken gives a short read and returns nothing rather than
  // a padded string.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
  return bytes;
}

}  // namespace qv::host
