#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "publish/signing_key.h"

namespace qv::host {

// Packs the content tree under `content` (with "index.html" at its root) into
// `out`/web-<version>-<12 hex digits of its SHA-256>.zip and writes the signed
// envelope `out`/update.json announcing it as content version `n`. Returns
// the archive's file name.
std::string publishUpdate(const std::filesystem::path& content, const std::string& version, std::int64_t n,
                          const SigningKey& key, const std::filesystem::path& out);

}  // namespace qv::host
