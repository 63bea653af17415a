#include "foundation/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

std::string roundTrip(const std::string& text) {
  const JsonRead r = readJson(text);
  return r.value ? writeJson(*r.value) : "error: " + r.error;
}

// What JSON.stringify(JSON.parse(text)) gives in a browser.
TEST(JsonText, ReadsAndWritesAsABrowserDoes) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {R"( { "b" : 1 , "a" : [ 1.0 , 2.50, -0 ] } )", R"({"b":1,"a":[1,2.5,0]})"},
      {R"({"z":1,"y":2,"x":3})", R"({"z":1,"y":2,"x":3})"},
      {R"("\u0001\u001f\b\f\n\r\t\"\\\/")", R"("\u0001\u001f\b\f\n\r\t\"\\/")"},
      {R"("\u00e9\u2028")", "\"\u00e9\u2028\""},
      {R"("\ud83d\ude00")", "\"\U0001F600\""},
      {R"("a\ud800b")", "\"a\uFFFDb\""},
      {R"("\udc00\ud800")", "\"\uFFFD\uFFFD\""},
      {R"("\\ud800")", R"("\\ud800")"},
      {R"([1e2,1E-7,12345678901234567890])", R"([100,1e-7,12345678901234567000])"},
      {"[true,false,null]", "[true,false,null]"},
      {"{}", "{}"},
      {"[]", "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(roundTrip(c.in), c.out) << c.in;
}

TEST(JsonText, RefusesWhatIsNotJson) {
  for (const char* bad : {"", "{", "[1,]", "{'a':1}", "nul", "\"\xff\""}) {
    const JsonRead r = readJson(bad);
    EXPECT_FALSE(r.value.has_value()) << bad;
    EXPECT_EQ(r.error, "The data is not valid JSON.") << bad;
  }
}

TEST(JsonText, RefusesNestingNoRecordHas) {
  EXPECT_TRUE(readJson(std::string(512, '[') + std::string(512, ']')).value.has_value());
  const JsonRead deep = readJson(std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_FALSE(deep.value.has_value());
  EXPECT_EQ(deep.error, "The data is nested too deeply.");
  // Brackets inside text are not nesting.
  std::string quoted(1002, '[');
  quoted.front() = quoted.back() = '"';
  EXPECT_TRUE(readJson(quoted).value.has_value());
}

TEST(JsonText, WritesNonFiniteAsNullAndBadUtf8AsReplacement) {
  Json v = Json::array({std::nan(""), 1.0 / 0.0, std::string("a\xff") + "b", std::string("\xe2\x82")});
  EXPECT_EQ(writeJson(v), "[null,null,\"a\uFFFDb\",\"\uFFFD\uFFFD\"]");
}

}  // namespace
}  // namespace qv
