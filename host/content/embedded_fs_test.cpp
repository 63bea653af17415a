/*
 * Checks the built-in tree against the web source folder: key files match byte for byte, test
 * files are left out, folders are known.
 */
#include "content/embedded_fs.h"

#include <gtest/gtest.h>

#include "read_file.h"

namespace qv::host {
namespace {

const std::filesystem::path kWeb = std::filesystem::path(QV_SOURCE_DIR) / "web";

TEST(BuiltInContent, HoldsTheContentTreeWithTheCoreAndWithoutTests) {
  EmbeddedFS fs(builtInFiles());
  for (const char* file : {"index.html", "main.js", "core/qvcore.wasm", "core/qvcore.mjs"}) {
    std::optional<FileData> data = fs.read(file);
    ASSERT_TRUE(data) << file;
    // Compared with the source file, so out-of-date embedded content fails here.
    EXPECT_EQ(data->bytes(), readFile(kWeb / file).value()) << file;
  }
  for (const auto& f : builtInFiles()) {
    EXPECT_FALSE(f.path.ends_with(".test.mjs")) << f.path;
    EXPECT_FALSE(f.path.starts_with("test_support/")) << f.path;
  }
  EXPECT_FALSE(fs.read("test_support/browser.mjs"));
  EXPECT_TRUE(fs.isDir(""));
  EXPECT_TRUE(fs.isDir("core"));
  EXPECT_FALSE(fs.isDir("index.html"));
  // "cor" is only a prefix of "core"; folders match whole paths.
  EXPECT_FALSE(fs.isDir("cor"));
}

}  // namespace
}  // namespace qv::host
