#include "foundation/storage_line.h"

#include <cstdio>

#include "pricing/spreadsheet.h"

namespace qv::Records {
namespace {

std::string counted(double n, const char* noun) {
  const long long whole = static_cast<long long>(n);
  return std::to_string(whole) + " " + noun + (whole == 1 ? "" : "s");
}

const Json& member(const Json& o, const char* key) {
  static const Json missing;
  if (!o.is_object()) return missing;
  const auto it = o.find(key);
  return it == o.end() ? missing : *it;
}

}  // namespace

std::string storageLine(const Json& counts, const Json& info) {
  std::string line = "On this device: " + counted(N(member(counts, "jobs")), "job");
  const double projects = N(member(counts, "projects"));
  if (projects > 0) line += ", " + counted(projects, "project");
  // Browsers keep text as UTF-16: two bytes a character.
  const double mb = (N(member(info, "localChars")) + N(member(info, "idbChars"))) * 2 / 1048576;
  if (mb < 0.1) {
    line += " · under 0.1 MB";
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", Engine::ROUND(mb, 1));
    line += std::string(" · ") + buf + " MB";
  }
  const Json& moved = member(info, "moved");
  if (moved.is_array() && !moved.empty()) line += " (in the device's app database, which has plenty of room)";
  return line + ".";
}

Json storageLineOf(const Json& counts, const Json& info) {
  return storageLine(counts, info);
}

}  // namespace qv::Records
