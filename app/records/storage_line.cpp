#include "records/storage_line.h"

#include <algorithm>
#include <cstdio>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Records {
namespace {

std::string counted(double n, const char* noun) {
  // A count read from a damaged record can be any double; one past a long
  // long's range would make the cast undefined.
  const long long whole = static_cast<long long>(std::clamp(n, -9e18, 9e18));
  return std::to_string(whole) + " " + noun + (whole == 1 ? "" : "s");
}

}  // namespace

std::string storageLine(const Json& counts, const Json& info) {
  std::string line = "On this device: " + counted(N(field(counts, "jobs")), "job");
  const double projects = N(field(counts, "projects"));
  if (projects > 0) line += ", " + counted(projects, "project");
  // Browsers keep text as UTF-16: two bytes a character.
  const double mb = (N(field(info, "localChars")) + N(field(info, "idbChars"))) * 2 / 1048576;
  if (mb < 0.1) {
    line += " · under 0.1 MB";
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", Engine::ROUND(mb, 1));
    line += std::string(" · ") + buf + " MB";
  }
  const Json& moved = field(info, "moved");
  if (moved.is_array() && !moved.empty()) line += " (in the device's app database, which has plenty of room)";
  return line + ".";
}

}  // namespace qv::Records
