#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json.h"
#include "foundation/refusal.h"

// The settings description as the core builds it, before values are read
// into it: each field knows its path, how it is typed and what it may hold.
namespace qv::SettingsForm {

// What a number may be, and the sentence for each way it can miss.
struct Bounds {
  std::optional<double> min, max;
  bool aboveMin = false;  // the minimum itself is refused
  bool belowMax = false;  // the maximum itself is refused
  bool whole = false;
  Sentence low = Sentence::settingNumber;
  Sentence high = Sentence::settingNumber;
};

struct Field {
  std::string path, label, kind, unit, help, used, placeholder, note;
  Json options = nullptr;
  Bounds bounds;
  bool disabled = false;
};

struct Column {
  std::string key, label, kind, unit;
};

struct Row {
  std::string label, note;
  std::vector<std::optional<Field>> fields;  // one per column; none where the cell can't be edited
};

struct Group {
  std::string key, title, help;
  std::vector<Field> fields;
  bool table = false;
  std::vector<Column> columns;
  std::vector<Row> rows;
};

struct Tab {
  std::string key, label, intro;
  std::vector<Group> groups;
};

// Every field of a group, table cells included, in order.
void eachField(const Group& g, const std::function<void(const Field&, const Row*)>& fn);

bool isNumeric(const std::string& kind);

// Field makers by meaning: the kind, unit and bounds a number of that
// meaning has. Help and use are given by the caller.
Field textField(std::string path, std::string label, std::string help, std::string used);
Field numberField(std::string path, std::string label, std::string kind, std::string unit, Bounds b,
                  std::string help, std::string used);
Field choiceField(std::string path, std::string label, std::string kind, Json options, std::string help,
                  std::string used);

Bounds amount();         // money ≥ 0
Bounds notNegative();    // any figure ≥ 0
Bounds share();          // 0 to 1
Bounds shareBelowAll();  // 0 up to, not including, 1: the price is divided by what is left
Bounds margin();         // 0 up to, not including, 0.9
Bounds multiplier();     // 0 to 5
Bounds count();          // whole ≥ 0
Bounds atLeastOne();     // whole ≥ 1
Bounds divisor();        // above 0
Bounds hoursPerDay();    // 1 to 24
Bounds dayHours();       // 0 to 24
Bounds weekHours();      // 0 to 168
Bounds overtimeMultiple();
Bounds taxRate();
Bounds marginAdd();

// Follow-up and review settings, a group of the general tab.
Group growGroup();

// The tabs' builders, from the settings record (completed).
Tab generalTab(const Json& settings);
Tab companyTab();
Tab accountTab();
Tab exteriorTab(const Json& settings);
// A room trade's tab; none when the key has no configuration.
std::optional<Tab> roomTradeTab(const Json& settings, const std::string& key);

// The tab of a key: a known tab or a priced trade's, else the general tab.
Tab tabOf(const Json& settings, const std::string& key);
// Every tab a field can be changed on, trades switched off included.
std::vector<Tab> everyTab(const Json& settings);
// The description of a path, when one is described.
std::optional<Field> fieldAt(const Json& settings, const std::string& path);

}  // namespace qv::SettingsForm

namespace qv::SettingsForm {

// The starting settings record, built once.
const Json& shippedSettings();
// A field's value in a record: what is stored at its path, or for a per-day
// figure the units a day its hours give; null when there is none.
Json valueOf(const Json& settings, const Field& f);

}  // namespace qv::SettingsForm
