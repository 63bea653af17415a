/*
 * Prices each rate-book line of a trade into hours and labor, product, other material, sub and
 * equipment dollars, then appends the job's own lines and the bid-spec lines, and finally sums or
 * serializes the list. TradeSettings lookups prefer one record and fall back to a second when the
 * first is blank or not an object. priceItems fills lines in rate-book order, and addJobLines and
 * addSpecLines continue the numbering after it. addSpecLines reads lines already priced, so it
 * must run after them. totalsOf and linesJson read the finished list.
 */
#include <cmath>
#include <string>

#include "foundation/number_text.h"
#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/utf8.h"
#include "pricing/rooms/room_engine.h"
#include "pricing/safe_divisor.h"

// Every rate-book line turned into hours and dollars: its quantity from the
// rooms (or the takeoff, or an override), the condition factors its flags
// name, the crew's cost per labor-hour and the material price factor.
namespace qv::Trades {
namespace {

// The saved value wins unless blank, and then shipped's value under the same key is used; the
// result refers into the caller's records, which must outlive it.
const Json& savedOr(const Json& saved, const Json& shipped, const char* key) {
  const Json& v = field(saved, key);
  return blank(v) ? field(shipped, key) : v;
}

// Text cut to at most `max` bytes without splitting a character.
std::string cutText(const std::string& text, size_t max) {
  // The loop steps one code point at a time and stops at the first character whose end would pass
  // max. With "héllo" and max 2, 'h' ends at 1, 'é' ends at 3 > 2, so the result is "h".
  if (text.size() <= max) return text;
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    size_t next = i;
    nextCodePoint(text, next);
    if (next > max) break;
    end = i = next;
  }
  return text.substr(0, end);
}

}  // namespace

double TradeSettings::num(const char* key) const {
  return N(savedOr(T, D, key));
}

double TradeSettings::divisor(const char* key) const {
  return divisorOr(field(T, key), N(field(D, key)));
}

double TradeSettings::share(const char* key) const {
  return shareOr(field(T, key), N(field(D, key)));
}

double TradeSettings::wage(const char* key) const {
  return N(savedOr(field(T, "wages"), field(D, "wages"), key));
}

// A saved item is used whole only when it is an object; anything else at that index falls back to
// the shipped item.
const Json& TradeSettings::item(size_t i) const {
  const Json& saved = itemAt(savedItems, i);
  return saved.is_object() ? saved : itemAt(shippedItems, i);
}

// The fallback works per key: a saved item holding only "h" still gets its "m" from the shipped
// item at the same index.
double TradeSettings::itemNum(size_t i, const char* key) const {
  return N(savedOr(item(i), itemAt(shippedItems, i), key));
}

// Unlike itemNum, a tier falls back whole, never per key.
const Json& TradeSettings::tier(size_t i) const {
  const Json& saved = field(T, "tiers");
  const Json& own = itemAt(saved, i);
  return own.is_object() ? own : itemAt(field(D, "tiers"), i);
}

Takeoff readTakeoff(const Json& job) {
  Takeoff t;
  const Json& list = field(job, "takeoff");
  // Quantity mode is on only when qmode is exactly "Y" and takeoff is a list; otherwise no entries
  // are read.
  t.on = field(job, "qmode") == "Y" && list.is_array();
  if (!t.on) return t;
  for (const Json& e : list) {
    const Json& index = field(e, "i");
    if (blank(index) || !(index.is_number() || index.is_string())) continue;
    const double i = N(index);
    if (index.is_string() && i == 0 && textOf(index) != "0") continue;
    // These rules match takeoffLine, and the two must agree so the screen shows the same entries
    // the price uses.
    if (i < 0 || std::floor(i) != i || i > 1e6) continue;
    const double qty = N(field(e, "qty"));
    const std::string& area = textOf(field(e, "area"));
    t.entries.push_back({area.empty() ? "General" : area, static_cast<size_t>(i), qty});
    t.total[static_cast<size_t>(i)] += qty;
  }
  return t;
}

