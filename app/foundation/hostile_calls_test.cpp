// Every function of the core's table, called with arguments of every wrong
// kind. A call may answer or refuse, but it never brings the core down, and a
// refusal carries a code and one plain sentence of the core's own: a
// library's words about its insides never reach the contractor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/function_table.h"
#include "foundation/refusal.h"

namespace qv {
namespace {

std::string nested(std::string_view open, std::string_view inner, std::string_view close, int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += open;
  out += inner;
  for (int i = 0; i < depth; ++i) out += close;
  return out;
}

// Values of the wrong kind for any key of a record.
constexpr std::string_view kWrong[] = {
    "[]", "\"x\"",     "-1", "{}", "null", "true", "1e308", R"([{"id":[],"trade":{}}])", R"({"a":[null]})",
    "0",  R"([1,"x"])"};

// A record holding, under the keys the rules read, a value of the wrong
// kind; `shift` turns which key gets which.
std::string junkRecord(size_t shift) {
  static constexpr std::string_view keys[] = {
      "id",      "trade",    "name",     "rooms",     "items",    "lines",  "opts",   "sold",  "status",
      "updated", "settings", "company",  "jobs",      "projects", "files",  "blobs",  "now",   "today",
      "random",  "project",  "est",      "areas",     "takeoff",  "sides",  "price",  "qty",   "w",
      "h",       "kind",     "type",     "data",      "lock",     "labor",  "region", "wages", "trades",
      "paints",  "tiers",    "perDay",   "hpd",       "page",     "query",  "filter", "ids",   "selection",
      "logo",    "location", "discount", "tax",       "options",  "single", "option", "mode",  "rows",
      "rates",   "crew",     "margin",   "propStyle", "size",     "search"};
  std::string out = "{";
  for (size_t i = 0; i < std::size(keys); ++i) {
    if (i) out += ',';
    out += '"';
    out += keys[i];
    out += "\":";
    out += kWrong[(i + shift) % std::size(kWrong)];
  }
  return out + "}";
}

std::vector<std::string> hostileValues() {
  std::vector<std::string> values = {
      "null",
      "true",
      "0",
      "-1",
      "0.1",
      "1e308",
      "-1.7976931348623157e308",
      "18446744073709551615",
      "-9223372036854775808",
      R"("")",
      R"("x")",
      R"("12' 6\"")",
      nested("\"", std::string(5000, '9'), "\"", 1),
      "[]",
      "[null]",
      R"([1,"a",[{}],{"a":[]},-1e308])",
      "{}",
      nested("[", junkRecord(1) + "," + junkRecord(5), "]", 1),
      nested("[", "1", "]", 500),
      nested(R"({"a":)", "{}", "}", 500),
      nested("[", "", "]", 600),
  };
  // Every turn, so each key meets each wrong kind.
  for (size_t shift = 0; shift < std::size(kWrong); ++shift) values.push_back(junkRecord(shift));
  return values;
}

// The argument lists a value is tried in: as every argument of the call,
// and alone at each place with the others null or empty, so the rules get
// past their first check and read the value.
std::vector<std::string> argumentLists(const std::string& value, size_t arity) {
  std::vector<std::string> lists;
  std::string all = "[";
  for (size_t i = 0; i < arity; ++i) {
    if (i) all += ',';
    all += value;
  }
  lists.push_back(all + "]");
  for (std::string_view other : {"null", "{}", "[]", "[{}]"}) {
    for (size_t at = 0; at < arity; ++at) {
      std::string one = "[";
      for (size_t i = 0; i < arity; ++i) {
        if (i) one += ',';
        one += i == at ? value : std::string(other);
      }
      lists.push_back(one + "]");
    }
  }
  return lists;
}

// Whether `text` is `pattern` with each "{}" standing for any text.
bool fits(std::string_view pattern, std::string_view text) {
  const size_t hole = pattern.find("{}");
  if (hole == std::string_view::npos) return pattern == text;
  if (text.substr(0, hole) != pattern.substr(0, hole)) return false;
  const std::string_view rest = pattern.substr(hole + 2);
  for (size_t from = hole; from <= text.size(); ++from) {
    if (fits(rest, text.substr(from))) return true;
  }
  return false;
}

// Whether the refusal is one the sentence table makes, with that
// sentence's code: a refusal written anywhere else has no place to get its
// code from.
bool fromTheTable(const CallResult& r) {
  for (const SentenceEntry& e : sentenceEntries()) {
    if (e.sentence == Sentence::ruleRefused) {
      for (const SentenceEntry& rule : sentenceEntries()) {
        if (std::string_view(rule.text).find("{}") != std::string_view::npos) continue;
        const std::string framed = sentenceText(Sentence::ruleRefused, {"{}", rule.text});
        const bool bare = rule.code == RefusalCode::refused;
        if (rule.code == r.code && (bare ? rule.text == r.text : fits(framed, r.text))) return true;
      }
    } else if (e.code == r.code && fits(e.text, r.text)) {
      return true;
    }
  }
  return false;
}

// What a library writes about its own failure.
bool hasLibraryText(std::string_view text) {
  for (std::string_view mark : {"json.exception", "type_error", "out_of_range", "parse_error",
                                "invalid_iterator", "basic_string", "vector::", "_M_", "std::", "what()"}) {
    if (text.find(mark) != std::string_view::npos) return true;
  }
  return false;
}

// One short line that starts as a sentence does and holds no second one.
bool oneShortSentence(std::string_view text) {
  if (text.empty() || text.size() > 160 || !(text[0] >= 'A' && text[0] <= 'Z')) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x20) return false;
    const bool stop = text[i] == '.' || text[i] == '!' || text[i] == '?';
    if (stop && i + 2 < text.size() && text[i + 1] == ' ' && text[i + 2] >= 'A' && text[i + 2] <= 'Z')
      return false;
  }
  return true;
}

