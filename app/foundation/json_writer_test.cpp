#include "foundation/json_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/json_builder.h"
#include "foundation/json_text.h"

namespace qv {
namespace {

// One record described once, written by both back-ends: a nested object,
// lists of scalars and records, an empty list and object, a record copied
// in whole and one handed over, texts viewed and handed over (one too long
// to sit inside its string), text that needs escaping and numbers JSON has
// no form for. A value after a closed container lands in the one around it.
template <typename W>
void sample(W& w) {
  const std::string viewed = "kept by the caller";
  w.beginObject(3);
  w.key("a").number(1.5).key("b").text("say \"hi\"\n").key("c").boolean(false).key("d").null();
  w.key("list").beginArray().number(1).number(-0.0).number(1e21).number(0.1 + 0.2).endArray();
  w.key("rows").beginArray(1);
  w.beginObject().key("k").text("é").endObject();
  w.beginObject().endObject();
  w.beginArray().endArray();
  w.text(viewed).text(std::string(40, 'm')).null();
  w.endArray();
  w.key("nested").beginObject().key("deep").beginObject().key("x").number(2).endObject();
  w.key("y").boolean(true).endObject();
  w.key("copied").json(*readJson(R"({"2":"b","z":[1,{}],"0":"a"})").value);
  w.key("handed").json(Json::array({1, Json::object({{"t", std::string(30, 't')}})}));
  w.key("odd").beginArray().number(std::numeric_limits<double>::infinity()).number(std::nan("")).endArray();
  w.key("last").text("");
  w.endObject();
}

TEST(JsonWriter, WritesWhatTheBuiltRecordWrites) {
  JsonWriter w;
  sample(w);
  JsonBuilder b;
  sample(b);
  const std::string text = w.take().text;
  EXPECT_EQ(text, writeJson(b.take()));
  const std::string start = R"({"a":1.5,"b":"say \"hi\"\n","c":false,"d":null,"list":[1,0,1e+21,)";
  EXPECT_EQ(text.substr(0, start.size()), start);
}

// A builder given one value makes it the record; two back-ends agree on it.
TEST(JsonBuilder, BuildsARecordThatIsOneValue) {
  const auto built = [](auto put) {
    JsonBuilder b;
    JsonWriter w;
    put(b);
    put(w);
    const Json record = b.take();
    EXPECT_EQ(w.take().text, writeJson(record));
    return record;
  };
  EXPECT_EQ(built([](auto& w) { w.number(2.5); }), Json(2.5));
  EXPECT_EQ(built([](auto& w) { w.text(std::string(20, 'x')); }), Json(std::string(20, 'x')));
  EXPECT_EQ(built([](auto& w) { w.json(Json::array({1, 2})); }), Json::array({1, 2}));
  EXPECT_EQ(built([](auto& w) { w.beginArray().endArray(); }), Json::array());
}

// A left-out member goes whole, whatever it holds, and only at the top:
// the same key inside a member stays. Commas stay right whether the first,
// a middle or the last member goes.
TEST(JsonWriter, LeavesOutTopLevelMembersWhole) {
  const struct {
    std::array<std::string, 2> leave;
    const char* text;
  } cases[] = {
      {{"a", ""}, R"({"n":{"a":1,"l":[]},"l":[1,[2]],"z":"z"})"},
      {{"n", ""}, R"({"a":{"b":[1,{"c":2}]},"l":[1,[2]],"z":"z"})"},
      {{"l", "z"}, R"({"a":{"b":[1,{"c":2}]},"n":{"a":1,"l":[]}})"},
      {{"a", "n"}, R"({"l":[1,[2]],"z":"z"})"},
      {{"x", ""}, R"({"a":{"b":[1,{"c":2}]},"n":{"a":1,"l":[]},"l":[1,[2]],"z":"z"})"},
  };
  for (const auto& c : cases) {
    JsonWriter w{Leave(c.leave)};
    w.beginObject();
    w.key("a").beginObject().key("b").beginArray().number(1).beginObject().key("c").number(2);
    w.endObject().endArray().endObject();
    w.key("n").beginObject().key("a").number(1).key("l").beginArray().endArray().endObject();
    w.key("l").beginArray().number(1).beginArray().number(2).endArray().endArray();
    w.key("z").text("z");
    w.endObject();
    EXPECT_EQ(w.take().text, c.text) << c.leave[0] << " " << c.leave[1];
  }
}

TEST(JsonWriter, SaysWhichTopLevelMembersItWrites) {
  const std::array<std::string, 1> leave{"est"};
  const JsonWriter w{Leave(leave)};
  EXPECT_FALSE(w.writes("est"));
  EXPECT_TRUE(w.writes("bar"));
  EXPECT_TRUE(JsonWriter().writes("est"));
}

TEST(JsonText, ReadsBackAsTheRecordItHolds) {
  JsonWriter w;
  w.beginObject().key("x").beginArray().number(1).text("y").endArray().endObject();
  EXPECT_EQ(w.take().record(), *readJson(R"({"x":[1,"y"]})").value);
}

}  // namespace
}  // namespace qv
