#include "foundation/function_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv {
namespace {

Json echo(const Json& a, const Json& b) { return Json::array({a, b}); }
Json fails(const Json&) { throw std::runtime_error("no quantity"); }
Json failsOddly(const Json&) { throw 42; }

FunctionTable sample() {
  FunctionTable t;
  t.add("Test.echo", echo);
  t.add("Test.fails", fails);
  t.add("Test.failsOddly", failsOddly);
  return t;
}

TEST(FunctionTable, CallsByNameAndFillsMissingArgumentsWithNull) {
  const FunctionTable t = sample();
  const CallResult r = t.call("Test.echo", R"(["x"])");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text, R"(["x",null])");
  EXPECT_EQ(t.call("Test.echo", "").text, "[null,null]");
  EXPECT_EQ(t.callAt(t.find("Test.echo"), "[1,2]").text, "[1,2]");
}

TEST(FunctionTable, ABadCallIsAnErrorValueNeverAThrow) {
  const FunctionTable t = sample();
  const struct {
    const char* name;
    const char* args;
    const char* error;
  } cases[] = {
      {"Test.nope", "[]", "There is no core function named Test.nope."},
      {"Test.echo", "[1,", "The arguments could not be read: The data is not valid JSON."},
      {"Test.echo", R"({"a":1})", "The arguments to Test.echo must be a list."},
      {"Test.echo", "[1,2,3]", "Test.echo takes at most 2 arguments."},
      {"Test.fails", "[]", "Test.fails failed: no quantity"},
      {"Test.failsOddly", "[]", "Test.failsOddly failed."},
  };
  for (const auto& c : cases) {
    const CallResult r = t.call(c.name, c.args);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.text, c.error) << c.name;
  }
  EXPECT_FALSE(t.callAt(99, "[]").ok);
  EXPECT_FALSE(t.callAt(-1, "[]").ok);
}

TEST(FunctionTable, TheCoreTableListsItsFunctionsOnce) {
  const auto names = coreTable().names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Measure.parseLength"), names.end());
  std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  for (const std::string& name : names) EXPECT_EQ(names[static_cast<size_t>(coreTable().find(name))], name);
}

}  // namespace
}  // namespace qv
