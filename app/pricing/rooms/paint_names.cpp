#include <string_view>

#include "foundation/record_field.h"
#include "pricing/rooms/room_engine.h"
#include "pricing/rooms/trades.h"

namespace qv::Trades {
namespace {

std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string paintChoiceLabel(size_t slot, const Json& paint) {
  const std::string_view color = trimmed(textOf(field(paint, "color")));
  if (color.empty() || color == kColorToChoose) return paintId(slot);
  return paintId(slot) + " · " + std::string(color);
}

}  // namespace

Json paintNames(const Json& job) {
  const Json& paints = field(job, "paints");
  Json choices = Json::array({{{"value", ""}, {"label", "Not painted"}}});
  Json colors = Json::array();
  const size_t n = paints.is_array() ? paints.size() : 0;
  for (size_t i = 0; i < n; ++i) {
    choices.push_back({{"value", paintId(i)}, {"label", paintChoiceLabel(i, paints[i])}});
    const std::string& color = textOf(field(paints[i], "color"));
    // The starting text is a reminder, not a name: the box shows it greyed
    // and empty, so typing a name does not mean deleting it first.
    colors.push_back(color == kColorToChoose ? Json{{"value", ""}, {"placeholder", kColorToChoose}}
                                             : Json{{"value", color}, {"placeholder", ""}});
  }
  return {{"choices", std::move(choices)}, {"colors", std::move(colors)}};
}

}  // namespace qv::Trades
