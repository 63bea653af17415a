#include "content/file_data.h"

#include <gtest/gtest.h>

#include "content/disk_fs.h"
#include "test_support/temp_dir.h"

namespace qv::host {
namespace {

// Installed content is sent from the open file, never read into memory
// whole, however many answers are in flight.
TEST(FileData, InstalledContentIsAnOpenFileReadAsItIsSent) {
  testing::TempDir dir;
  const std::string big(3 << 20, 'x');
  dir.write("10080/core/qvcore.wasm", big);
  dir.write("10080/empty.txt", "");
  DiskFS content(dir.path() / "10080");

  std::optional<FileData> wasm = content.read("core/qvcore.wasm");
  ASSERT_TRUE(wasm);
  EXPECT_TRUE(wasm->isFile());
  EXPECT_EQ(wasm->size(), big.size());
  EXPECT_EQ(wasm->bytes(), "");
  EXPECT_EQ(wasm->text(), big);
  EXPECT_EQ(wasm->text(), big) << "read again from the start";

  std::optional<FileData> empty = content.read("empty.txt");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 0u);
  EXPECT_EQ(empty->text(), "");

  EXPECT_FALSE(content.read("core")) << "a folder is not a file";
  EXPECT_FALSE(content.read("missing.js"));
}

}  // namespace
}  // namespace qv::host