TEST(HostileCalls, TheChecksSeeWhatTheyLookFor) {
  EXPECT_TRUE(hasLibraryText("[json.exception.type_error.302] type must be object, but is number"));
  EXPECT_TRUE(hasLibraryText("basic_string::_M_create"));
  EXPECT_FALSE(hasLibraryText("That record couldn't be read."));
  EXPECT_TRUE(oneShortSentence("The arguments could not be read: The data is not valid JSON."));
  EXPECT_FALSE(oneShortSentence("It failed. Try again."));
  EXPECT_FALSE(oneShortSentence("first line\nsecond line"));
  EXPECT_FALSE(oneShortSentence(std::string(161, 'A')));
  EXPECT_TRUE(fromTheTable(refusedWith(Sentence::tooManyArguments, {"Files.sum", "1"})));
  EXPECT_FALSE(fromTheTable({false, "Files.sum takes at most 1 arguments.", RefusalCode::internal}));
  EXPECT_FALSE(fromTheTable({false, "Something went wrong.", RefusalCode::badInput}));
  EXPECT_TRUE(fromTheTable({false, "This document isn't available for this job yet.", RefusalCode::refused}));
  EXPECT_FALSE(fromTheTable({false, "Docs.modelFor failed: This document isn't available for this job yet.",
                             RefusalCode::refused}));
  EXPECT_FALSE(
      fromTheTable({false, "This document isn't available for this job yet.", RefusalCode::badInput}));
}

// How many arguments a function takes: the table refuses one more.
size_t arityOf(const FunctionTable& table, int index) {
  std::string nulls = "[null";
  for (size_t n = 1;; ++n, nulls += ",null") {
    const CallResult r = table.callAt(index, nulls + "]");
    if (!r.ok && fits(entryOf(Sentence::tooManyArguments).text, r.text)) return n - 1;
  }
}

TEST(HostileCalls, EveryFunctionAnswersOrRefusesPlainly) {
  const FunctionTable& table = coreTable();
  const std::vector<std::string> values = hostileValues();
  for (const std::string& name : table.names()) {
    const int index = table.find(name);
    const size_t arity = arityOf(table, index);
    for (const std::string& value : values) {
      for (const std::string& args : argumentLists(value, std::max<size_t>(arity, 1))) {
        const CallResult r = table.callAt(index, args);
        if (r.ok) continue;
        const std::string call = name + " " + args.substr(0, 120);
        EXPECT_FALSE(hasLibraryText(r.text)) << call << "\n  " << r.text;
        EXPECT_TRUE(oneShortSentence(r.text)) << call << "\n  " << r.text;
        EXPECT_TRUE(fromTheTable(r)) << call << "\n  " << codeName(r.code) << ": " << r.text;
      }
    }
  }
}

}  // namespace
}  // namespace qv
