/*
 * Exercises install() on archives built in memory by zipArchive and unpacked under a fresh
 * temporary folder. The fixture runs install with 0 as the served version and turns a thrown
 * runtime_error into its message, so each case compares the exact text the user sees. leftovers()
 * then lists every path under the temporary folder, to show that a refused archive leaves only an
 * empty App, or nothing at all when it can't be read. The cases cover the unpacked tree and the
 * current pointer, the cleanup of other versions and staging folders, hostile and damaged
 * archives, and the limits on entry count and unpacked size.
 */
#include "update/install.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "publish/zip_writer.h"
#include "test_support/temp_dir.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

using testing::readText;

class InstallTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  // Declared after dir_ because members are initialized in declaration order and this one reads
  // dir_'s path.
  fs::path app_ = dir_.path() / "App";

  // Returns "" when the install succeeds; n defaults to 10080 and the served version passed is
  // always 0.
  std::string errorOf(const std::string& archive, std::int64_t n = 10080) const {
    try {
      install(app_, archive, n, 0);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  // Whatever an install left behind: nothing but App itself.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    // Lists App itself and everything below it, relative to the temporary folder, so an empty App
    // yields exactly {"App"}.
    for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
      out.push_back(fs::relative(e.path(), dir_.path()).generic_string());
    }
    return out;
  }
};

ZipItem file(std::string name, std::string data = "x") {
  ZipItem item;
  item.name = std::move(name);
  item.data = std::move(data);
  return item;
}

TEST_F(InstallTest, UnpacksTheTreeAndSwitchesTheCurrentVersion) {
  // A folder entry: trailing slash, empty data and the Unix directory type bits 040000 in its
  // mode; it must come out as a directory.
  ZipItem folder = file("docs/", "");
  folder.unixMode = 040755;
  // Stored without compression and named with a backslash, which must unpack as a separator into
  // js/app.js.
  ZipItem stored = file("js\\app.js", "console.log(1)");
  stored.deflate = false;
  install(app_,
          zipArchive(
              {file("index.html", "<html>"), folder, stored, file("docs/a/b.txt", "b"), file("empty", "")}),
          10080, 0);
  EXPECT_EQ(readText(app_ / "current"), "10080");
  EXPECT_EQ(readText(app_ / "10080" / "index.html"), "<html>");
  EXPECT_EQ(readText(app_ / "10080" / "js" / "app.js"), "console.log(1)");
  EXPECT_EQ(readText(app_ / "10080" / "docs" / "a" / "b.txt"), "b");
  EXPECT_TRUE(fs::is_directory(app_ / "10080" / "docs"));
  EXPECT_TRUE(fs::exists(app_ / "10080" / "empty"));
  EXPECT_FALSE(fs::exists(app_ / "10080.tmp"));
  EXPECT_FALSE(fs::exists(app_ / "current.tmp"));
}

TEST_F(InstallTest, CleansUpEverythingButTheNewAndTheServedVersion) {
  // Seeds the served version 10076, an older and a newer version, two staging folders and an
  // unrelated folder; only 10076, notes, the plain file 10077 and the new 10080 are expected to
  // remain.
  for (const char* folder : {"10076", "10070", "10090", "10080.tmp", "10085.tmp", "notes"}) {
    dir_.write(fs::path("App") / folder / "index.html", "old");
  }
  dir_.write("App/10077", "a file, not a folder");
  // A leftover file inside the target version must not survive: the new 10080 holds only what the
  // archive brings.
  dir_.write("App/10080/stale.js", "from an earlier attempt");
  install(app_, zipArchive({file("index.html", "new")}), 10080, 10076);
  EXPECT_EQ(readText(app_ / "current"), "10080");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(app_)) names.push_back(e.path().filename().string());
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"10076", "10077", "10080", "current", "notes"}));
  EXPECT_EQ(readText(app_ / "10076" / "index.html"), "old");
  EXPECT_FALSE(fs::exists(app_ / "10080" / "stale.js"));
}

