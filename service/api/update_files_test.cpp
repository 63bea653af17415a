#include "api/update_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qv::service {
namespace {

namespace fs = std::filesystem;

class UpdateFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qv-update-files-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(folder() / "sub");
    for (const char* name : {"update.json", "web-1.80-abcdef012345.zip", ".hidden", "sub/inner.zip"})
      std::ofstream(folder() / name) << name;
    std::ofstream(root_ / "secret.txt") << "outside";
    fs::create_symlink(root_ / "secret.txt", folder() / "link.zip");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path folder() const { return root_ / "desktop"; }

  fs::path root_;
};

TEST_F(UpdateFiles, ServesOnlyPlainFilesOfTheFolder) {
  Answer manifest = updateFile(folder(), "update.json");
  ASSERT_EQ(manifest.status, 200u);
  EXPECT_EQ(manifest.file, folder() / "update.json");
  EXPECT_EQ(manifest.contentType, "application/json");
  EXPECT_EQ(manifest.headers, (decltype(manifest.headers){{"Cache-Control", "no-store"}}));

  Answer archive = updateFile(folder(), "web-1.80-abcdef012345.zip");
  ASSERT_EQ(archive.status, 200u);
  EXPECT_EQ(archive.contentType, "application/zip");

  for (const char* name : {"", ".", "..", "../secret.txt", ".hidden", "sub", "sub/inner.zip", "link.zip",
                           "missing.zip", "/etc/passwd", "update.json/", "a\\b", "%2e%2e"}) {
    Answer refused = updateFile(folder(), name);
    EXPECT_EQ(refused.status, 404u) << name;
    EXPECT_EQ(refused.file, std::nullopt) << name;
    EXPECT_EQ(refused.body, R"({"error":"There is no such call.","status":"not_found"})");
  }
}

TEST_F(UpdateFiles, AMissingFolderServesNothing) {
  EXPECT_EQ(updateFile(root_ / "nowhere", "update.json").status, 404u);
}

}  // namespace
}  // namespace qv::service
