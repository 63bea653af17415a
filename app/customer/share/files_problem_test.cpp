/*
 * Table-driven tests for the three refusal sentences of filesProblem and for the character filter
 * of photoFileName, with each case naming itself in the failure message.
 */
#include <gtest/gtest.h>

#include <string>

#include "customer/share/share.h"

namespace qv::Share {
namespace {

// Builds n identical entries with no zip flag, so only a .csv name makes them count as compressed.
Json files(int n, double bytes, const char* name = "plan.pdf") {
  Json list = Json::array();
  for (int i = 0; i < n; ++i) list.push_back({{"name", name}, {"bytes", bytes}});
  return list;
}

// Four files of 1400000 bytes seal to 1866708 each, 7466832 in all, which is over the 6000000
// total; three make 5600124 and fit. The 9000000-byte CSV skips the per-file check and counts
// about 4000013.
TEST(FilesProblem, CountSizeAndTotalEachHaveTheirSentence) {
  const std::string tooMany = "A link can carry up to 8 files. Pick fewer.";
  const std::string together =
      "These files are too large to send together (about 4.5 MB in all). Pick fewer.";
  const struct {
    const char* what;
    Json files;
    Json problem;
  } cases[] = {
      {"none", Json::array(), nullptr},
      {"eight small", files(8, 1000), nullptr},
      {"nine small", files(9, 1000), tooMany},
      {"one just under the file limit", files(1, 1424970), nullptr},
      {"one just over it", files(1, 1424973),
       "\"plan.pdf\" is too large to send (1.4 MB; the limit is about 1.4 MB per file). Save it and send it "
       "another way."},
      {"two megabytes reads with its decimal", files(1, 2097152),
       "\"plan.pdf\" is too large to send (2.0 MB; the limit is about 1.4 MB per file). Save it and send it "
       "another way."},
      {"a large CSV goes compressed", files(1, 2097152, "takeoff.CSV"), nullptr},
      {"four under the limit are too many together", files(4, 1400000), together},
      {"three of them fit", files(3, 1400000), nullptr},
      {"compressed ones count a third", Json::array({{{"name", "a.csv"}, {"bytes", 9000000}}}), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(filesProblem(c.files), c.problem) << c.what;
}

// A path-like caption loses its dots and slashes, so the resulting name cannot point into another
// folder.
TEST(FilesProblem, PhotoNamesKeepLettersDigitsDashesAndSpaces) {
  const struct {
    const char* caption;
    std::string name;
  } cases[] = {
      {"Front porch (before)", "Front porch before.jpg"},
      {"../../etc/passwd", "etcpasswd.jpg"},
      {"", "Photo.jpg"},
      {"!!!", "Photo.jpg"},
      {"a_b-c", "a_b-c.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(photoFileName(c.caption), c.name) << c.caption;
  // 80 characters are cut to the first 60 before the extension is added.
  EXPECT_EQ(photoFileName(std::string(80, 'x')), std::string(60, 'x') + ".jpg");
}

}  // namespace
}  // namespace qv::Share
