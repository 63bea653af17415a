/*
 * Builds the proposal's document model for a job. It prices the job once, derives the money
 * figures and the opening details, and assembles the blocks in order: letterhead, info pairs,
 * overview, price options, trade sections, scope, inclusions, terms and acceptance. It adds the
 * title, author, footer, producer and logo properties beside them. Whether the job's trade has a
 * room-trade configuration drives most branches. Without one, the job is an exterior painting
 * proposal using the settings' own lists. With one, the title, validity, overview, sections and
 * terms come from that trade's configuration and estimate.
 */
#include <algorithm>
#include <string>

#include "documents/doc_model.h"
#include "documents/proposal_parts.h"
#include "foundation/format.h"
#include "foundation/product.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/table_args.h"
#include "foundation/text.h"
#include "pricing/price.h"
#include "pricing/rooms/trades.h"
#include "records/trades/trade_names.h"

namespace qv::Docs {
namespace {

constexpr const char* kLaborOnly =
    "Labor only: this price covers our labor, equipment and small supplies. You supply all materials, paint, "
    "fixtures and parts; we'll tell you what to buy and when it needs to be on site.";

// Accepts newline-separated text or an array; any other type gives an empty array. Empty lines and
// items with empty text are dropped. The loop runs until start passes the end so the last line is
// kept without a trailing newline: "a\n\nb" gives ["a", "b"].
Json textList(const Json& v) {
  Json out = Json::array();
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    size_t start = 0;
    while (start <= s.size()) {
      const size_t end = std::min(s.find('\n', start), s.size());
      if (end > start) out.push_back(s.substr(start, end - start));
      start = end + 1;
    }
  } else if (v.is_array()) {
    for (const Json& item : v) {
      if (!textOf(item).empty()) out.push_back(item);
    }
  }
  return out;
}

std::string overview(const Json& job, const Json& est) {
  // The siding the job is priced on: the contractor's pick over the
  // listing's own wording, which only stands in while nothing is picked.
  const std::string& picked = textOf(field(field(est, "sel"), "substrate"));
  // A blank substrate answer falls back to the listing's siding wording. A set answer, or an empty
  // listing value, uses the estimate's selection.
  std::string siding = blank(field(field(job, "answers"), "substrate"))
                           ? textOf(field(field(job, "listing"), "siding"))
                           : picked;
  if (siding.empty()) siding = picked;
  std::string coats = textOf(field(field(job, "answers"), "coats"));
  if (coats.empty()) coats = "2 coats";
  // The wall area is formatted with no decimals.
  return "Prepare and repaint the exterior of this " + textOf(field(field(est, "sel"), "stories")) +
         " home (" + asciiLower(siding) + "): approximately " + Format::number(N(field(est, "wallSf")), 0) +
         " sf of paintable wall area, finished with " + coats + " over properly prepared surfaces.";
}

// What sets one trade's proposal apart in its opening: the letterhead's
// title, how many days the prices hold and the overview paragraph. A room
// trade takes them from its configuration, its settings and its estimate.
struct Opening {
  std::string title;
  int validDays = 30;
  std::string overview;
};

// With no configuration, validity is read from settings.proposal.validDays and the overview is
// built here. A room trade reads settings.trades.<key>.valid and the estimate's own overview.
// Either way, 30 is the fallback passed to pick.
Opening openingOf(const Json& job, const Json& est, const Json& settings, const Trades::TradeConfig* cfg) {
  if (!cfg) {
    const Json& days = field(field(settings, "proposal"), "validDays");
    return {"Exterior Painting Proposal", wholeArg(pick(days, 30)), overview(job, est)};
  }
  const Json& days = field(field(field(settings, "trades"), cfg->key), "valid");
  return {cfg->trade + " Proposal", wholeArg(pick(days, 30)), textOf(field(est, "overview"))};
}

// The room trade's own sections: the paint schedule and rooms, or the rows
// included, then the specialty work.
void appendRoomSections(Json& blocks, const Trades::TradeConfig& cfg, const Json& job, const Json& est) {
  // The trade's paintSchedule flag chooses between the paint schedule and the rows included.
  if (cfg.paintSchedule) {
    appendPaintSchedule(blocks, est);
  } else {
    appendRowsIncluded(blocks, cfg, job, est);
  }
  appendSpecialtyByRoom(blocks, cfg, est);
}

// Adds sep only when both sides are non-empty, so a company without a phone gets a footer of just
// its name.
std::string joinedNonEmpty(const std::string& a, const std::string& b, const std::string& sep) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + sep + b;
}

}  // namespace

