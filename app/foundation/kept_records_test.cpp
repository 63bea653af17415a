/*
 * Tests that KeptRecords splices kept records into a function table call by the lines of `names`,
 * and that the keys a caller leaves are dropped from the answer. It also tests that unknown names,
 * too many arguments and non-list arguments are refused with their messages and codes.
 */
#include "foundation/kept_records.h"

#include <gtest/gtest.h>

#include "foundation/json_text.h"

namespace qv {
namespace {

// A call's arguments as the browser hands them over.
Json args(const char* text) {
  return readJson(text).value.value();
}

// Answers its three arguments as a list, so each case shows what every slot received. A slot the
// call does not fill comes back null, as "[1,2]" with no names gives [1,2,null].
Json echo(const Json& a, const Json& b, const Json& c) {
  return Json::array({a, b, c});
}
Json state() {
  return {{"est", 0}, {"bar", 1}, {"texts", 2}};
}

TEST(KeptRecords, ANamedArgumentIsTheKeptRecord) {
  FunctionTable t;
  t.add("Test.echo", echo);
  const int echoAt = t.find("Test.echo");
  KeptRecords kept;
  kept.keep("settings", {{"crew", 2}});
  kept.keep("env", "today");
  const struct {
    const char* args;
    const char* names;
    const char* result;
  } cases[] = {
      {"[1,null,3]", "\nsettings", R"([1,{"crew":2},3])"},
      {"[1,null,null]", "\nsettings\nenv", R"([1,{"crew":2},"today"])"},
      {"[null]", "\n\nsettings", R"([null,null,{"crew":2}])"},
      {"[1,2]", "", "[1,2,null]"},
  };
  for (const auto& c : cases) {
    const CallResult r = kept.call(t, echoAt, args(c.args), c.names);
    EXPECT_TRUE(r.ok) << c.names;
    EXPECT_EQ(r.text, c.result) << c.names;
  }
  // Keeping under the same name again replaces the record, and the next call sees the new one. The
  // names "settings" with no leading blank line put it in slot 0.
  kept.keep("settings", {{"crew", 3}});
  EXPECT_EQ(kept.call(t, echoAt, args("[null]"), "settings").text, R"([{"crew":3},null,null])");
}

TEST(KeptRecords, KeysTheCallerLeavesAreNotInTheAnswer) {
  FunctionTable t;
  t.add("Test.state", state);
  KeptRecords kept;
  const std::string est[] = {"est"};
  const std::string both[] = {"est", "bar", "nothing"};
  // Index 0 is Test.state, the first function added. Leaving "nothing", which is no key of the
  // answer, changes nothing.
  EXPECT_EQ(kept.call(t, 0, args("[]"), "", est).text, R"({"bar":1,"texts":2})");
  EXPECT_EQ(kept.call(t, 0, args("[]"), "", both).text, R"({"texts":2})");
  EXPECT_EQ(kept.call(t, 0, args("[]"), "").text, R"({"est":0,"bar":1,"texts":2})");
  t.add("Test.echo", echo);
  // Echo answers a list, so leaving "est" removes nothing from it.
  EXPECT_EQ(kept.call(t, 1, args("[1]"), "", est).text, "[1,null,null]");
}

TEST(KeptRecords, AnUnknownNameOrTooManyArgumentsIsRefused) {
  FunctionTable t;
  t.add("Test.echo", echo);
  KeptRecords kept;
  kept.keep("settings", Json::object());
  const CallResult unknown = kept.call(t, t.find("Test.echo"), args("[1]"), "\nrates");
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.text, "The core keeps no record named rates.");
  EXPECT_EQ(codeName(unknown.code), "not_found");
  // "\n\n\nsettings" puts the record in slot 3, a fourth argument to a function of three, so the
  // call is refused as bad_input even though the name is known.
  const CallResult many = kept.call(t, t.find("Test.echo"), args("[1]"), "\n\n\nsettings");
  EXPECT_FALSE(many.ok);
  EXPECT_EQ(many.text, "Test.echo takes at most 3 arguments.");
  EXPECT_EQ(codeName(many.code), "bad_input");
  const CallResult notAList = kept.call(t, t.find("Test.echo"), args("{}"), "settings");
  EXPECT_FALSE(notAList.ok);
  EXPECT_EQ(notAList.text, "The arguments must be a list.");
  EXPECT_EQ(codeName(notAList.code), "bad_input");
  EXPECT_EQ(kept.find("rates"), nullptr);
}

}  // namespace
}  // namespace qv
