/*
 * Finds setting fields on the tabs now shown from a free-text query. The query becomes lowercased
 * words, and each field's label, row label, group title, help and use text must hold every word. A
 * match is ranked 0 to 3 by how near the words sit to the field's own name. A stable sort then
 * keeps tab order within each rank, and at most 30 results are returned.
 */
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

// Splits on whitespace and lowercases each word. The appended space flushes the last word, and "
// " gives an empty list.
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

// A substring test, so "custom" is found inside "customer".
bool holdsAll(const std::string& text, const std::vector<std::string>& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& w) { return text.find(w) != std::string::npos; });
}

bool wordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Each word standing as a word of its own ("custom" in "Custom item", not in
// "customer"), which ranks above a word found inside another.
bool holdsAllAsWords(const std::string& text, const std::vector<std::string>& words) {
  return std::all_of(words.begin(), words.end(), [&](const std::string& w) {
    // Every occurrence is tried, because the first may sit inside a word. In "customer custom",
    // the find at 0 fails and the next one, at 9, passes.
    for (size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1)) {
      const size_t end = at + w.size();
      if ((at == 0 || !wordChar(text[at - 1])) && (end == text.size() || !wordChar(text[end]))) return true;
    }
    return false;
  });
}

struct Hit {
  int rank;
  Json result;
};

}  // namespace

// Rank 0 means every word stands whole in the field and row labels, and 1 means found there as
// substrings. Rank 2 means the group title is also needed, and 3 means only help or use text
// matched.
Json search(const Json& settings, const std::string& query) {
  const std::vector<std::string> words = wordsOf(query);
  if (words.empty()) return Json::array();
  const Json s = Records::settingsFrom(settings);
  std::vector<Hit> hits;
  const Json shown = tabs(s);
  // tabs(s) lists only trades switched on, so fields of hidden trade tabs are never searched.
  for (const Json& t : shown) {
    const Tab tab = tabOf(s, fieldText(t, "key"));
    for (const Group& g : tab.groups) {
      eachField(g, [&](const Field& f, const Row* row) {
        // A table cell is named by its row label as well as its column label, as in "Primary sub
        // crew" plus the field label.
        const std::string rowLabel = row ? row->label : "";
        const std::string named = asciiLower(f.label + " " + rowLabel);
        const std::string titled = named + " " + asciiLower(g.title);
        const std::string all = titled + " " + asciiLower(f.help + " " + f.used);
        if (!holdsAll(all, words)) return;
        const int rank = holdsAllAsWords(named, words) ? 0
                         : holdsAll(named, words)      ? 1
                         : holdsAll(titled, words)     ? 2
                                                       : 3;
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
  // stable_sort keeps tab, group and field order among equal ranks, which the tests rely on.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.rank < b.rank; });
  Json out = Json::array();
  for (size_t i = 0; i < hits.size() && i < kMostResults; ++i) out.push_back(std::move(hits[i].result));
  return out;
}

}  // namespace qv::SettingsForm
