// Random contractor-ish and hostile text through parseLength: it must always
// answer with a well-formed record, never crash, hang or throw. Run under
// the sanitizers by the test command.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundation/measure.h"

namespace qv {
namespace {

// Text is glued from these pieces at random: digits, marks, unit words, blanks, separators, curly
// and prime marks, non-ASCII bytes, wide spaces and an exponent form.
const char* const kPieces[] = {
    "0",      "1",  "2",      "6",      "9",      "12",   "13",           ".",      ",",
    " ",      "  ", "'",      "\"",     "-",      "/",    "ft",           "ft.",    "in",
    "in.",    "m",  "cm",     "mm",     "meters", "feet", "inch",         "inches", "x",
    "\t",     "\n", "\u2019", "\u201D", "\u2032", "\xff", "\xed\xa0\x80", "\x01",   "\u00A0",
    "\u3000", "e",  "1e400"};

// Every answer keeps exactly the keys v, err and shown. With an error, v is "" and shown null.
// Without one, v is a finite non-negative number, or "" for blank text.
void expectWellFormed(const std::string& text, const Json& r) {
  ASSERT_TRUE(r.is_object()) << text;
  ASSERT_EQ(r.size(), 3u) << text;
  const Json& v = r["v"];
  if (r["err"].is_string()) {
    EXPECT_EQ(v, "") << text;
    EXPECT_TRUE(r["shown"].is_null()) << text;
    EXPECT_FALSE(r["err"].get<std::string>().empty()) << text;
  } else {
    ASSERT_TRUE(r["err"].is_null()) << text;
    if (v.is_number()) {
      EXPECT_TRUE(std::isfinite(v.get<double>())) << text;
      EXPECT_GE(v.get<double>(), 0) << text;
    } else {
      EXPECT_EQ(v, "") << text;
    }
  }
}

TEST(ParseLengthFuzz, RandomPiecesAlwaysGiveARecord) {
  // Fixed seeds make every run produce the same texts, so a failing text can be found again.
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> count(0, 9);
  for (int round = 0; round < 40000; ++round) {
    std::string text;
    for (int k = count(rng); k > 0; --k) text += kPieces[piece(rng)];
    for (const char* unit : {"ft", "in"}) expectWellFormed(text, Measure::parseLength(text, unit));
  }
}

TEST(ParseLengthFuzz, RandomBytesAlwaysGiveARecord) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 24);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int k = length(rng); k > 0; --k) text += static_cast<char>(byte(rng));
    expectWellFormed(text, Measure::parseLength(text, "ft"));
  }
}

TEST(ParseLengthFuzz, LongTextIsAnsweredPromptly) {
  // Each digit run is far past 15 digits and goes to the full decimal reader. Only the shape of
  // the answer is checked.
  const std::string longest = std::string(200000, '1') + " " + std::string(200000, '6') + "\"";
  expectWellFormed(longest, Measure::parseLength(longest, "ft"));
  // normalise collapses each blank run to one blank, so this reads as "1 / 2", a fraction alone,
  // giving 0.5.
  const std::string blanks = "1" + std::string(100000, ' ') + "/" + std::string(100000, ' ') + "2";
  EXPECT_EQ(Measure::parseLength(blanks, "ft")["v"], 0.5);
}

}  // namespace
}  // namespace qv
