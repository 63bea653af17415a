#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::pdf {

// One object of the file being written: its dictionary (or other value)
// and, for a stream, the bytes that follow it unchanged.
struct PdfObject {
  std::string value;
  bool isStream = false;
  std::string_view stream;
};

// The objects, numbered from 1 in the order given, as a complete PDF file
// with a classic cross-reference table. Object 1 is the catalog.
std::string writeFile(const std::vector<PdfObject>& objects, std::uint32_t info);

}  // namespace qv::pdf