TEST_F(InstallTest, RefusesHostileArchivesAndWritesNothing) {
  // Mode 0120777 carries the Unix symbolic-link type bits, so the entry is refused as a link.
  ZipItem link = file("evil", "/etc/passwd");
  link.unixMode = 0120777;
  ZipItem longer = file("big.js", std::string(1000, 'a'));
  // declaredSize disagrees with the real data in both directions, which counts as damage; huge
  // claims 0xFFFFFFFE bytes, one below the largest 32-bit value, and is refused on size.
  longer.declaredSize = 10;
  ZipItem shorter = file("small.js", "abc");
  shorter.declaredSize = 4;
  ZipItem huge = file("huge.js", "abc");
  huge.declaredSize = 0xFFFFFFFE;
  // Each archive is paired with its exact message: drive letters and backslash network paths are
  // caught as well as ".." pieces and leading slashes, and an index.html found only in a subfolder
  // counts as none.
  const std::vector<std::pair<std::vector<ZipItem>, std::string>> cases = {
      {{file("index.html"), file("../evil")}, "The update holds a file outside its folder: ../evil"},
      {{file("index.html"), file("a/../../evil")},
       "The update holds a file outside its folder: a/../../evil"},
      {{file("index.html"), file("/etc/evil")}, "The update holds a file outside its folder: /etc/evil"},
      {{file("index.html"), file("C:\\evil")}, "The update holds a file outside its folder: C:\\evil"},
      {{file("index.html"), file("\\\\server\\share\\evil")},
       "The update holds a file outside its folder: \\\\server\\share\\evil"},
      {{file("index.html"), link}, "The update holds a link: evil"},
      {{file("index.html"), longer}, "The update archive is damaged."},
      {{file("index.html"), shorter}, "The update archive is damaged."},
      {{file("index.html"), huge}, "The update is too large once unpacked."},
      {{file("web/index.html")}, "The update has no index.html."},
  };
  for (const auto& [items, message] : cases) {
    EXPECT_EQ(errorOf(zipArchive(items)), message);
    // A readable archive that is refused may create App but must leave nothing inside it.
    EXPECT_EQ(leftovers(), std::vector<std::string>{"App"}) << message;
  }
}

TEST_F(InstallTest, RefusesArchivesItCannotRead) {
  const std::string good = zipArchive({file("index.html", "<html>")});
  std::string badCentral = good;
  // Breaks the central directory header signature PK\x01\x02; badOffset changes the byte six from
  // the end, inside the archive's closing record.
  badCentral[badCentral.find("PK\x01\x02")] = 'Q';
  std::string badOffset = good;
  badOffset[badOffset.size() - 6] = '\x7f';
  for (const std::string& archive :
       {std::string("not a zip"), good.substr(0, good.size() - 1), badCentral, badOffset}) {
    EXPECT_EQ(errorOf(archive), "The update archive is damaged.");
  }
  // An archive that can't be read is refused before App is even created.
  EXPECT_FALSE(fs::exists(app_));
}

TEST_F(InstallTest, CountsEntriesUpToTheLimit) {
  // 29999 folder entries plus index.html make 30000 entries, which pass; a 30001st entry is
  // refused.
  std::vector<ZipItem> items(29999, file("d/", ""));
  items.push_back(file("index.html", "<html>"));
  EXPECT_EQ(errorOf(zipArchive(items)), "");
  items.push_back(file("one-more", ""));
  EXPECT_EQ(errorOf(zipArchive(items), 10081), "The update holds too many files.");
}

TEST_F(InstallTest, UnpacksExactlySixHundredMebibytes) {
  // Two files of 314572800 bytes give 629145600 = 600 × 1048576 bytes, exactly the limit; c.bin's
  // single byte "x" then goes one byte over.
  constexpr std::uint32_t kHalf = 314572800;
  const std::string zeros(kHalf, '\0');
  std::vector<ZipItem> items = {file("index.html", ""), file("a.bin", zeros), file("b.bin", zeros)};
  const std::string archive = zipArchive(items);
  EXPECT_EQ(errorOf(archive), "");
  EXPECT_EQ(fs::file_size(app_ / "10080" / "b.bin"), kHalf);
  items.push_back(file("c.bin"));
  EXPECT_EQ(errorOf(zipArchive(items), 10081), "The update is too large once unpacked.");
}

}  // namespace
}  // namespace qv::host
