/*
 * Tests answerRequest against a Router that serves a one-file embedded tree and records pings in a
 * HostState. Each case goes through answer with a fixed port and time. Header lookups go through a
 * helper that reports a missing header or a header that appears twice.
 */
#include "server/answer_request.h"

#include <gtest/gtest.h>

#include <string>

#include "content/embedded_fs.h"

namespace qv::host {
namespace {

// Every accepted Host value must carry this port.
constexpr std::uint16_t kTestPort = 51234;
constexpr std::string_view kMainJs = "console.log(1);";
// The tree holds the single file main.js, given by its name and begin and end pointers.
const EmbeddedFile kTree[] = {{"main.js", kMainJs.data(), kMainJs.data() + kMainJs.size()}};

// Returns "(none)" when the header is absent and "(twice)" when it is repeated, so tests also
// catch duplicate headers.
std::string header(const Response& r, const std::string& name) {
  std::string found = "(none)";
  for (const auto& [key, value] : r.headers) {
    if (key != name) continue;
    if (found != "(none)") return "(twice)";
    found = value;
  }
  return found;
}

class AnswerRequestTest : public ::testing::Test {
 protected:
  Response answer(std::string_view method, std::string_view host, std::string_view target = "/main.js") {
    // Passes 1700000000 as the current time so the ping test can find that value in lastPing.
    return answerRequest(router_, {method, target, host}, kTestPort, 1700000000);
  }
  // The router serves fs_ and records pings into state_, which the ping test reads.
  EmbeddedFS fs_{kTree};
  HostState state_{0};
  Router router_{fs_, "<html>entry</html>", {}, state_};
};

TEST_F(AnswerRequestTest, OnlyRequestsAddressedToTheHostOnItsPortAreAnswered) {
  struct Case {
    std::string_view host;
    unsigned status;
  };
  const Case cases[] = {
      {"127.0.0.1:51234", 200},
      {"localhost:51234", 200},
      {"LocalHost:51234", 200},
      // A page of another site whose name now points at 127.0.0.1.
      {"attacker.example:51234", 403},
      {"attacker.example", 403},
      {"127.0.0.1.attacker.example:51234", 403},
      {"localhost.attacker.example:51234", 403},
      {"evil-localhost:51234", 403},
      // The right name on another port, or without one.
      {"127.0.0.1:47915", 403},
      {"127.0.0.1:512345", 403},
      {"127.0.0.1:5123", 403},
      {"127.0.0.1", 403},
      {"localhost", 403},
      {"localhost.:51234", 403},
      {"[::1]:51234", 403},
      {"0.0.0.0:51234", 403},
      {"127.0.0.2:51234", 403},
      {" 127.0.0.1:51234", 403},
      // No Host header, or more than one (the server passes neither on).
      {"", 403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host));
    Response r = answer("GET", c.host);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 403) {
      EXPECT_EQ(r.body.bytes(), "403 forbidden");
      EXPECT_EQ(header(r, "Content-Type"), "text/plain; charset=utf-8");
    } else {
      EXPECT_EQ(r.body.bytes(), kMainJs);
    }
  }
}

// Requests refused for their host or their method never reach the router, so lastPing stays 0
// until an accepted ping records the time.
TEST_F(AnswerRequestTest, ARefusedPingIsNoHeartbeat) {
  EXPECT_EQ(answer("GET", "attacker.example:51234", "/__ping").status, 403u);
  EXPECT_EQ(answer("POST", "127.0.0.1:51234", "/__ping").status, 405u);
  EXPECT_EQ(state_.lastPing(), 0);
  EXPECT_EQ(answer("GET", "127.0.0.1:51234", "/__ping").body.bytes(), "quorvane");
  EXPECT_EQ(state_.lastPing(), 1700000000);
}

// Methods are compared case-sensitively, so "get" is refused with 405 like any other method
// outside GET and HEAD.
TEST_F(AnswerRequestTest, OnlyGetAndHeadAreAnswered) {
  struct Case {
    std::string_view method;
    std::string_view target;
    unsigned status;
  };
  const Case cases[] = {
      {"GET", "/main.js", 200},      {"HEAD", "/main.js", 200}, {"GET", "/__update", 200},
      {"POST", "/main.js", 405},     {"PUT", "/main.js", 405},  {"DELETE", "/main.js", 405},
      {"PATCH", "/setup.json", 405}, {"OPTIONS", "/", 405},     {"POST", "/__update", 405},
      {"POST", "/__ping", 405},      {"TRACE", "/", 405},       {"CONNECT", "/", 405},
      {"get", "/main.js", 405},      {"PROPFIND", "/", 405},    {"POST", "/missing.js", 405},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::string(c.target));
    Response r = answer(c.method, "127.0.0.1:51234", c.target);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 405) {
      EXPECT_EQ(header(r, "Allow"), "GET, HEAD");
      EXPECT_EQ(r.body.bytes(), "405 method not allowed");
    }
  }
  // A refused host is told so before its method is looked at.
  EXPECT_EQ(answer("POST", "attacker.example:51234").status, 403u);
}

// The headers are added after routing, so 403 and 405 refusals carry them too, each exactly once.
TEST_F(AnswerRequestTest, EveryAnswerForbidsTypeGuessingAndFramingByOtherSites) {
  const Response answers[] = {
      answer("GET", "127.0.0.1:51234"),
      answer("GET", "127.0.0.1:51234", "/"),
      answer("GET", "127.0.0.1:51234", "/missing.js"),
      answer("GET", "127.0.0.1:51234", "/__ping"),
      answer("GET", "127.0.0.1:51234", "/__update"),
      answer("GET", "127.0.0.1:51234", "/setup.json"),
      answer("GET", "attacker.example:51234"),
      answer("DELETE", "127.0.0.1:51234"),
  };
  for (const auto& r : answers) {
    SCOPED_TRACE(r.status);
    EXPECT_EQ(header(r, "X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(header(r, "Content-Security-Policy"), "frame-ancestors 'self'");
  }
}

}  // namespace
}  // namespace qv::host
