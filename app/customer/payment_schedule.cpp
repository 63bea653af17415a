/*
 * Turns an option's price and deposit into the payments the customer is billed, each with a name,
 * an amount and its share of the price. In milestone billing the job's milestone list drives the
 * split; otherwise the result is a deposit and a balance. Amounts are rounded to whole dollars
 * except the last milestone, which takes what rounding leaves so the total matches the price.
 */
#include <algorithm>
#include <string>

#include "customer/billing.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

Json payment(const std::string& name, double amount, double price) {
  // pct is recomputed from the amount, or 0 when the price is 0, so it can differ from the
  // milestone's own share once a deposit raises the first payment.
  return {{"name", name}, {"amount", amount}, {"pct", price != 0 ? amount / price : 0.0}};
}

// Milestones that say something: a share above 0 or a name.
Json kept(const Json& milestones) {
  Json out = Json::array();
  for (const Json& m : listOf(milestones)) {
    if (N(field(m, "pct")) > 0 || !textOf(field(m, "name")).empty()) out.push_back(m);
  }
  return out;
}

Json byMilestone(const Json& milestones, double price, double deposit) {
  const Json list = kept(milestones);
  Json out = Json::array();
  if (list.empty()) {
    out.push_back(payment("Payment in full", price, price));
    return out;
  }
  const auto nameAt = [&](size_t i) {
    const std::string& name = textOf(field(list[i], "name"));
    if (!name.empty()) return name;
    return i == 0 ? std::string("Deposit at signing") : "Payment " + std::to_string(i + 1);
  };
  if (list.size() == 1) {
    out.push_back(payment(nameAt(0), price, price));
    return out;
  }
  // The first payment buys the materials: never below the deposit.
  const double first =
      std::min(std::max(deposit, Engine::ROUND(N(field(list[0], "pct")) * price, 0)), std::max(price, 0.0));
  out.push_back(payment(nameAt(0), first, price));
  // Example: price 10,000, deposit 4,000, shares 0.3/0.3/0.3/0.1. The first payment is max(4000,
  // 3000) = 4000, capped at the price. The other 6,000 splits by 0.3, 0.3 and 0.1 out of 0.7 into
  // 2571, 2571, and the remainder 858.
  const double rest = price - first;
  double otherShares = 0;
  for (size_t i = 1; i < list.size(); ++i) otherShares += N(field(list[i], "pct"));
  const double others = static_cast<double>(list.size() - 1);
  double given = 0;
  for (size_t i = 1; i < list.size(); ++i) {
    double amount;
    if (i + 1 == list.size()) {
      amount = Engine::ROUND(rest - given, 2);
    } else {
      // When the other shares are all 0 they split equally: 900 with a 300 deposit and shares
      // 0.3/0/0 gives 300, 300, 300.
      const double part = otherShares != 0 ? N(field(list[i], "pct")) / otherShares : 1 / others;
      amount = Engine::ROUND(rest * part, 0);
      given += amount;
    }
    out.push_back(payment(nameAt(i), amount, price));
  }
  return out;
}

}  // namespace

Json schedule(const Json& option, const Json& job, const Json& settings, const Json& est) {
  const double price = N(field(option, "price"));
  const double deposit = N(field(option, "deposit"));
  if (billingOf(job, settings) == "milestones") {
    return byMilestone(msList(job, settings, est), price, deposit);
  }
  // A deposit of 0 or less gives one payment of the full price. A positive deposit is not capped
  // here; only the balance is kept from going below 0.
  if (!(deposit > 0)) return Json::array({payment("Payment on completion", price, price)});
  return Json::array(
      {payment("Deposit at signing", deposit, price),
       payment("Balance on completion", std::max(0.0, Engine::ROUND(price - deposit, 2)), price)});
}

}  // namespace qv::Billing
