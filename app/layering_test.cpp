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
constexpr std::array<std::string_view, 6> kLayers = {"foundation", "records",  "pricing",
                                                     "documents",  "customer", "shell"};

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
  const std::string text =
      "#include <string>\n#include \"foundation/json.h\"\n  #include \"shell/shell.h\"\n";
  EXPECT_EQ(upwardIncludes("records", "f.cpp", text),
            std::vector<std::string>{"f.cpp:3 includes shell/shell.h"});
  EXPECT_TRUE(upwardIncludes("shell", "f.cpp", text).empty());
  EXPECT_TRUE(upwardIncludes("tools", "f.cpp", text).empty());
}

// What the JSON library writes differs from what a browser writes (numbers
// above all), so every layer reads and writes records through the
// foundation's vocabulary and only the foundation's JSON files use the
// library itself.
bool jsonFile(const std::string& file) {
  return file.rfind("foundation/json", 0) == 0 && file.find('/', 11) == std::string::npos;
}

// Each line of a file outside the foundation's JSON files that uses the JSON
// library directly: its name, its text writer or its reader.
std::vector<std::string> libraryUses(const std::string& file, const std::string& text) {
  static constexpr std::string_view kMarks[] = {"nlohmann", ".dump(", "::parse("};
  std::vector<std::string> found;
  if (jsonFile(file)) return found;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    for (const std::string_view mark : kMarks) {
      if (line.find(mark) != std::string::npos)
        found.push_back(file + ":" + std::to_string(n) + " uses " + std::string(mark));
    }
  }
  return found;
}

struct Source {
  std::string layer;  // the first folder under app/
  std::string path;   // relative to app/
  std::string text;
};

std::vector<Source> coreSources() {
  const fs::path app = fs::path(QV_SOURCE_DIR) / "app";
  std::vector<Source> out;
  for (const auto& entry : fs::recursive_directory_iterator(app)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    const fs::path rel = fs::relative(p, app);
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out.push_back({rel.begin()->string(), rel.generic_string(), text.str()});
  }
  return out;
}

std::string listed(const std::vector<std::string>& found) {
  std::string report;
  for (const std::string& f : found) report += "\n  " + f;
  return report;
}

TEST(Layering, TheCheckSeesTheJsonLibraryOutsideTheFoundation) {
  const std::string text =
      "#include \"foundation/json.h\"\nconst auto t = v.dump();\n"
      "const Json j = Json::parse(t); // nlohmann\n";
  EXPECT_EQ(libraryUses("shell/f.cpp", text),
            (std::vector<std::string>{"shell/f.cpp:2 uses .dump(", "shell/f.cpp:3 uses nlohmann",
                                      "shell/f.cpp:3 uses ::parse("}));
  EXPECT_TRUE(libraryUses("foundation/json_text.cpp", text).empty());
  EXPECT_EQ(libraryUses("foundation/record_field.cpp", text).size(), 3u);
  EXPECT_EQ(libraryUses("foundation/sub/json_x.cpp", text).size(), 3u);
}

TEST(Layering, NoFileOfTheCoreIncludesALayerAboveItsOwn) {
  const std::vector<Source> sources = coreSources();
  ASSERT_FALSE(sources.empty()) << "no sources found under " << QV_SOURCE_DIR << "/app";
  std::vector<std::string> upward;
  for (const Source& s : sources) {
    const std::vector<std::string> found = upwardIncludes(s.layer, s.path, s.text);
    upward.insert(upward.end(), found.begin(), found.end());
  }
  EXPECT_TRUE(upward.empty()) << "a layer uses only the layers below it:" << listed(upward);
}

TEST(Layering, OnlyTheFoundationsJsonFilesUseTheJsonLibrary) {
  std::vector<std::string> uses;
  for (const Source& s : coreSources()) {
    // This file names what it looks for.
    if (s.path == "layering_test.cpp") continue;
    const std::vector<std::string> found = libraryUses(s.path, s.text);
    uses.insert(uses.end(), found.begin(), found.end());
  }
  EXPECT_TRUE(uses.empty()) << "records are read and written through the foundation:" << listed(uses);
}

}  // namespace
}  // namespace qv
