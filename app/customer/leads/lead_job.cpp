/*
 * Turns a parsed lead into a new job record, or finds the job already made from it. createLeadJob
 * hashes the lead into a key and asks sameLead to search the existing jobs. On a match it returns
 * that job untouched. Otherwise it picks the trade with tradeFor, starts from a blank job, sizes
 * the first room for room trades, copies the contact details and address, fills the exterior
 * listing, and writes the notes. The result carries the job with an existing flag, the first step
 * and a notice. addFromLink parses link text first and rejects a lead with no name, phone or
 * email.
 */
#include <cmath>

#include "customer/leads/lead_room.h"
#include "customer/leads/lead_time.h"
#include "customer/leads/lead_words.h"
#include "customer/leads/leads.h"
#include "foundation/format.h"
#include "foundation/moment.h"
#include "foundation/number_text.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "foundation/utf8.h"
#include "records/job_blank.h"
#include "records/trades/catalogue.h"
#include "records/trades/steps.h"
#include "records/trades/trade_keys.h"

// The job a lead becomes, and the check that keeps a lead pasted twice, or
// sent again by a second marketplace, from becoming two jobs.
namespace qv::Leads {
namespace {

// Two leads from the same person inside this many days are one lead.
constexpr int64_t kSameLeadDays = 14;
// A size above this was not a room or a home ("20000" is a budget).
constexpr double kLargestArea = 20000;

// Keeps ASCII digits only, so "(614) 555-0182" becomes "6145550182".
std::string digitsOf(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

// "+1 614.555.0182" gives "16145550182", which has 11 digits starting with 1, so it becomes
// "6145550182". Any other length comes back unchanged.
std::string tenDigits(std::string_view phone) {
  std::string d = digitsOf(phone);
  if (d.size() == 11 && d[0] == '1') d.erase(0, 1);
  return d;
}

// Both sides are ASCII-lowercased, so "columbus" already inside the address stops "Columbus" being
// added again.
bool containsCaseless(std::string_view text, std::string_view part) {
  return asciiLower(text).find(asciiLower(part)) != std::string::npos;
}

// An empty trade is never on, whatever the settings hold.
bool isOn(const Json& settings, std::string_view trade) {
  return !trade.empty() && truthy(field(field(settings, "tradesOn"), trade));
}

// Every digit is kept and run together, so "1,200 sq ft" reads as 1200.
double numberIn(const std::string& text) {
  return N(Json(digitsOf(text)));
}

// The exterior factor option a price page answer names, or "".
std::string factorOption(const Json& settings, const char* factor, const std::string& answer) {
  // The answer is returned only when some option of settings.factors[factor] has exactly that
  // name. An option can be an array with its name first, or an object with a name field. Anything
  // else gives "".
  if (answer.empty()) return "";
  for (const Json& option : listOf(field(field(settings, "factors"), factor))) {
    const Json& name = option.is_array() ? itemAt(option, 0) : field(option, "name");
    if (textOf(name) == answer) return answer;
  }
  return "";
}

// done is set only once the first room has been named and sized; room and size mean something only
// then.
struct Sized {
  bool done = false;
  std::string room;
  RoomSize size;
};

// The first room or row of a room trade, named and sized from the lead.
Sized firstRoom(Json& job, const std::string& trade, const Json& lead) {
  // A blank row of the trade's first kind is always left in rooms, even when the size is unusable.
  Sized out;
  const Trades::TradeConfig* cfg = Trades::configOf(trade);
  Json& rooms = job["rooms"];
  if (!rooms.is_array()) rooms = Json::array();
  if (rooms.empty()) {
    const Json& kinds = cfg ? cfg->kinds : Json();
    const Json& kind = itemAt(kinds, 0);
    rooms.push_back(Trades::blankRow(trade, kind.is_object() ? field(kind, "key") : kind));
  }
  const double area = numberIn(fieldText(lead, "sf"));
  // Written negated so a NaN area fails too. An area of 0, or one of 20000 or more, leaves the
  // blank row unsized.
  if (!(area > 0 && area < kLargestArea)) return out;
  const std::string request = fieldText(lead, "project") + " " + fieldText(lead, "message");
  Json& room = rooms[0];
  out.room = roomName(request);
  out.size = roomSize(area);
  room["name"] = out.room;
  room["L"] = out.size.length;
  room["W"] = out.size.width;
  if (trade == "tile") {
    const Words w(request);
    // Counted as floor if a word starts with floor, or if nothing points at a wall. "Tile 180 sq
    // ft kitchen backsplash" has no floor word but does have backsplash, so it gives tileFloor N
    // and wallSf 180.
    const bool floor =
        hasWordStarting(w, {"floor"}) || !(hasWordStarting(w, {"backsplash"}) ||
                                           hasWordStarting(w, {"shower"}) || WordPattern("wall|walls").in(w));
    room["tileFloor"] = floor ? "Y" : "N";
    // Wall area is rounded to two decimals.
    room["wallSf"] = floor ? Json("") : Json(std::round(area * 100) / 100);
  }
  out.done = true;
  return out;
}

void fillExterior(Json& job, const Json& lead, const Json& settings) {
  const double sf = numberIn(fieldText(lead, "sf"));
  const double stories = N(field(lead, "stories"));
  if (sf > 0) job["listing"]["living"] = sf;
  if (stories > 0) job["listing"]["stories"] = stories;
  const std::string& siding = fieldText(lead, "siding");
  if (!siding.empty()) job["listing"]["siding"] = siding;
  // Copies job.address, so composedAddress must already have run. createLeadJob sets the address
  // before calling this.
  job["listing"]["address"] = job["address"];
  Json& answers = job["answers"];
  answers["substrate"] = factorOption(settings, "substrate", siding);
  answers["prep"] = factorOption(settings, "prep", fieldText(lead, "prep"));
  answers["season"] = factorOption(settings, "season", fieldText(lead, "season"));
}

std::string otherNotes(const Json& lead, const std::string& trade, const Sized& sized,
                       const std::string& today) {
  std::vector<std::string> lines;
  const std::string& project = fieldText(lead, "project");
  const std::string& message = fieldText(lead, "message");
  const std::string asked = project.empty() ? message : project;
  if (!asked.empty()) lines.push_back("Asked for: " + asked);
  // The message gets its own line only when it differs from what was asked and is not contained in
  // it.
  if (!message.empty() && message != asked && asked.find(message) == std::string::npos)
    lines.push_back("Message: " + message);
  const std::string email(trimJs(fieldText(lead, "email")));
  // sameLead detects duplicates by searching the lowercased notes for "email: <address>". Changing
  // this wording, or dropping the line, stops e-mail matching.
  if (!email.empty()) lines.push_back("Email: " + email);
  if (const Json* ok = findField(lead, "textOk"); ok && ok->is_boolean())
    lines.push_back(ok->get<bool>() ? "OK to text" : "Prefers calls, no texts");
  const std::string sf = digitsOf(fieldText(lead, "sf"));
  // Skipped for exterior, whose size goes into listing.living instead.
  if (trade != "exterior" && !sf.empty() && numberIn(sf) > 0) {
    std::string line = "Size mentioned: " + sf + " sf";
    if (sized.done) {
      const Trades::TradeConfig* cfg = Trades::configOf(trade);
      const std::string word = cfg ? asciiLower(cfg->roomWord) : "room";
      line += " (started the first " + word + " at " + numberText(sized.size.length) + " × " +
              numberText(sized.size.width) + " ft)";
    }
    lines.push_back(line);
  }
  const std::string& source = fieldText(lead, "source");
  lines.push_back("Lead from " + (source.empty() ? std::string("unknown source") : source) + ", " +
                  Format::date(today));
  std::string out;
  // Joins the lines with newlines and puts no trailing newline.
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

Json notes(const Json& lead, const std::string& trade, const Sized& sized, const std::string& today) {
  Json n = {{"timeline", ""}, {"colors", ""}, {"budget", ""}, {"decision", ""}, {"other", ""}};
  const std::string& timeline = fieldText(lead, "timeline");
  const std::string& season = fieldText(lead, "season");
  // A stated timeline wins. Failing that, the price page season becomes "Wants: <season>".
  n["timeline"] = !timeline.empty() ? timeline : season.empty() ? "" : "Wants: " + season;
  const std::string& budget = fieldText(lead, "budget");
  const double low = N(field(lead, "low"));
  // Typed budget text beats the price page range. A low of 0 or less leaves the budget empty.
  if (!budget.empty()) {
    n["budget"] = budget;
  } else if (low > 0) {
    n["budget"] = "Price page showed " + Format::money(low) + " – " + Format::money(N(field(lead, "high"))) +
                  " (Better " + Format::money(N(field(lead, "mid"))) + ")";
  }
  n["other"] = otherNotes(lead, trade, sized, today);
  return n;
}

const Json* sameLead(const Json& lead, const std::string& key, const Json& jobs, int64_t nowMs) {
  const std::string phone = tenDigits(fieldText(lead, "phone"));
  const std::string email = asciiLower(trimJs(fieldText(lead, "email")));
  // Jobs without a leadId are never matched. An equal leadId matches whatever the job's age. Every
  // other check needs a parsable created time less than 14 days ago.
  for (const Json& job : listOf(jobs)) {
    const std::string& id = fieldText(job, "leadId");
    if (id.empty()) continue;
    if (id == key) return &job;
    const auto created = isoMs(fieldText(job, "created"));
    // At exactly 14 days, nowMs - created equals the limit and the job is skipped; at 13 days it
    // is still compared.
    if (!created || nowMs - *created >= kSameLeadDays * kDayMs) continue;
    const std::string jobPhone = digitsOf(fieldText(job, "phone"));
    // Only a lead phone of exactly ten digits is compared, against the job phone's last ten
    // digits. "555-0182" never matches anything.
    if (phone.size() == 10 && jobPhone.size() >= 10 && jobPhone.substr(jobPhone.size() - 10) == phone)
      return &job;
    if (!email.empty() &&
        asciiLower(fieldText(field(job, "notes"), "other")).find("email: " + email) != std::string::npos)
      return &job;
  }
  return nullptr;
}

std::string firstStep(const Json& job) {
  return fieldText(itemAt(Shell::stepsFor(job), 0), "key");
}

}  // namespace

std::string tradeFor(const std::string& trade, const Json& settings) {
  // Tried in order: the asked trade, its FALLBACK, exterior, then the first switched-on key in
  // kTradeKeys, and finally kTradeKeys[0]. With insul off and rough on, insul leads to rough.
  if (isOn(settings, trade)) return trade;
  const std::string& fallback = fieldText(FALLBACK(), trade);
  if (isOn(settings, fallback)) return fallback;
  if (isOn(settings, "exterior")) return "exterior";
  for (std::string_view key : kTradeKeys) {
    if (isOn(settings, key)) return std::string(key);
  }
  return std::string(kTradeKeys[0]);
}

std::string composedAddress(const Json& lead) {
  std::string address(trimJs(fieldText(lead, "address")));
  const std::string city(trimJs(fieldText(lead, "city")));
  // Fields already present (caseless) are skipped. "1 Elm St" with Columbus, OH and 43004 gives "1
  // Elm St, Columbus, OH 43004".
  if (!city.empty() && !containsCaseless(address, city)) address += (address.empty() ? "" : ", ") + city;
  std::string tail;
  for (const char* k : {"state", "zip"}) {
    const std::string part(trimJs(fieldText(lead, k)));
    if (!part.empty() && !containsCaseless(address, part)) tail += (tail.empty() ? "" : " ") + part;
  }
  if (!tail.empty()) address += (address.empty() ? "" : ", ") + tail;
  return address;
}

std::string leadKey(const Json& lead) {
  std::string text;
  // The key depends only on name, phone, email, source and the first 16 code points of at. The
  // same lead pasted twice gets the same key, and sameLead matches it by id.
  for (const char* k : {"name", "phone", "email", "source"}) text += fieldText(lead, k) + "|";
  size_t i = 0;
  const std::string& at = fieldText(lead, "at");
  for (int n = 0; n < 16 && i < at.size(); ++n) appendUtf8(text, nextCodePoint(at, i));
  // A djb2-style hash of UTF-16 code units that wraps modulo 2^32. A character above U+FFFF counts
  // as its two surrogate units.
  uint32_t h = 5381;
  const auto add = [&](uint32_t unit) { h = h * 33 + unit; };
  for (size_t j = 0; j < text.size();) {
    const char32_t c = nextCodePoint(text, j);
    if (c > 0xFFFF) {
      add(0xD800 + ((c - 0x10000) >> 10));
      add(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      add(c);
    }
  }
  return "lead-" + base36(h);
}

Json createLeadJob(const Json& lead, const Json& jobs, const Json& settings, const Json& env) {
  Moment m = Moment::from(env);
  const std::string key = leadKey(lead);
  if (const Json* existing = sameLead(lead, key, jobs, m.nowMs())) {
    return {{"job", *existing},
            {"existing", true},
            {"step", firstStep(*existing)},
            {"notice", "This lead is already in your jobs."}};
  }
  const std::string trade = tradeFor(fieldText(lead, "trade"), settings);
  Json job = Records::commonBlank(trade, m);
  Sized sized;
  // Sizing is done only for room trades. For the four excluded trades, sized stays not done, so no
  // size line or measure step appears.
  if (trade != "exterior" && trade != "bath" && trade != "quick" && trade != "simple")
    sized = firstRoom(job, trade, lead);
  job["leadId"] = key;
  job["status"] = "Lead";
  job["date"] = m.today();
  job["source"] = fieldText(lead, "source");
  job["customer"] = std::string(trimJs(fieldText(lead, "name")));
  job["phone"] = std::string(trimJs(fieldText(lead, "phone")));
  job["email"] = std::string(trimJs(fieldText(lead, "email")));
  job["address"] = composedAddress(lead);
  if (trade == "exterior") fillExterior(job, lead, settings);
  // Runs after fillExterior and the room sizing, because the notes read the sizing result.
  job["notes"] = notes(lead, trade, sized, m.today());
  std::string notice = "Lead added. Check the details, then set up the walk-through.";
  std::string step = firstStep(job);
  // A sized first room changes the notice, and the step jumps to the trade's first measuring step.
  if (sized.done) {
    notice = "Lead added with a " + digitsOf(fieldText(lead, "sf")) + " sf " + asciiLower(sized.room) +
             ". Check the size, then measure the rest.";
    step = Shell::firstMeasureStep(trade);
  }
  return {{"job", std::move(job)}, {"existing", false}, {"step", step}, {"notice", notice}};
}

Json addFromLink(std::string_view raw, const Json& jobs, const Json& settings, const Json& env) {
  Json lead = parseLeadText(raw, env);
  // Parse errors pass straight through, and no job is made.
  if (findField(lead, "error")) return lead;
  if (fieldText(lead, "name").empty() && fieldText(lead, "phone").empty() && fieldText(lead, "email").empty())
    return {{"error", "That link didn't have any lead details in it."}};
  return createLeadJob(lead, jobs, settings, env);
}

}  // namespace qv::Leads
