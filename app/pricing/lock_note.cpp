/*
 * Builds the note shown for a job whose estimate carries a sold-price lock. It gives the sold
 * option's price and when it was kept, then looks up the same option among the live options to see
 * what today's settings would charge. When the rounded difference is zero the note only explains
 * the lock; otherwise it adds the signed difference, a button and a confirming question for
 * switching to today's price.
 */
#include <cmath>

#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"
#include "pricing/price_step_parts.h"

namespace qv::Price {

// What the sold price is, what today's numbers would make it, and the way
// to move to today's price when the two differ.
Json lockNote(const StepContext& c) {
  // With no lock record the note is null, so unlocked jobs show nothing.
  const Json& lock = field(c.est, "locked");
  if (!lock.is_object()) return nullptr;
  const Json sold = soldOption(c.job, c.est);
  const double soldPrice = N(field(sold, "price"));
  // Today's price starts at the sold price, so a sold option missing from liveOpts reads as no
  // difference rather than as zero.
  double today = soldPrice;
  const Json& live = field(c.est, "liveOpts");
  for (const Json& o : listOf(live)) {
    if (field(o, "name") == field(sold, "name")) today = N(field(o, "price"));
  }
  std::string head = "Sold at " + Format::money(soldPrice);
  // Only a job showing three options names the option; a one-price job has nothing to tell apart.
  if (!c.single) head += " (" + textOf(field(sold, "name")) + ")";
  head += ", kept since " + Format::date(textOf(field(lock, "at"))) + ".";
  // The difference is rounded before the zero test, so a gap that rounds away reads as no change
  // and no button is offered.
  const double diff = Engine::ROUND(today - soldPrice);
  if (diff == 0) {
    return {{"text", head},
            {"detail",
             "Invoices, milestones and job cost use this price. Changes to your settings won't move it."}};
  }
  const std::string todayText = Format::money(today);
  return {{"text", head},
          {"detail",
           "With today's settings and quantities this job would price at " + todayText + " (" +
               (diff > 0 ? "+" : "−") + Format::money(std::fabs(diff)) +
               "). Invoices, milestones and job cost keep the sold price; a change in scope is a change "
               "order."},
          {"button", "Use today's price instead"},
          {"question", "Change the sold price to " + todayText + "? The proposal the customer signed says " +
                           Format::money(soldPrice) + ". Invoices you've already made keep their amounts."},
          {"confirm", "Use today's price"}};
}

}  // namespace qv::Price
