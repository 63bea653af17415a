/*
 * Pins down the rules of service_address: which addresses addressRefusal lets through, how
 * addressStored trims them, and how addressUsed prefers the settings' address to the built-in one.
 */
#include "records/service/service_address.h"

#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "foundation/refusal.h"

namespace qv::Service {
namespace {

// The key travels with every call: an address may take it off this
// computer only over https.
TEST(ServiceAddress, OnlyHttpsLeavesThisComputer) {
  // Every refused address is expected to give this one sentence whatever the reason, so the cases
  // only tell usable from not.
  const std::string refused = entryOf(Sentence::serviceAddress).text;
  const struct {
    const char* typed;
    bool usable;
    const char* stored;
  } cases[] = {
      {"https://service.example.com", true, "https://service.example.com"},
      {"https://service.example.com/", true, "https://service.example.com"},
      {"  https://service.example.com/quorvane//  ", true, "https://service.example.com/quorvane"},
      {"HTTPS://Service.Example.com:8443", true, "HTTPS://Service.Example.com:8443"},
      {"https://10.0.0.7", true, "https://10.0.0.7"},
      {"http://127.0.0.1:47916", true, "http://127.0.0.1:47916"},
      {"http://127.0.0.1:47916/", true, "http://127.0.0.1:47916"},
      {"http://localhost:47916", true, "http://localhost:47916"},
      {"http://LOCALHOST", true, "http://LOCALHOST"},
      {"http://[::1]:47916", true, "http://[::1]:47916"},
      {"http://[::1]", true, "http://[::1]"},
      {"", true, ""},
      {"   ", true, ""},
      // Plain http to anywhere else, and names that only look like this computer.
      {"http://service.example.com", false, "http://service.example.com"},
      {"http://10.0.0.7:47916", false, "http://10.0.0.7:47916"},
      {"http://127.0.0.1.example.com", false, "http://127.0.0.1.example.com"},
      {"http://localhost.example.com:47916", false, "http://localhost.example.com:47916"},
      {"http://127.0.0.1@service.example.com", false, "http://127.0.0.1@service.example.com"},
      {"http://[::2]:47916", false, "http://[::2]:47916"},
      {"http://127.0.0.2", false, "http://127.0.0.2"},
      // Not an address at all.
      {"service.example.com", false, "service.example.com"},
      {"https://", false, "https:"},
      {"https:///api", false, "https:///api"},
      {"ftp://service.example.com", false, "ftp://service.example.com"},
      {"https://service example.com", false, "https://service example.com"},
      {"https://service.example.com:99999", false, "https://service.example.com:99999"},
      {"https://service.example.com:", false, "https://service.example.com:"},
      {"https://service.example.com:80a", false, "https://service.example.com:80a"},
      {"https://[::1", false, "https://[::1"},
      {"https://service.example.com/?x=1", false, "https://service.example.com/?x=1"},
      {"https://service.example.com#top", false, "https://service.example.com#top"},
      {"https://user:pw@service.example.com", false, "https://user:pw@service.example.com"},
      {"javascript:alert(1)", false, "javascript:alert(1)"},
      {"https://serviçe.example.com", false, "https://serviçe.example.com"},
  };
  // Blank and spaces-only input count as usable, because an empty stored address means the
  // built-in one is used.
  for (const auto& c : cases) {
    EXPECT_EQ(addressRefusal(c.typed), c.usable ? "" : refused) << c.typed;
    EXPECT_EQ(addressStored(c.typed), c.stored) << c.typed;
  }
}

// The trailing slash of the settings' address is dropped, as addressStored does before the address
// is used.
TEST(ServiceAddress, TheSettingsAddressElseTheBuiltInOne) {
  // Each settings text here parses, so the read's value is taken without checking it.
  const auto used = [](const char* settings) { return addressUsed(*readJson(settings).value); };
  EXPECT_EQ(used(R"({"account":{"base":"https://own.example.com/"}})"), "https://own.example.com");
  // The build names no address today: a copy without one in its settings has none.
  EXPECT_EQ(used(R"({"account":{"base":""}})"), "");
  // A base that is a number, and settings that are null, both end with no address, just like an
  // empty base.
  EXPECT_EQ(used(R"({"account":{"base":7}})"), "");
  EXPECT_EQ(used("null"), "");
}

}  // namespace
}  // namespace qv::Service
