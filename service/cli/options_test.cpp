#include "cli/options.h"

#include <gtest/gtest.h>

#include "cli/listen_address.h"

namespace qv::service {
namespace {

const OptionSpec kSpec{{"--data", "--allow-origin", "--rate"}, {"--allow-origin"}, {"--json"}, 1};

TEST(Options, ReadsValuesFlagsAndArguments) {
  Options o = Options::parse(
      {"--data", "/d", "ID", "--json", "--allow-origin=http://a", "--allow-origin", "http://b"}, kSpec);
  EXPECT_EQ(o.value("--data"), "/d");
  EXPECT_TRUE(o.has("--json"));
  EXPECT_FALSE(o.has("--rate"));
  EXPECT_EQ(o.values("--allow-origin"), (std::vector<std::string>{"http://a", "http://b"}));
  EXPECT_EQ(o.arguments(), std::vector<std::string>{"ID"});
  EXPECT_EQ(o.value("--rate"), std::nullopt);
}

TEST(Options, RefusesWhatTheCommandDoesNotTake) {
  struct Case {
    std::vector<std::string> args;
    const char* sentence;
  };
  for (const Case& c : std::vector<Case>{
           {{"ID", "--dta", "/d"}, "Unknown option --dta."},
           {{"ID", "--data"}, "--data needs a value."},
           {{"ID", "--data", "/a", "--data", "/b"}, "--data may be given only once."},
           {{"ID", "--json=yes"}, "--json takes no value."},
           {{}, "One argument is needed."},
           {{"ID", "other"}, "One argument is needed."},
       }) {
    try {
      Options::parse(c.args, kSpec);
      ADD_FAILURE() << c.sentence;
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.sentence);
    }
  }
}

TEST(Options, PositiveNumbers) {
  EXPECT_EQ(Options::parse({"x", "--rate", "2.5"}, kSpec).positive("--rate"), 2.5);
  for (const char* bad : {"0", "-1", "abc", "5x", "", "inf", "nan"})
    EXPECT_THROW(Options::parse({"x", "--rate", bad}, kSpec).positive("--rate"), UsageError) << bad;
}

TEST(ListenAddress, ReadsHostAndPort) {
  struct Case {
    const char* text;
    const char* host;
    int port;  // -1: refused
  };
  for (const Case& c : std::vector<Case>{
           {"127.0.0.1:47916", "127.0.0.1", 47916},
           {"0.0.0.0:0", "0.0.0.0", 0},
           {"[::1]:8080", "::1", 8080},
           {"127.0.0.1", "", -1},
           {"::1:8080", "", -1},
           {"127.0.0.1:65536", "", -1},
           {"127.0.0.1:", "", -1},
           {":80", "", -1},
           {"[]:80", "", -1},
           {"127.0.0.1:80x", "", -1},
       }) {
    if (c.port < 0) {
      EXPECT_THROW(parseListenAddress(c.text), UsageError) << c.text;
      continue;
    }
    ListenAddress a = parseListenAddress(c.text);
    EXPECT_EQ(a.host, c.host);
    EXPECT_EQ(a.port, c.port);
  }
}

}  // namespace
}  // namespace qv::service
