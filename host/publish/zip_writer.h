#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::host {

// One entry of an archive to write. The size written into the headers is the
// data's own unless `declaredSize` says otherwise (tests use that to forge
// archives); `unixMode` carries the entry's type and permissions.
struct ZipItem {
  std::string name;
  std::string data;
  bool deflate = true;
  std::uint32_t unixMode = 0100644;
  std::optional<std::uint32_t> declaredSize;
};

// The bytes of a ZIP archive holding `items` in order.
std::string zipArchive(const std::vector<ZipItem>& items);

}  // namespace qv::host