std::vector<Line> priceItems(const TradeConfig& cfg, const TradeSettings& ts, const Ctx& ctx,
                             const LineTerms& t) {
  std::vector<Line> lines;
  lines.reserve(cfg.items.size() + 4);
  // flags holds one Y per condition factor, then the product flag at nf and the waste flag at nf +
  // 1.
  const size_t nf = cfg.factors.size();
  for (size_t i = 0; i < cfg.items.size(); ++i) {
    const Item& it = cfg.items[i];
    const Json& st = ts.item(i);
    const Json& shipped = itemAt(ts.shippedItems, i);
    const auto num = [&](const char* key) { return N(savedOr(st, shipped, key)); };
    Line l;
    l.i = i;
    l.key = it.key;
    l.name = blank(field(st, "name")) ? it.name : textOf(field(st, "name"));
    l.unit = blank(field(st, "unit")) ? it.unit : textOf(field(st, "unit"));
    l.sec = it.sec;
    l.note = it.note;
    l.spec = it.spec;
    l.shop = it.shop;
    l.over = overheadSection(l.sec);

    double qty = it.q ? it.q(ctx) : 0;
    if (t.takeoff.on) {
      const auto taken = t.takeoff.total.find(i);
      // Any line present in the takeoff totals takes that total, even 0; lines without a takeoff
      // entry keep the room quantity.
      if (taken != t.takeoff.total.end()) qty = taken->second;
    }
    // Override comes after haul, so a typed override is used as is and never reduced by dropHaul.
    if (it.haul) qty *= 1 - t.dropHaul;
    if (!t.overrides.empty()) {
      // Overrides are keyed by the line index as decimal text.
      const Json& over = field(t.overrides, std::to_string(i));
      if (!blank(over)) qty = N(over);
    }
    l.qty = qty;

    const std::string& flags = it.flags;
    double labMult = 1, matMult = 1;
    // Only factors whose flag is 'Y' multiply in. With lab factors 1.3 and 1.05 both flagged,
    // labMult is 1.365.
    for (size_t f = 0; f < nf && f < t.factors.size(); ++f) {
      if (f < flags.size() && flags[f] == 'Y') {
        labMult *= t.factors[f].lab;
        matMult *= t.factors[f].mat;
      }
    }
    const bool product = nf < flags.size() && flags[nf] == 'Y';
    const bool waste = nf + 1 < flags.size() && flags[nf + 1] == 'Y';

    const double stM = num("m");
    double m = 0;
    if (!t.laborOnly) {
      if (it.paintLine) {
        const double gal = N(field(ctx.ps, "gal"));
        const Json& defaults = field(ctx.T, "paintDefaults");
        const double slot1 = defaults.is_array() && !defaults.empty() ? N(field(defaults[0], "price")) : 0;
        m = (gal > 0 ? N(field(ctx.ps, "cost")) / gal : slot1) / t.akf;
      } else if (it.mfn) {
        m = it.mfn(ctx);
      } else {
        // mmul scales the rate only while the saved m equals the configured one; a contractor's
        // own m is used unscaled.
        m = stM == it.m && it.mmul ? stM * it.mmul(ctx) : stM;
      }
    }
    const double h = (it.hfn ? it.hfn(ctx) : num("h")) * (it.hmul ? it.hmul(ctx) : 1);
    const double e = num("e");
    double s = it.sfn ? it.sfn(ctx) : it.premium && t.basis ? t.premiumRate : num("s");
    // A fee line with no rate of any kind takes its sub rate from ctx.wv under that fee key.
    if (!it.fee.empty() && h == 0 && m == 0 && s == 0 && e == 0) s = N(ctx.wv(it.fee));

    l.rate = h;
    l.mult = labMult;
    // With qty 400, h 0.01 and labMult 1.3, hrs is 5.2; at a rate of 60 that is 312 of labor.
    l.hrs = qty * h * labMult;
    l.labor = l.hrs * t.rate;
    // A waste share of 0.1 multiplies material by 1.1.
    const double material = qty * m * matMult * t.akf * (waste ? 1 + t.waste : 1);
    (product ? l.product : l.other) = material;
    l.sub = qty * s;
    // Equipment is a flat amount per line, charged only when the line has quantity.
    l.equip = qty > 0 ? e : 0;
    // Supplier quotes replace a line's material (or a freight line's sub)
    // here once quotes are read into the estimate.
    if (!it.zeroFlag.empty() && qty > 0 && l.direct() == 0) l.flag = it.zeroFlag;
    lines.push_back(std::move(l));
  }
  return lines;
}

