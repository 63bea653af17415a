// quorvane-publish: makes the update signing key and publishes content trees
// as signed updates for the host's update folder.
#include <charconv>
#include <iostream>
#include <string_view>
#include <vector>

#include "publish/publish_update.h"
#include "publish/signing_key.h"

using namespace qv::host;

namespace {

// Printed to stderr by usage for any command line it doesn't recognize.
constexpr char kUsage[] =
    "usage:\n"
    "  quorvane-publish key <private-key-file>\n"
    "      makes a new signing key in <private-key-file> (readable by its owner only)\n"
    "      and prints the public key as the host's build settings\n"
    "  quorvane-publish pack <content-folder> <version> <number> <private-key-file> <out-folder>\n"
    "      packs the content as web-<version>-<hash>.zip and writes the signed update.json\n";

// Exit code 2 marks wrong usage, apart from the 1 used for failures caught below.
int usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own name is dropped, so args[0] is the command.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "key") {
      SigningKey key = SigningKey::create(std::string(args[1]));
      // The public key is printed as compiler definitions, ready to paste into the host's build
      // settings.
      std::cout << "-DQV_UPDATE_KEY_X=" << key.publicX() << " -DQV_UPDATE_KEY_Y=" << key.publicY() << "\n";
      return 0;
    }
    if (args.size() == 6 && args[0] == "pack") {
      std::int64_t n = 0;
      // <number> must be whole decimal text and above zero: "12x", "0" and "-3" are refused, and a
      // value too large for int64 sets ec.
      auto [end, ec] = std::from_chars(args[3].data(), args[3].data() + args[3].size(), n);
      if (ec != std::errc() || end != args[3].data() + args[3].size() || n <= 0) return usage();
      SigningKey key = SigningKey::load(std::string(args[4]));
      std::cout << publishUpdate(std::string(args[1]), std::string(args[2]), n, key, std::string(args[5]))
                << "\n";
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // Reached for any other command or argument count.
  return usage();
}
