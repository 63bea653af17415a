#include "foundation/json_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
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
      // Keys that are array indices come first, ascending; the rest keep their order.
      {R"({"b":1,"2":2,"a":3,"1":4})", R"({"1":4,"2":2,"b":1,"a":3})"},
      {R"({"10":1,"9":2,"01":3,"-1":4,"4294967295":5,"4294967294":6,"1e3":7})",
       R"({"9":2,"10":1,"4294967294":6,"01":3,"-1":4,"4294967295":5,"1e3":7})"},
      {R"({"b":1,"\u0037":2})", R"({"7":2,"b":1})"},
      {R"({"z":{"2":2,"1":1},"0":{"b":{"1":1,"0":0},"a":0},"y":[{"1":1,"0":0}]})",
       R"({"0":{"b":{"0":0,"1":1},"a":0},"z":{"1":1,"2":2},"y":[{"0":0,"1":1}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(roundTrip(c.in), c.out) << c.in;
}

TEST(JsonText, RefusesWhatIsNotJson) {
  for (const char* bad :
       {"",        "{",         "[1,]",       "{'a':1}",  "nul",          "\"\xff\"",
        "01",      "1.",        ".5",         "-",        "1e",           "+1",
        "[1 2]",   "{\"a\" 1}", "{\"a\":1,}", "\"\x01\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
        "\"\\x\"", "\"\\u12\"", "1e400",      "[] []",    "tru",          "\"open"}) {
    const JsonRead r = readJson(bad);
    EXPECT_FALSE(r.value.has_value()) << bad;
    EXPECT_EQ(r.error, "The data is not valid JSON.") << bad;
  }
}

TEST(JsonText, ReadsKeysNumbersAndMarksAsABrowserDoes) {
  // A repeated key keeps its first place and takes the last value.
  EXPECT_EQ(roundTrip(R"({"a":1,"b":2,"a":3})"), R"({"a":3,"b":2})");
  // The byte-order mark some editors save before the text.
  EXPECT_EQ(roundTrip("\xEF\xBB\xBF [1]"), "[1]");
  // Whole numbers keep the library's integer kinds; the rest are doubles.
  const Json v = *readJson("[7,-7,7.0,-0,18446744073709551615,-9223372036854775808]").value;
  EXPECT_TRUE(v[0].is_number_unsigned());
  EXPECT_TRUE(v[1].is_number_integer() && !v[1].is_number_unsigned());
  EXPECT_TRUE(v[2].is_number_float());
  EXPECT_EQ(v[3], 0);
  EXPECT_EQ(v[4].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_EQ(v[5].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
}

// Every decimal text reads to the double the C library's correctly rounded
// reader gives, through the short path and past it alike.
TEST(JsonText, ReadsEveryNumberToTheNearestDouble) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 200000; ++i) {
    std::string text = rng() % 4 == 0 ? "-" : "";
    const int whole = static_cast<int>(rng() % 22);
    text += std::to_string(1 + rng() % 9);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + rng() % 10);
    if (rng() % 2) {
      text += '.';
      const int fraction = 1 + static_cast<int>(rng() % 22);
      for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 3 == 0) {
      text += 'e';
      text += std::to_string(static_cast<int>(rng() % 80) - 40);
    }
    const JsonRead r = readJson(text);
    ASSERT_TRUE(r.value.has_value()) << text;
    EXPECT_EQ(r.value->get<double>(), std::strtod(text.c_str(), nullptr)) << text;
  }
}

// Texts of every length with the bytes that need escaping at every place
// relative to the eight-byte steps the writer takes.
TEST(JsonText, TextsOfAnyMixReadBackAsWritten) {
  const std::string pieces[] = {"a",    "Z",    " ",    "\"",     "\\",     "\n",
                                "\x01", "\x1f", "\x7f", "\u00e9", "\u20ac", "\U0001F600"};
  std::mt19937_64 rng(9);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const size_t count = rng() % 40;
    for (size_t k = 0; k < count; ++k) text += pieces[rng() % 6 == 0 ? rng() % std::size(pieces) : rng() % 3];
    const std::string written = writeJson(Json(text));
    const JsonRead back = readJson(written);
    ASSERT_TRUE(back.value.has_value()) << written;
    EXPECT_EQ(back.value->get<std::string>(), text) << written;
  }
}

TEST(JsonText, LargeObjectsKeepFirstPlaceLastValueAndReadInLinearTime) {
  // 200,000 keys, each written twice: a scan for repeats on every key would
  // take about a minute here; an index reads it in well under a second.
  constexpr int kKeys = 200000;
  std::string text = "{";
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < kKeys; ++i) {
      text += "\"k" + std::to_string(i) + "\":" + std::to_string(pass * kKeys + i) + ",";
    }
  }
  text.back() = '}';
  const auto start = std::chrono::steady_clock::now();
  const JsonRead r = readJson(text);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(r.value.has_value());
  ASSERT_EQ(r.value->size(), size_t{kKeys});
  const auto& fields =
      static_cast<const Json::object_t::Container&>(r.value->get_ref<const Json::object_t&>());
  for (const int i : {0, 31, 32, 33, kKeys - 1}) {
    EXPECT_EQ(fields[i].first, "k" + std::to_string(i));
    EXPECT_EQ(fields[i].second, kKeys + i);
  }
  EXPECT_LT(seconds, 5.0);
}

TEST(JsonText, RefusesTextTooLargeToHold) {
  const JsonRead r = readJson(std::string((size_t{256} << 20) + 1, ' '));
  EXPECT_FALSE(r.value.has_value());
  EXPECT_EQ(r.error, "The data is too large to read.");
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
