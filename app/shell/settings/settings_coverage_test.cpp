#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/record_field.h"
#include "records/settings.h"
#include "shell/settings/settings_form.h"

// Every setting the engines read has a place on a Settings tab: what has
// none can't be changed by the contractor, and what is typed for it adds
// nothing to a price.
namespace qv::SettingsForm {
namespace {

bool allText(const Json& list) {
  for (const Json& v : list) {
    if (!v.is_string()) return false;
  }
  return !list.empty();
}

// Every leaf under a value; a list of texts is one leaf (a "lines" field).
void leaves(const Json& v, const std::string& path, std::vector<std::string>& out) {
  if (v.is_object() && !v.empty()) {
    for (const auto& [k, child] : v.items()) leaves(child, path + "." + k, out);
  } else if (v.is_array() && !allText(v)) {
    for (size_t i = 0; i < v.size(); ++i) leaves(v[i], path + "." + std::to_string(i), out);
  } else if (!v.is_object()) {
    out.push_back(path);
  }
}

std::set<std::string> describedPaths(const Json& settings) {
  std::set<std::string> out;
  const auto add = [&](const Json& f) {
    if (f.is_object()) out.insert(fieldText(f, "path"));
  };
  for (const char* tab : {"general", "company", "exterior", "paint"}) {
    for (const Json& g : describe(settings, tab)["groups"]) {
      for (const Json& f : listOf(field(g, "fields"))) add(f);
      for (const Json& r : listOf(field(g, "rows"))) {
        for (const Json& f : listOf(field(r, "fields"))) add(f);
      }
    }
  }
  return out;
}

bool endsWithAny(const std::string& path, std::initializer_list<const char*> tails) {
  for (const char* t : tails) {
    if (path.ends_with(t)) return true;
  }
  return false;
}

// What a contractor doesn't edit: the overtime rule's state and note (they
// follow the location and the mode), a line's key, factor flags and unit,
// the fixed names of rows (factor options, tiers, the exterior's shipped
// lines, the trade's wage labels and paint slots).
bool notEdited(const std::string& path) {
  if (path == "labor.ot.state" || path == "labor.ot.note") return true;
  if (path.starts_with("rateBook.")) {
    const bool custom = path.starts_with("rateBook.24.") || path.starts_with("rateBook.25.") ||
                        path.starts_with("rateBook.26.");
    return endsWithAny(path, {".key", ".flags"}) || (!custom && endsWithAny(path, {".name", ".unit"}));
  }
  if (path.starts_with("factors.") || path.starts_with("trades.paint.factors.")) return path.ends_with(".0");
  if (path.starts_with("tiers.") || path.starts_with("trades.paint.tiers.")) return path.ends_with(".name");
  if (path.starts_with("trades.paint.items.")) return path.ends_with(".unit");
  if (path.starts_with("trades.paint.paintDefaults.")) return path.ends_with(".use");
  return path == "trades.paint.wages.leadLabel" || path == "trades.paint.wages.helperLabel";
}

TEST(SettingsCoverage, EverySettingTheEnginesReadIsDescribed) {
  const Json shipped = Records::defaultSettings();
  std::vector<std::string> read;
  for (const char* group : {"labor", "costs", "profit", "proposal", "market", "factors", "tiers", "rateBook",
                            "shoppingPrices", "terms", "included"}) {
    leaves(shipped[group], group, read);
  }
  leaves(shipped["trades"]["paint"], "trades.paint", read);
  // Read by the exterior engine without a starting value in the record.
  read.push_back("labor.employeeFringe");
  ASSERT_GT(read.size(), 300u);

  const std::set<std::string> described = describedPaths(shipped);
  for (const std::string& path : read) {
    if (notEdited(path)) continue;
    EXPECT_TRUE(described.count(path)) << path << " has no description";
  }
}

TEST(SettingsCoverage, EveryDescriptionNamesAPlaceInTheRecordWithAHelpAndAUse) {
  const Json shipped = Records::settingsFrom(Json::object());
  for (const char* tab : {"general", "company", "exterior", "paint"}) {
    const Json d = describe(shipped, tab);
    EXPECT_EQ(d["key"], tab);
    for (const Json& g : d["groups"]) {
      std::vector<Json> fields;
      for (const Json& f : listOf(field(g, "fields"))) fields.push_back(f);
      for (const Json& r : listOf(field(g, "rows"))) {
        ASSERT_EQ(r["fields"].size(), g["columns"].size()) << g["key"];
        for (const Json& f : r["fields"]) {
          if (f.is_object()) fields.push_back(f);
        }
      }
      for (const Json& f : fields) {
        EXPECT_FALSE(fieldText(f, "label").empty()) << f["path"];
        EXPECT_FALSE(fieldText(f, "help").empty()) << f["path"];
        EXPECT_FALSE(fieldText(f, "used").empty()) << f["path"];
        // A fresh record is at its starting values, except what has none.
        if (!f["shipped"].is_null()) EXPECT_EQ(f["changed"], false) << f["path"];
      }
      EXPECT_EQ(g["changed"], false) << g["key"];
    }
  }
}

}  // namespace
}  // namespace qv::SettingsForm
