/*
 * Unpacks an update archive into "<n>.tmp" under appFolder, refusing too many entries, unsafe
 * names, links, oversized contents and an archive without a top-level index.html. The staging
 * folder is then renamed to "<n>", and the "current" pointer is rewritten through "current.tmp"
 * and a rename. Finally, other numbered folders are removed except n and runningInstalled. Until
 * keep() is called, the Staging object deletes the staging folder when it is destroyed, so a throw
 * at any earlier step removes it.
 */
#include "update/install.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "update/safe_path.h"
#include "update/zip_reader.h"

namespace qv::host {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxEntries = 30000;
// 629145600 bytes is 600 MiB (600 × 1048576) of declared entry sizes.
constexpr std::uint64_t kMaxUnpacked = 629145600;
// Folders get rwxr-xr-x and the pointer file rw-r--r--.
constexpr auto kFolderMode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;
constexpr auto kPointerMode =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

// The entry name's bytes are handed over as char8_t, so the path reads them as UTF-8 rather than
// in the narrow system encoding.
fs::path utf8(std::string_view name) {
  std::u8string text(name.size(), u8'\0');
  std::transform(name.begin(), name.end(), text.begin(), [](char c) { return static_cast<char8_t>(c); });
  return fs::path(text);
}

// Permissions are set only on folders this call created. Errors are ignored here; a folder that is
// missing shows up when its file fails to open.
void makeFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::create_directories(folder, ec)) fs::permissions(folder, kFolderMode, ec);
}

// The staging folder is removed on every failure: a failed install leaves
// nothing behind.
class Staging {
 public:
  // A leftover from an earlier failed attempt is removed first. create_directory returns false
  // when the folder still exists, which is refused. Creating the parent can throw
  // filesystem_error, for example when App is a file.
  explicit Staging(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::create_directories(folder_.parent_path());
    if (!fs::create_directory(folder_)) throw std::runtime_error("The update folder couldn't be created.");
    fs::permissions(folder_, kFolderMode, ec);
  }
  ~Staging() {
    if (kept_) return;
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  const fs::path& folder() const { return folder_; }
  void keep() { kept_ = true; }

 private:
  fs::path folder_;
  bool kept_ = false;
};

void unpackFile(const ZipReader& zip, const ZipEntry& entry, const fs::path& target) {
  makeFolder(target.parent_path());
  ZipEntryReader reader(zip, entry);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("A file of the update couldn't be written.");
  // Data beyond the declared size is refused by the reader; one byte past it
  // is all that is ever read.
  std::uint64_t left = entry.size + 1;
  // A 64 KiB heap buffer; reading stops at end of data (n == 0) or once size+1 bytes have been
  // taken.
  auto buffer = std::make_unique<char[]>(1 << 16);
  while (left > 0) {
    size_t n = reader.read(buffer.get(), static_cast<size_t>(std::min<std::uint64_t>(left, 1 << 16)));
    if (n == 0) break;
    out.write(buffer.get(), static_cast<std::streamsize>(n));
    left -= n;
  }
  out.close();
  if (!out) throw std::runtime_error("A file of the update couldn't be written.");
}

// The new number is written in full to a side file, then renamed over "current", which replaces
// the old pointer in one step.
void switchPointer(const fs::path& appFolder, std::int64_t n) {
  const fs::path staged = appFolder / "current.tmp";
  {
    std::ofstream out(staged, std::ios::binary | std::ios::trunc);
    out << n;
    out.close();
    if (!out) throw std::runtime_error("The update couldn't be switched on.");
  }
  std::error_code ec;
  fs::permissions(staged, kPointerMode, ec);
  fs::rename(staged, appFolder / "current");
}

// Strips ".tmp" and parses what is left as a whole number: "10080.tmp" gives 10080, while
// "current" and "" give nothing.
std::optional<std::int64_t> versionOf(std::string name) {
  if (name.ends_with(".tmp")) name.resize(name.size() - 4);
  std::int64_t m = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), m);
  if (ec != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
  return m;
}

// Removes numbered folders and staging leftovers other than n and runningInstalled, skipping files
// and non-numeric names. Errors are ignored, so clean-up never fails an install. With 10070, 10075
// and 10080 present, n = 10080 and running 10075, only 10070 goes.
void cleanUp(const fs::path& appFolder, std::int64_t n, std::int64_t runningInstalled) {
  std::error_code ec;
  fs::directory_iterator it(appFolder, ec);
  if (ec) return;
  for (const fs::directory_entry& entry : it) {
    std::optional<std::int64_t> m = versionOf(entry.path().filename().string());
    if (!m || *m == n || *m == runningInstalled || !entry.is_directory(ec)) continue;
    fs::remove_all(entry.path(), ec);
  }
}

}  // namespace

void install(const fs::path& appFolder, std::string_view archive, std::int64_t n,
             std::int64_t runningInstalled) {
  const ZipReader zip(archive);
  // The entry count is checked before anything is written.
  if (zip.entries().size() > kMaxEntries) throw std::runtime_error("The update holds too many files.");

  const std::string version = std::to_string(n);
  Staging staging(appFolder / (version + ".tmp"));
  std::uint64_t total = 0;
  bool rootPage = false;
  for (const ZipEntry& entry : zip.entries()) {
    // The raw name is checked before backslashes are turned into slashes below.
    if (!safePath(entry.name))
      throw std::runtime_error("The update holds a file outside its folder: " + entry.name);
    std::string name = entry.name;
    std::replace(name.begin(), name.end(), '\\', '/');
    // Folder entries end in "/"; dropping it gives the folder's own path.
    if (name.back() == '/') name.pop_back();
    if (entry.link) throw std::runtime_error("The update holds a link: " + entry.name);
    const fs::path target = staging.folder() / utf8(name).make_preferred();
    if (entry.folder) {
      makeFolder(target);
      continue;
    }
    // The total uses declared sizes, which unpackFile holds each entry to.
    total += entry.size;
    if (total > kMaxUnpacked) throw std::runtime_error("The update is too large once unpacked.");
    // Only "index.html" at the top of the archive counts, not one in a subfolder.
    rootPage = rootPage || name == "index.html";
    unpackFile(zip, entry, target);
  }
  if (!rootPage) throw std::runtime_error("The update has no index.html.");

  const fs::path folder = appFolder / version;
  // An earlier install of the same number is replaced. A failure here throws, and the staging
  // folder is still removed.
  fs::remove_all(folder);
  fs::rename(staging.folder(), folder);
  // keep() comes only after the rename, since the staging path no longer exists. If switchPointer
  // then throws, "<n>" stays but "current" still names the old version.
  staging.keep();
  switchPointer(appFolder, n);
  cleanUp(appFolder, n, runningInstalled);
}

}  // namespace qv::host
