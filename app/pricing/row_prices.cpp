#include <algorithm>
#include <vector>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

namespace qv::Trades {

// Each row carries the direct cost of the work in it; the option's price is
// shared in that proportion, in whole tens, and the row with the most work
// takes what rounding leaves so that the rows add up to the price.
Json rowPrices(const Json& est, int oi) {
  const Json& rows = field(est, "rooms");
  const size_t n = rows.is_array() ? rows.size() : 0;
  std::vector<double> direct(n, 0);
  const Json& options = field(est, "options");
  const Json& option = options.is_array() && oi >= 0 && static_cast<size_t>(oi) < options.size()
                           ? options[static_cast<size_t>(oi)]
                           : Json();
  const double totalProduct = N(field(field(est, "tot"), "product"));
  // The tier's material multiplier as applied.
  const double tm = totalProduct == 0 ? 1 : N(field(option, "product")) / totalProduct;
  const Json& rowKeys = field(field(est, "cfg"), "rowKeys");

  const Json& lines = field(est, "lines");
  for (const Json& line : listOf(lines)) {
    if (!(N(field(line, "qty")) > 0)) continue;
    const std::string& key = textOf(field(line, "key"));
    const Json& mapped = field(rowKeys, key);
    const std::string& by = mapped.is_string() ? textOf(mapped) : key;
    std::vector<double> weight(n);
    double sum = 0;
    for (size_t r = 0; r < n; ++r) sum += weight[r] = std::max(0.0, N(field(rows[r], by)));
    if (!(sum > 0)) continue;
    const double cost = N(field(line, "labor")) + N(field(line, "product")) * tm + N(field(line, "other")) +
                        N(field(line, "sub")) + N(field(line, "equip"));
    for (size_t r = 0; r < n; ++r) direct[r] += cost * weight[r] / sum;
  }

  Json out = Json::array();
  double total = 0;
  for (double d : direct) total += d;
  if (total == 0) {
    for (size_t r = 0; r < n; ++r) out.push_back(0);
    return out;
  }
  const double price = N(field(option, "price"));
  double given = 0;
  std::vector<double> each(n);
  for (size_t r = 0; r < n; ++r) given += each[r] = Engine::ROUND(price * direct[r] / total / 10) * 10;
  const size_t largest = static_cast<size_t>(std::max_element(direct.begin(), direct.end()) - direct.begin());
  each[largest] += price - given;
  for (double e : each) out.push_back(e);
  return out;
}

}  // namespace qv::Trades
