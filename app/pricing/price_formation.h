#pragma once

#include <optional>

// How every engine turns an option's cost into its prices: the list price
// at the highest of three floors (target margin, minimum gross profit,
// minimum price), the discounted price, the walk-away price and the
// deposit. Margins are on the price, not markups on cost.
namespace qv {

struct PriceTerms {
  double salesShare = 0;      // sales, payment and admin share of the price
  double insuranceShare = 0;  // insurance and bonds share (commercial jobs), else 0
  double margin = 0;          // target margin plus the tier's margin add
  double walkAwayMargin = 0;
  double minPrice = 0;
  double minGrossProfit = 0;
  double roundTo = 1;
  double depositShare = 0;
  double depositCushion = 0;
  double discount = 0;
  bool addon = false;  // an add-on job: the main estimate carries the minimums
  // A price at the target margin formed by the engine itself (the bathroom
  // forms it from parts with margins of their own); else cost at `margin`.
  std::optional<double> targetPrice;
};

struct PriceResult {
  // The three floors: target margin, minimum gross profit, minimum price
  // (a floor that drops out reads 0).
  double p1 = 0, p2 = 0, p3 = 0;
  double list = 0;
  double price = 0;
  double sales = 0;
  double insurance = 0;
  double gp = 0;  // gross profit
  double gm = 0;  // gross margin on the price
  double walkAway = 0;
  double deposit = 0;
  // False when a figure in the settings is so large that the cost or the
  // price overflows: every amount then reads 0 and the checks say why.
  bool priced = true;
};

// The check an engine puts first when an option could not be priced.
inline constexpr const char* kUnpricedLabel = "Every option has a price";
inline constexpr const char* kUnpricedFix =
    "A rate, cost or share in Settings is too large to price with. Check the figures you changed last";

// `materials` is what the deposit must cover: the option's materials,
// equipment and rentals (and allowances on a bathroom).
PriceResult formPrice(double cost, double materials, const PriceTerms& t);

}  // namespace qv