void addJobLines(std::vector<Line>& lines, const TradeConfig& cfg, const Json& jobLines, const LineTerms& t) {
  if (!jobLines.is_array()) return;
  double labMult = 1;
  // Job lines carry no flags, so they take every picked factor's labor multiplier.
  for (const PickedFactor& f : t.factors) labMult *= f.lab;
  for (size_t k = 0; k < jobLines.size(); ++k) {
    const Json& jl = jobLines[k];
    Line l;
    // Indices continue after the rate book: with 27 items, the first job line is 27 and its
    // override key is "27".
    l.i = cfg.items.size() + k;
    const Json& over = field(t.overrides, std::to_string(l.i));
    l.qty = blank(over) ? N(field(jl, "qty")) : N(over);
    const std::string& desc = textOf(field(jl, "desc"));
    const std::string& unit = textOf(field(jl, "unit"));
    const std::string& sec = textOf(field(jl, "sec"));
    l.name = desc.empty() ? "Custom task" : desc;
    l.unit = unit.empty() ? "each" : unit;
    l.sec = sec.empty() ? "Other work" : sec;
    l.note = cutText(textOf(field(jl, "note")), 700);
    l.custom = true;
    // A line is shop when shop is true or "Y", or when dsn is set and desc starts with either shop
    // prefix.
    l.shop = field(jl, "shop") == true || field(jl, "shop") == "Y" ||
             (!blank(field(jl, "dsn")) &&
              (desc.rfind("Shop fabrication", 0) == 0 || desc.rfind("Shop finishing", 0) == 0));
    l.over = overheadSection(l.sec);
    l.rate = N(field(jl, "h"));
    l.mult = labMult;
    l.hrs = l.qty * l.rate * labMult;
    // Shop lines take the shop rate once shop wages are priced; until then
    // every line works at the one crew rate.
    l.labor = l.hrs * t.rate;
    l.other = t.laborOnly ? 0 : l.qty * N(field(jl, "m"));
    lines.push_back(std::move(l));
  }
}

void addSpecLines(std::vector<Line>& lines, const Json& specSet, double rate) {
  const double coats = N(field(specSet, "coats"));
  // Coats beyond two are priced from lines named "... 2 coats". With coats 3 and 20 such hours,
  // extra is 1, giving 10 hours and half the paint product.
  if (coats > 2) {
    double twoCoatHours = 0, paintProduct = 0;
    for (const Line& l : lines) {
      const std::string tail = " 2 coats";
      if (l.name.size() >= tail.size() && l.name.compare(l.name.size() - tail.size(), tail.size(), tail) == 0)
        twoCoatHours += l.hrs;
      if (l.key == "paint") paintProduct += l.product;
    }
    const double extra = coats - 2;
    Line l;
    // Numbered after whatever lines are already in the list.
    l.i = lines.size();
    l.name = std::string("Additional finish coat") + (extra > 1 ? "s" : "") + " (spec: " + numberText(coats) +
             " coats)";
    l.unit = "coat";
    l.qty = extra;
    l.sec = "Spec requirements";
    l.hrs = twoCoatHours * extra / 2;
    l.rate = div(l.hrs, extra);
    l.labor = l.hrs * rate;
    l.product = paintProduct * extra / 2;
    lines.push_back(std::move(l));
  }
  const double mockups = N(field(specSet, "mockup"));
  if (mockups > 0) {
    Line l;
    l.i = lines.size();
    l.name = "Mockup per the bid documents (4 hours and $50 of material each: check it)";
    l.unit = "each";
    l.qty = mockups;
    l.sec = "Spec requirements";
    l.rate = 4;
    l.hrs = 4 * mockups;
    l.labor = l.hrs * rate;
    l.other = 50 * mockups;
    lines.push_back(std::move(l));
  }
}

bool overheadSection(const std::string& sec) {
  // Exact names only; any other section, including a blank one, is not overhead.
  return sec == "General & demo" || sec == "Prep & protection" || sec == "Punch & closeout";
}

LineTotals totalsOf(const std::vector<Line>& lines) {
  LineTotals t;
  for (const Line& l : lines) {
    t.hrs += l.hrs;
    t.labor += l.labor;
    t.product += l.product;
    t.other += l.other;
    t.sub += l.sub;
    t.equip += l.equip;
  }
  return t;
}

// Keys come in a fixed order, and the optional ones are written only when set, so false or empty
// values are left out.
Json linesJson(const std::vector<Line>& lines) {
  Json out = listWithRoom(lines.size());
  for (const Line& l : lines) {
    RecordBuilder r(22);
    r("i", l.i)("key", l.key)("name", l.name)("unit", l.unit)("qty", l.qty)("rate", l.rate)("mult", l.mult);
    r("hrs", l.hrs)("labor", l.labor)("product", l.product)("other", l.other)("sub", l.sub)("equip", l.equip);
    r("sec", l.sec)("over", l.over);
    if (l.shop) r("shop", true);
    if (l.custom) r("custom", true);
    if (!l.note.empty()) r("note", l.note);
    if (l.spec) r("spec", true);
    if (!l.flag.empty()) r("flag", l.flag);
    out.push_back(r.take());
  }
  return out;
}

}  // namespace qv::Trades
