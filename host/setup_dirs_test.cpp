#include "setup_dirs.h"

#include <gtest/gtest.h>

#include "test_support/temp_dir.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

TEST(SetupDirs, ExecutableFolderItsGreatGrandparentAndResources) {
  EXPECT_TRUE(setupDirs(std::nullopt).empty());

  testing::TempDir root;
  fs::path exe = root.write("a/b/c/bin/quorvane", "");
  EXPECT_EQ(setupDirs(exe), (std::vector<fs::path>{root.path() / "a/b/c/bin", root.path() / "a",
                                                   root.path() / "a/b/c/Resources"}));

  // A link to the executable counts from where the executable really is.
  fs::create_directories(root.path() / "links");
  fs::create_symlink(exe, root.path() / "links/quorvane");
  EXPECT_EQ(setupDirs(root.path() / "links/quorvane").front(), root.path() / "a/b/c/bin");

  // A path that cannot be resolved is used as it is.
  fs::path gone = root.path() / "x/y/z/w/quorvane";
  EXPECT_EQ(setupDirs(gone), (std::vector<fs::path>{root.path() / "x/y/z/w", root.path() / "x",
                                                    root.path() / "x/y/z/Resources"}));
}

}  // namespace
}  // namespace qv::host
