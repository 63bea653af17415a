#include "foundation/record_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/json_text.h"
#include "foundation/spreadsheet.h"

namespace qv {
namespace {

// Each reader on every kind of value a saved record may hold where a field
// was expected.
TEST(RecordField, EachReaderOnEveryKindOfValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    Json v;
    const char* text;     // textOf
    const char* printed;  // printedText
    double number;        // numberOr(v, -1)
    bool truthy;
  } cases[] = {
      {nullptr, "", "", -1, false},
      {0.00001, "", "0.00001", 0.00001, true},
      {2.0, "", "2", 2, true},
      {0, "", "0", 0, false},
      {nan, "", "NaN", -1, false},
      {"12", "12", "12", -1, true},
      {"", "", "", -1, false},
      {true, "", "true", -1, true},
      {false, "", "false", -1, false},
      {Json::array(), "", "", -1, true},
      {Json::object(), "", "", -1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textOf(c.v), c.text) << writeJson(c.v);
    EXPECT_EQ(printedText(c.v), c.printed) << writeJson(c.v);
    EXPECT_EQ(numberOr(c.v, -1), c.number) << writeJson(c.v);
    EXPECT_EQ(truthy(c.v), c.truthy) << writeJson(c.v);
    // Nothing but an object has fields, nothing but a list has items.
    EXPECT_TRUE(field(c.v, "a").is_null()) << writeJson(c.v);
    EXPECT_EQ(findField(c.v, "a"), nullptr) << writeJson(c.v);
    EXPECT_TRUE(fieldsOf(c.v).empty()) << writeJson(c.v);
    EXPECT_EQ(listOf(c.v), c.v.is_array() ? c.v : Json::array()) << writeJson(c.v);
    EXPECT_TRUE(itemAt(c.v, 0).is_null()) << writeJson(c.v);
  }
}

TEST(RecordField, AMissingFieldIsToldFromANullOne) {
  Json record = {{"a", nullptr}, {"b", "x"}, {"c", 3}};
  EXPECT_TRUE(field(record, "a").is_null());
  EXPECT_TRUE(field(record, "z").is_null());
  ASSERT_NE(findField(record, "a"), nullptr);
  EXPECT_TRUE(findField(record, "a")->is_null());
  EXPECT_EQ(findField(record, "z"), nullptr);
  EXPECT_EQ(fieldText(record, "b"), "x");
  EXPECT_EQ(fieldText(record, "c"), "");
  *findField(record, "c") = 4;
  EXPECT_EQ(record, Json({{"a", nullptr}, {"b", "x"}, {"c", 4}}));
}

TEST(RecordField, FieldsAndItemsInTheirOrder) {
  const Json record = {{"z", 1}, {"2", 2}, {"a", 3}};
  std::vector<std::string> keys;
  for (const auto& [key, value] : fieldsOf(record)) keys.push_back(key + "=" + writeJson(value));
  EXPECT_EQ(keys, (std::vector<std::string>{"z=1", "2=2", "a=3"}));
  const Json list = {"a", nullptr, 3};
  EXPECT_EQ(itemAt(list, 0), "a");
  EXPECT_EQ(itemAt(list, 2), 3);
  EXPECT_TRUE(itemAt(list, 3).is_null());
  EXPECT_EQ(&listOf(list), &list);
}

// A hint that points at another key, or past the end, still finds the field.
TEST(RecordField, AHintedLookupFindsTheFieldWhereverItIs) {
  const Json rooms = {{{"L", 1}, {"W", 2}}, {{"W", 3}, {"L", 4}}, {{"L", 5}}};
  size_t hint = 0;
  std::vector<double> found;
  for (const Json& r : rooms) found.push_back(N(field(r, "W", hint)));
  EXPECT_EQ(found, (std::vector<double>{2, 3, 0}));
  hint = 99;
  EXPECT_EQ(field(rooms[1], "L", hint), 4);
  EXPECT_EQ(hint, 1u);
}

}  // namespace
}  // namespace qv
