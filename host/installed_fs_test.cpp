/*
 * Runs a table of App/current texts against one layout in which 10080 and 10074 have index.html
 * and 10082 lacks it, expecting either the named folder or nothing.
 */
#include "installed_fs.h"

#include <gtest/gtest.h>

#include "test_support/temp_dir.h"

namespace qv::host {
namespace {

TEST(InstalledFS, ServesTheNamedFolderOnlyWhenNewerAndComplete) {
  struct Case {
    const char* current;
    std::int64_t version;  // 0: the built-in content
  };
  // 10074 has a complete folder but is refused because it is not above the built-in version; 10081
  // and 10082 fail on their folders.
  const Case cases[] = {
      {"10080\n", 10080},
      {"10080", 10080},
      {" 10080 \r\n", 10080},
      {"10075", 0},
      {"10074", 0},
      {"10081", 0},  // no folder
      {"10082", 0},  // a folder without index.html
      {"", 0},
      {"abc", 0},
      {"10080x", 0},
      {"1 0080", 0},
      {"-10080", 0},
      {"99999999999999999999999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    testing::TempDir app;
    app.write("current", c.current);
    app.write("10080/index.html", "<html></html>");
    app.write("10074/index.html", "<html></html>");
    app.write("10082/main.js", "");
    std::optional<InstalledContent> found = installedFS(app.path());
    if (c.version == 0) {
      EXPECT_FALSE(found);
    } else {
      ASSERT_TRUE(found);
      EXPECT_EQ(found->version, c.version);
      EXPECT_EQ(found->folder, app.path() / std::to_string(c.version));
    }
  }
  // With no current file, or no app folder at all, nothing is found.
  testing::TempDir empty;
  EXPECT_FALSE(installedFS(empty.path()));
  EXPECT_FALSE(installedFS(empty.path() / "missing"));
}

}  // namespace
}  // namespace qv::host
