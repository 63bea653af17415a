/*
 * Tests the two guards a request path passes before it reaches installed content: percent-decoding
 * of the target and the safety check on the decoded path. It then sends hostile targets through a
 * Router built over a real folder on disk, to show that none of them reads the files beside that
 * folder.
 */
#include "server/path_safety.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/disk_fs.h"
#include "server/router.h"
#include "test_support/temp_dir.h"

namespace qv::host {
namespace {

TEST(DecodeTargetPath, DecodesEscapesAndDropsTheQuery) {
  // The query is cut off before decoding, so its malformed "%zz" never fails the path.
  EXPECT_EQ(decodeTargetPath("/a%20b.js?x=%zz"), "/a b.js");
  // Encoded dots and slashes decode to a plain "..", "/" here; refusing them is left to
  // isSafeContentPath.
  EXPECT_EQ(decodeTargetPath("/%2e%2E/%2F"), "/..//");
  // "+" is not a space in a path and stays as written.
  EXPECT_EQ(decodeTargetPath("/a+b"), "/a+b");
  // An escaped NUL decodes to a real zero byte, which the safety check must then refuse.
  EXPECT_EQ(decodeTargetPath("/%00"), std::string("/\0", 2));
  // An escape cut short by the end of the path, or one with a non-hex digit, fails the whole
  // target.
  for (const char* bad : {"/%", "/%4", "/%g0", "/a%2"}) EXPECT_EQ(decodeTargetPath(bad), std::nullopt) << bad;
}

TEST(IsSafeContentPath, AcceptsOnlyPlainPathsInsideTheTree) {
  // "/guide/" passes because only the last piece may be empty, and "/.well/x" passes because its
  // piece merely starts with a dot.
  for (const char* good :
       {"/", "/main.js", "/guide/", "/designer/tile/index.html", "/a b/c.d.js", "/.well/x"}) {
    EXPECT_TRUE(isSafeContentPath(good)) << good;
  }
  // Built with an explicit length so the embedded zero byte is kept; a C string would end there.
  const std::string nul("/index.html\0.js", 15);
  for (const std::string& bad : std::vector<std::string>{"",
                                                         "main.js",
                                                         "/../x",
                                                         "/a/../../x",
                                                         "/a/./b",
                                                         "/.",
                                                         "/..",
                                                         "//etc/passwd",
                                                         "/a//b",
                                                         "/a\\..\\..\\x",
                                                         "/..\\x",
                                                         "/C:/x",
                                                         "/c:x",
                                                         "/a:stream",
                                                         nul,
                                                         "/a\tb",
                                                         "/.. /x",
                                                         "/a/... /x",
                                                         "/index.html.",
                                                         "/con",
                                                         "/NUL.txt",
                                                         "/a/com1",
                                                         "/lpt9.js",
                                                         "/aux /x",
                                                         "/CONIN$",
                                                         "/conout$.txt",
                                                         "/a/COM\xc2\xb9",
                                                         "/lpt\xc2\xb3.js"}) {
    EXPECT_FALSE(isSafeContentPath(bad)) << bad;
  }
  // Device names match only the whole stem before the first dot, so "console", "com10" and "conin"
  // pass, as does a port numbered with superscript four.
  EXPECT_TRUE(isSafeContentPath("/console.js"));
  EXPECT_TRUE(isSafeContentPath("/com10.js"));
  EXPECT_TRUE(isSafeContentPath("/conin.js"));
  EXPECT_TRUE(isSafeContentPath("/com\xc2\xb4.js"));
}

// Installed content is a folder on disk: whatever the request, nothing
// outside it may be read, neither the files beside it nor anything else.
TEST(InstalledContent, NoRequestReadsOutsideTheFolder) {
  testing::TempDir data;
  // "current" and "secret.txt" sit beside the content folder, so reading either would mean
  // escaping it.
  data.write("App/current", "10080");
  data.write("App/secret.txt", "SECRET");
  data.write("App/10080/index.html", "<html></html>");
  data.write("App/10080/core/a.js", "a");
  DiskFS content(data.path() / "App" / "10080");
  HostState state{10080};
  Router router(content, "entry", {}, state);

  // Control case: a normal file inside the folder is served.
  EXPECT_EQ(router.answer("/core/a.js", 1).body.text().value_or("(unreadable)"), "a");
  for (const char* target :
       {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/core/..%2f..%2fsecret.txt",
        "/core/%2e%2e/%2e%2e/secret.txt", "/..%5csecret.txt", "/core\\..\\..\\secret.txt", "//secret.txt",
        "/core//../../secret.txt", "/.%2e/secret.txt", "/%2e%2e%20/secret.txt",
        "/core/a.js%00/../../../secret.txt", "/../current", "/%2e%2e", "/..%2f..%2f..%2f..%2fetc%2fpasswd"}) {
    Response r = router.answer(target, 1);
    // Every escape attempt, whether encoded, backslashed, double-slashed, padded with a space or
    // cut with a NUL, must end in the plain 404 and nothing else.
    EXPECT_EQ(r.status, 404u) << target;
    EXPECT_EQ(r.body.bytes(), "404 page not found") << target;
  }
}

}  // namespace
}  // namespace qv::host