Json proposalModel(const Json& job, const Json& settings, const Json& env) {
  // The estimate is computed once and shared by the money figures, opening, scope and terms.
  const Json est = Price::estimate(job, settings, env);
  const Money money = moneyOf(job, est, settings);
  const Json& company = field(settings, "company");
  const std::string& customer = textOf(field(job, "customer"));
  // An empty job date falls back to the environment's "today". Validity is counted from that date.
  const std::string date =
      textOf(field(job, "date")).empty() ? textOf(field(env, "today")) : textOf(field(job, "date"));
  const std::string& trade = textOf(field(job, "trade"));
  const Trades::TradeConfig* cfg = Trades::configOf(trade);
  const Opening opening = openingOf(job, est, settings, cfg);
  const std::string validUntil = plusDays(date, opening.validDays);
  const std::string address = textOf(field(job, "address")).empty()
                                  ? textOf(field(field(job, "listing"), "address"))
                                  : textOf(field(job, "address"));
  const std::string& preparer = textOf(field(company, "preparedBy"));
  const bool milestones = field(job, "billing") == "milestones";

  Json blocks = Json::array();
  blocks.push_back(companyHead(settings, opening.title));
  blocks.push_back(
      {{"t", "info"},
       {"pairs", Json::array({Json::array({"Prepared for", customer}),
                              Json::array({"Date", Format::date(date)}), Json::array({"Property", address}),
                              Json::array({"Valid until", Format::date(validUntil)}),
                              Json::array({"Contact", textOf(field(job, "phone"))}),
                              Json::array({"Prepared by", preparer})})}});
  blocks.push_back({{"t", "h"}, {"text", "Project overview"}});
  blocks.push_back({{"t", "p"}, {"text", opening.overview}});
  if (Price::laborOnly(job, settings)) blocks.push_back({{"t", "note"}, {"text", kLaborOnly}});
  // The wage note joins here once jobs are priced on other wage bases.
  appendOptions(blocks, money);
  if (cfg) appendRoomSections(blocks, *cfg, job, est);
  blocks.push_back({{"t", "h"}, {"text", cfg ? "Scope of work" : "Scope of work included"}});
  blocks.push_back({{"t", "cols2"}, {"items", scopeItems(field(est, "lines"))}});
  // The finish schedule and the payment schedule join here with billing.
  const Json included = cfg ? Json::array() : textList(field(settings, "included"));
  if (!included.empty()) {
    blocks.push_back({{"t", "h"}, {"text", "Every project includes"}});
    blocks.push_back({{"t", "list"}, {"items", included}});
  }
  const std::string longValid = Format::longDate(validUntil);
  // The milestones billing flag and the long validity date are passed to both term builders. The
  // terms section appears only when something comes back.
  const Json terms = cfg ? roomTerms(field(est, "terms"), longValid, milestones)
                         : exteriorTerms(textList(field(settings, "terms")), longValid, milestones);
  if (!terms.empty()) {
    blocks.push_back({{"t", "h"}, {"text", "Terms"}});
    blocks.push_back({{"t", "list"}, {"items", terms}});
  }
  appendAcceptance(blocks, money, preparer);
  // The walk-through form follows here once it is built.

  const std::string& companyName = textOf(field(company, "name"));
  const Json& logo = field(company, "logoJpeg");
  // The title falls back to "Customer" when the job has no customer name. The logo is passed only
  // when it is an object, and null otherwise.
  return {{"title", Shell::tradeName(cfg ? trade : "exterior") + " proposal - " +
                        (customer.empty() ? "Customer" : customer)},
          {"author", companyName},
          {"footer", joinedNonEmpty(companyName, textOf(field(company, "phone")), "  ·  ")},
          {"producer", Product::kName},
          {"logo", logo.is_object() ? logo : Json(nullptr)},
          {"blocks", std::move(blocks)}};
}

}  // namespace qv::Docs
