// Feeds files to a fuzz target without libFuzzer, so that every native build
// (g++ included) runs the committed corpus as a test. Arguments are files or
// folders; a folder's files are fed in name order, so a failure repeats.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool replay(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "Can't read %s\n", file.string().c_str());
    return false;
  }
  // Exactly the input's size on the heap, as libFuzzer hands it over, so an
  // overread is past the end of the block under AddressSanitizer too.
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto copy = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
  std::copy(bytes.begin(), bytes.end(), copy.get());
  // Named before it runs: a broken property aborts, and the last name on
  // standard error is the input that broke it.
  std::fprintf(stderr, "Running: %s\n", file.string().c_str());
  LLVMFuzzerTestOneInput(copy.get(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Usage: %s FILE_OR_FOLDER...\n", argv[0]);
    return 2;
  }
  std::size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg(argv[i]);
    std::error_code ec;
    if (!fs::is_directory(arg, ec)) {
      if (!replay(arg)) return 1;
      ++count;
      continue;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(arg, ec)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    if (ec) {
      std::fprintf(stderr, "Can't list %s: %s\n", arg.string().c_str(), ec.message().c_str());
      return 1;
    }
    // An empty seed folder would make the test pass without testing.
    if (files.empty()) {
      std::fprintf(stderr, "%s holds no inputs\n", arg.string().c_str());
      return 1;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      if (!replay(file)) return 1;
      ++count;
    }
  }
  std::printf("%zu inputs replayed\n", count);
  return 0;
}
