/*
 * Checks how the function table reads arguments: each parameter type turns any JSON value into its
 * type by a single rule, an overload is chosen by naming its signature, and a duplicate name
 * throws without replacing the first entry.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/function_table.h"

namespace qv {
namespace {

// Echoes of what each parameter type makes of an argument.
double number(double x) {
  return x;
}
bool truth(bool b) {
  return b;
}
int whole(int n) {
  return n;
}
// These are three ways of taking text, and all three are expected to read alike.
std::string text(const std::string& s) {
  return s;
}
std::string textCopy(std::string s) {
  return s;
}
std::string textView(std::string_view s) {
  return std::string(s);
}

FunctionTable readers() {
  FunctionTable t;
  t.add("number", number);
  t.add("truth", truth);
  t.add("whole", whole);
  t.add("text", text);
  t.add("textCopy", textCopy);
  t.add("textView", textView);
  return t;
}

TEST(FunctionTableAdd, EachParameterTypeReadsAnyArgumentByOneRule) {
  const FunctionTable t = readers();
  // Read the cases down a column. number takes numeric text, reads true as 1 and reads everything
  // else as 0. truth is false only for a missing value, null, empty text, false and 0, so "0", [1]
  // and {} are true. whole truncates toward zero and gives 0 outside int. text keeps strings only,
  // and anything else reads as empty.
  const struct {
    const char* args;
    const char* number;
    const char* truth;
    const char* whole;
    const char* text;
  } cases[] = {
      {"[]", "0", "false", "0", R"("")"},
      {"[null]", "0", "false", "0", R"("")"},
      {R"(["12.5"])", "12.5", "true", "12", R"("12.5")"},
      {R"([""])", "0", "false", "0", R"("")"},
      {R"(["0"])", "0", "true", "0", R"("0")"},
      {R"(["abc"])", "0", "true", "0", R"("abc")"},
      {"[true]", "1", "true", "1", R"("")"},
      {"[false]", "0", "false", "0", R"("")"},
      {"[0]", "0", "false", "0", R"("")"},
      {"[-3.7]", "-3.7", "true", "-3", R"("")"},
      {"[-2147483648]", "-2147483648", "true", "-2147483648", R"("")"},
      {"[2147483647.5]", "2147483647.5", "true", "2147483647", R"("")"},
      {"[2147483648]", "2147483648", "true", "0", R"("")"},
      {"[-1e300]", "-1e+300", "true", "0", R"("")"},
      {"[[1]]", "0", "true", "0", R"("")"},
      {"[{}]", "0", "true", "0", R"("")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.call("number", c.args).text, c.number) << c.args;
    EXPECT_EQ(t.call("truth", c.args).text, c.truth) << c.args;
    EXPECT_EQ(t.call("whole", c.args).text, c.whole) << c.args;
    for (const char* name : {"text", "textCopy", "textView"}) {
      EXPECT_EQ(t.call(name, c.args).text, c.text) << name << c.args;
    }
  }
}

double twice(double x) {
  return 2 * x;
}
std::string twice(const std::string& s) {
  return s + s;
}

TEST(FunctionTableAdd, AnOverloadedFunctionIsRegisteredInTheFormItNames) {
  FunctionTable t;
  // Naming the signature picks the overload; the string "4" reads as 4 for the double form and
  // stays text for the other.
  t.add<double(double)>("twice", twice);
  t.add<std::string(const std::string&)>("twiceText", twice);
  EXPECT_EQ(t.call("twice", R"(["4"])").text, "8");
  EXPECT_EQ(t.call("twiceText", R"(["4"])").text, R"("44")");
}

Json first(const Json&) {
  return "first";
}
Json second(const Json&) {
  return "second";
}

TEST(FunctionTableAdd, ANameAddedTwiceThrowsAtOnceAndKeepsTheFirst) {
  FunctionTable t;
  t.add("Test.once", first);
  try {
    // The second add must throw before changing anything, leaving one entry that still answers
    // "first".
    t.add("Test.once", second);
    FAIL() << "a second Test.once was added";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "The function table already has an entry named Test.once.");
  }
  EXPECT_EQ(t.call("Test.once", "[]").text, R"("first")");
  EXPECT_EQ(t.names(), std::vector<std::string>{"Test.once"});
}

}  // namespace
}  // namespace qv
