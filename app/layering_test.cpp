// The core is a stack of layers, each allowed to use only those below it.
// The libraries alone would let an upward call through (every test and tool
// links the whole stack), so the sources themselves are read here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Lowest first, as app/CMakeLists.txt stacks them.
constexpr std::array<std::string_view, 6> kLayers = {"foundation", "trades", "records",
                                                     "pricing",    "documents", "shell"};

int layerOf(std::string_view folder) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

struct Include {
  int line;
  std::string path;
};

// The quoted includes of a source text, with their line numbers.
std::vector<Include> includesOf(const std::string& text) {
  std::vector<Include> out;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
    const size_t open = line.find('"', hash);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close != std::string::npos) out.push_back({n, line.substr(open + 1, close - open - 1)});
  }
  return out;
}

// Each include that names a layer above the including file's own.
std::vector<std::string> upwardIncludes(std::string_view fileLayer, const std::string& file,
                                        const std::string& text) {
  std::vector<std::string> found;
  const int own = layerOf(fileLayer);
  if (own < 0) return found;
  for (const Include& inc : includesOf(text)) {
    const int target = layerOf(inc.path.substr(0, inc.path.find('/')));
    if (target > own) found.push_back(file + ":" + std::to_string(inc.line) + " includes " + inc.path);
  }
  return found;
}

TEST(Layering, TheCheckSeesAnUpwardInclude) {
  const std::string text = "#include <string>\n#include \"foundation/json.h\"\n  #include \"shell/shell.h\"\n";
  EXPECT_EQ(upwardIncludes("records", "f.cpp", text), std::vector<std::string>{"f.cpp:3 includes shell/shell.h"});
  EXPECT_TRUE(upwardIncludes("shell", "f.cpp", text).empty());
  EXPECT_TRUE(upwardIncludes("tools", "f.cpp", text).empty());
}

TEST(Layering, NoFileOfTheCoreIncludesALayerAboveItsOwn) {
  const fs::path app = fs::path(QV_SOURCE_DIR) / "app";
  std::vector<std::string> upward;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(app)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    const fs::path rel = fs::relative(p, app);
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<std::string> found = upwardIncludes(rel.begin()->string(), rel.generic_string(), text.str());
    upward.insert(upward.end(), found.begin(), found.end());
    ++files;
  }
  ASSERT_GT(files, 0u) << "no sources found under " << app;
  std::string report;
  for (const std::string& u : upward) report += "\n  " + u;
  EXPECT_TRUE(upward.empty()) << "a layer uses only the layers below it:" << report;
}

}  // namespace
}  // namespace qv
