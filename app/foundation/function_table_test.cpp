/*
 * Checks the function table's calling rules with small test functions. Missing arguments read as
 * null. Every failure comes back as a refused CallResult with a code and a sentence, never as an
 * exception. An answer written as text passes through with its left-out keys removed. The core
 * table holds unique names, each of which find maps back to its position.
 */
#include "foundation/function_table.h"

#include <gtest/gtest.h>

#include <array>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/spreadsheet.h"

namespace qv {
namespace {

Json echo(const Json& a, const Json& b) {
  return Json::array({a, b});
}
// A std::runtime_error is not special-cased, so it falls to the last catch, which reports only
// that the function failed.
Json fails(const Json&) {
  throw std::runtime_error("no quantity");
}
// Throwing a value that is not an exception exercises the catch-all as well.
Json failsOddly(const Json&) {
  throw 42;
}
// The refused code makes the sentence reach the caller as written, without the function's name.
Json refuses(const Json&) {
  throw Refusal(Sentence::documentNotAvailable);
}
// A refusal with another code, here bad input, is wrapped in a sentence that names the function.
Json refusesInput(const Json&) {
  throw Refusal(Sentence::checksumOfText);
}
// get<std::string> on an array throws a JSON exception, which is reported as an unreadable record.
Json readsText(const Json& a) {
  return a.get<std::string>().size();
}
// vector::at past the end throws std::out_of_range, a std::logic_error, which is reported the same
// way.
Json readsPastTheEnd(const Json& a) {
  return std::vector<int>{1}.at(a.get<size_t>());
}
Json runsOut(const Json&) {
  throw std::bad_alloc();
}

// An answer written as text: the table passes it on as it stands, fills the
// Leave from the call, and counts it as no argument.
JsonText writes(const Json& a, double b, Leave leave) {
  JsonWriter w(leave);
  w.beginObject().key("a").json(a).key("b").number(b).key("sum").number(N(a) + b).endObject();
  return w.take();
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
  t.add("Test.writes", writes);
  return t;
}

TEST(FunctionTable, CallsByNameAndFillsMissingArgumentsWithNull) {
  const FunctionTable t = sample();
  const CallResult r = t.call("Test.echo", R"(["x"])");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text, R"(["x",null])");
  // Empty argument text reads as an empty list, so both parameters are null.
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
  // A negative index and one past the end both get the not-found refusal, before the arguments are
  // read.
  for (const int index : {99, -1}) {
    const CallResult r = t.callAt(index, "[]");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(codeName(r.code), "not_found");
    EXPECT_EQ(r.text, "There is no core function with that number.");
  }
}

TEST(FunctionTable, AnAnswerWrittenAsTextPassesThroughWithoutTheKeysLeft) {
  const FunctionTable t = sample();
  const int at = t.find("Test.writes");
  // The text "3" reads as the double 3, and a missing b reads as 0.
  EXPECT_EQ(t.callAt(at, R"([2,"3"])").text, R"({"a":2,"b":3,"sum":5})");
  EXPECT_EQ(t.callAt(at, "[2]").text, R"({"a":2,"b":0,"sum":2})");
  const Json a = 1, b = 2;
  const std::array<const Json*, 2> args{&a, &b};
  const std::string leave[] = {"a", "sum"};
  // The leave list reaches the function's own writer, and the answer keeps only "b".
  EXPECT_EQ(t.callWith(at, args, leave).text, R"({"b":2})");
  // The Leave parameter is not counted, so the arity is 2 and a third argument is refused.
  const CallResult many = t.callAt(at, "[1,2,3]");
  EXPECT_FALSE(many.ok);
  EXPECT_EQ(many.text, "Test.writes takes at most 2 arguments.");
  // A record answer honours the same list.
  const std::string first[] = {"0"};
  const std::array<const Json*, 1> record{&a};
  // Keys are left out only from an object answer, so the array from echo is unchanged.
  EXPECT_EQ(t.callWith(t.find("Test.echo"), record, first).text, "[1,null]");
}

TEST(FunctionTable, TheCoreTableListsItsFunctionsOnce) {
  const auto names = coreTable().names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Measure.parseLength"), names.end());
  std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  // Names come back in registration order and find returns that same position, so each name maps
  // to its own index.
  for (const std::string& name : names) EXPECT_EQ(names[static_cast<size_t>(coreTable().find(name))], name);
}

}  // namespace
}  // namespace qv
