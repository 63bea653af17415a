#include <algorithm>
#include <cctype>

#include "foundation/record_field.h"
#include "foundation/text.h"
#include "records/settings.h"
#include "shell/settings/form_parts.h"
#include "shell/settings/settings_form.h"

// Finding a setting by what it is called or what it does, over the tabs
// the contractor sees.
namespace qv::SettingsForm {
namespace {

constexpr size_t kMostResults = 30;

std::vector<std::string> wordsOf(const std::string& query) {
  std::vector<std::string> out;
  std::string w;
  for (char c : query + " ") {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!w.empty()) out.push_back(asciiLower(w));
      w.clear();
    } else {
      w += c;
    }
  }
  return out;
}

bool holdsAll(const std::string& text, const std::vector<std::string>& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& w) { return text.find(w) != std::string::npos; });
}

struct Hit {
  int rank;
  Json result;
};

}  // namespace

Json search(const Json& settings, const std::string& query) {
  const std::vector<std::string> words = wordsOf(query);
  if (words.empty()) return Json::array();
  const Json s = Records::settingsFrom(settings);
  std::vector<Hit> hits;
  for (const Json& t : listOf(tabs(s))) {
    const Tab tab = tabOf(s, fieldText(t, "key"));
    for (const Group& g : tab.groups) {
      eachField(g, [&](const Field& f, const Row* row) {
        const std::string rowLabel = row ? row->label : "";
        const std::string named = asciiLower(f.label + " " + rowLabel);
        const std::string titled = named + " " + asciiLower(g.title);
        const std::string all = titled + " " + asciiLower(f.help + " " + f.used);
        if (!holdsAll(all, words)) return;
        const int rank = holdsAll(named, words) ? 0 : holdsAll(titled, words) ? 1 : 2;
        hits.push_back({rank,
                        {{"tab", tab.key},
                         {"tabLabel", tab.label},
                         {"group", g.key},
                         {"groupTitle", g.title},
                         {"path", f.path},
                         {"label", row ? row->label + " · " + f.label : f.label},
                         {"snippet", f.help}}});
      });
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.rank < b.rank; });
  Json out = Json::array();
  for (size_t i = 0; i < hits.size() && i < kMostResults; ++i) out.push_back(std::move(hits[i].result));
  return out;
}

}  // namespace qv::SettingsForm
