/*
 * Packs a content folder into a repeatable ZIP and announces it in a signed manifest. contentItems
 * collects every regular file under the folder, refuses links and sorts the entries by relative
 * path, so the same tree always gives the same archive bytes. publishUpdate checks the version,
 * zips the items, names the archive after its SHA-256 and signs the base64url text of the
 * manifest. The archive is written before update.json, so an envelope is only written once its
 * archive has been.
 */
#include "publish/publish_update.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "publish/zip_writer.h"
#include "update/b64u.h"
#include "update/fingerprint.h"

namespace qv::host {

namespace fs = std::filesystem;

namespace {

// A file that can't be opened leaves the stream failed, so it throws instead of returning empty
// bytes.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) throw std::runtime_error("Couldn't read " + file.string() + ".");
  return bytes.str();
}

void writeAll(const fs::path& file, const std::string& bytes) {
  // The stream is closed before the check so that errors while flushing also count as a failed
  // write.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("Couldn't write " + file.string() + ".");
}

std::vector<ZipItem> contentItems(const fs::path& content) {
  // The root must hold index.html; without it nothing is packed.
  if (!fs::is_regular_file(content / "index.html")) {
    throw std::runtime_error("The content folder has no index.html at its root.");
  }
  std::vector<ZipItem> items;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
    // A link anywhere in the tree stops the packing; it is neither followed nor skipped.
    if (entry.is_symlink())
      throw std::runtime_error("The content holds a link: " + entry.path().string() + ".");
    if (!entry.is_regular_file()) continue;
    ZipItem item;
    // Entry names are relative and use forward slashes, e.g. content/img/a.png becomes img/a.png.
    item.name = fs::relative(entry.path(), content).generic_string();
    item.data = readAll(entry.path());
    items.push_back(std::move(item));
  }
  // Sorting by name makes the archive independent of the order the directory is listed in.
  std::ranges::sort(items, {}, &ZipItem::name);
  return items;
}

}  // namespace

std::string publishUpdate(const fs::path& content, const std::string& version, std::int64_t n,
                          const SigningKey& key, const fs::path& out) {
  // One to three digits, a dot, then one to four digits: 1.80 passes, while 1.8.0 and v1.80 fail.
  if (!std::regex_match(version, std::regex(R"(\d{1,3}\.\d{1,4})"))) {
    throw std::runtime_error("The version must be written like 1.80.");
  }
  const std::string archive = zipArchive(contentItems(content));
  // 157286400 is 150 × 1024 × 1024; the archive has already been built in memory when this is
  // checked.
  if (archive.size() > 157286400) throw std::runtime_error("The archive is larger than 150 MiB.");
  const std::string sha256 = sha256Hex(archive);
  // Version 1.80 gives web-1.80-<first 12 hex digits of the hash>.zip, so different contents get
  // different file names.
  const std::string file = "web-" + version + "-" + sha256.substr(0, 12) + ".zip";

  // ordered_json keeps the keys in the order written here, so the signed text has a fixed layout.
  nlohmann::ordered_json manifest = {{"t", "desktop-update"}, {"n", n},           {"v", version},
                                     {"file", file},          {"sha256", sha256}, {"size", archive.size()}};
  // The signature covers the base64url text m itself, the exact bytes a reader finds in "M".
  const std::string m = base64url(manifest.dump());
  const nlohmann::ordered_json envelope = {{"M", m}, {"S", base64url(key.sign(m))}};
  fs::create_directories(out);
  writeAll(out / file, archive);
  writeAll(out / "update.json", envelope.dump());
  return file;
}

}  // namespace qv::host
