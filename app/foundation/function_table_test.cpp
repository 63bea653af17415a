#include "foundation/function_table.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

namespace qv {
namespace {

Json echo(const Json& a, const Json& b) {
  return Json::array({a, b});
}
Json fails(const Json&) {
  throw std::runtime_error("no quantity");
}
Json failsOddly(const Json&) {
  throw 42;
}
Json refuses(const Json&) {
  throw Refusal(Sentence::documentNotAvailable);
}
Json refusesInput(const Json&) {
  throw Refusal(Sentence::checksumOfText);
}
Json readsText(const Json& a) {
  return a.get<std::string>().size();
}
Json readsPastTheEnd(const Json& a) {
  return std::vector<int>{1}.at(a.get<size_t>());
}
Json runsOut(const Json&) {
  throw std::bad_alloc();
}

FunctionTable sample() {
  FunctionTable t;
  t.add("Test.echo", echo);
  t.add("Test.fails", fails);
  t.add("Test.failsOddly", failsOddly);
  t.add("Test.refuses", refuses);
  t.add("Test.refusesInput", refusesInput);
  t.add("Test.readsText", readsText);
  t.add("Test.readsPastTheEnd", readsPastTheEnd);
  t.add("Test.runsOut", runsOut);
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

TEST(FunctionTable, ABadCallIsARefusalWithItsCodeNeverAThrow) {
  const FunctionTable t = sample();
  const struct {
    const char* name;
    const char* args;
    RefusalCode code;
    const char* error;
  } cases[] = {
      {"Test.nope", "[]", RefusalCode::notFound, "There is no core function named Test.nope."},
      // A detail is put in as it is, even one that looks like a place for another.
      {"Test.{}{}", "[]", RefusalCode::notFound, "There is no core function named Test.{}{}."},
      {"Test.echo", "[1,", RefusalCode::badInput,
       "The arguments could not be read: The data is not valid JSON."},
      {"Test.echo", R"({"a":1})", RefusalCode::badInput, "The arguments to Test.echo must be a list."},
      {"Test.echo", "[1,2,3]", RefusalCode::badInput, "Test.echo takes at most 2 arguments."},
      {"Test.refuses", "[]", RefusalCode::refused, "This document isn't available for this job yet."},
      {"Test.refusesInput", "[]", RefusalCode::badInput,
       "Test.refusesInput failed: the checksum is taken of text"},
      // What a library says about its own failure never reaches the caller.
      {"Test.readsText", "[[1]]", RefusalCode::badInput, "That record couldn't be read."},
      {"Test.readsPastTheEnd", "[5]", RefusalCode::badInput, "That record couldn't be read."},
      {"Test.runsOut", "[]", RefusalCode::internal, "The core ran out of memory."},
      {"Test.fails", "[]", RefusalCode::internal, "Test.fails failed."},
      {"Test.failsOddly", "[]", RefusalCode::internal, "Test.failsOddly failed."},
  };
  for (const auto& c : cases) {
    const CallResult r = t.call(c.name, c.args);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.text, c.error) << c.name;
    EXPECT_EQ(codeName(r.code), codeName(c.code)) << c.name;
  }
  for (const int index : {99, -1}) {
    const CallResult r = t.callAt(index, "[]");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(codeName(r.code), "not_found");
    EXPECT_EQ(r.text, "There is no core function with that number.");
  }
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
