/*
 * Looks up a feature's failure sentences by name in a fixed table, falling back to plain wording
 * for any name not listed.
 */
#include "records/service/service_texts.h"

#include <array>
#include <string_view>
#include <utility>

namespace qv::Service {
namespace {

constexpr FeatureTexts kPlain = {
    "The service isn't set up in this copy of the app.",
    "The service can't be reached. Check the connection and try again.",
    "Server error ({}).",
};

// A new feature needs its entry here and the array size raised by one. Lookup is a linear scan by
// exact name.
constexpr std::array<std::pair<std::string_view, FeatureTexts>, 1> kFeatures = {{
    {"account",
     {"The account service isn't set up in this copy of the app.",
      "The account service can't be reached. Check the connection and try again.", "Server error ({})."}},
}};

}  // namespace

const FeatureTexts& textsOf(const std::string& feature) {
  for (const auto& [name, texts] : kFeatures) {
    if (name == feature) return texts;
  }
  return kPlain;
}

}  // namespace qv::Service
