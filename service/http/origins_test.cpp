/*
 * Tests originOf against a table of addresses, then tests the allow list's preflight and header
 * rules. Origins that come close to a listed one but differ in port, host or domain must be
 * refused, and an empty origin must get no permission.
 */
#include "http/origins.h"

#include <gtest/gtest.h>

namespace qv::service {
namespace {

// Returns the value of the first header with exactly this name, or nothing; names are compared
// case-sensitively.
std::optional<std::string> header(const Answer& answer, const std::string& name) {
  for (const auto& [n, v] : answer.headers)
    if (n == name) return v;
  return std::nullopt;
}

TEST(Origins, OriginOfAnAddressIsWhatABrowserSends) {
  struct Case {
    const char* url;
    const char* origin;  // nullptr: not an address
  };
  // Each case covers one rule: lower-casing, dropping only the scheme's own port, bracketed IPv6,
  // a foreign scheme, no scheme, an empty host, user info, and an empty port.
  for (const Case& c : std::vector<Case>{
           {"http://127.0.0.1:47915", "http://127.0.0.1:47915"},
           {"https://Svc.Example.com/", "https://svc.example.com"},
           {"https://svc.example.com:443/api?x", "https://svc.example.com"},
           {"http://svc.example.com:80", "http://svc.example.com"},
           {"http://svc.example.com:443", "http://svc.example.com:443"},
           {"HTTP://[::1]:8080/x", "http://[::1]:8080"},
           {"ftp://example.com", nullptr},
           {"example.com", nullptr},
           {"https://", nullptr},
           {"https://user@example.com", nullptr},
           {"https://example.com:", nullptr},
       }) {
    auto origin = originOf(c.url);
    if (c.origin) {
      // The URL is streamed into the message so a failure names its case.
      EXPECT_EQ(origin, c.origin) << c.url;
    } else {
      EXPECT_EQ(origin, std::nullopt) << c.url;
    }
  }
}

TEST(Origins, OnlyAListedOriginIsAllowed) {
  AllowedOrigins allowed({"http://127.0.0.1:47915", "https://svc.example.com"});
  Answer ok = allowed.preflight("http://127.0.0.1:47915");
  EXPECT_EQ(ok.status, 204u);
  EXPECT_EQ(header(ok, "Access-Control-Allow-Headers"), "Content-Type, Authorization");
  EXPECT_TRUE(header(ok, "Access-Control-Allow-Methods")->find("POST") != std::string::npos);
  EXPECT_TRUE(header(ok, "Access-Control-Max-Age"));

  // Each stranger differs from a listed origin in one detail: the port, a host name for the same
  // address, the literal "null", or a shorter domain.
  for (const char* stranger :
       {"http://127.0.0.1:47916", "http://localhost:47915", "null", "https://svc.example.co"}) {
    Answer refused = allowed.preflight(stranger);
    EXPECT_EQ(refused.status, 403u) << stranger;
    EXPECT_EQ(header(refused, "Access-Control-Allow-Methods"), std::nullopt);
    // A refused answer still gets Vary from addHeaders but no Allow-Origin.
    allowed.addHeaders(refused, stranger);
    EXPECT_EQ(header(refused, "Access-Control-Allow-Origin"), std::nullopt) << stranger;
    EXPECT_EQ(header(refused, "Vary"), "Origin");
  }

  Answer plain;
  allowed.addHeaders(plain, "https://svc.example.com");
  EXPECT_EQ(header(plain, "Access-Control-Allow-Origin"), "https://svc.example.com");
  Answer none;
  // An empty origin, as a request without the header gives, gets no Allow-Origin.
  allowed.addHeaders(none, "");
  EXPECT_EQ(header(none, "Access-Control-Allow-Origin"), std::nullopt);
}

}  // namespace
}  // namespace qv::service
