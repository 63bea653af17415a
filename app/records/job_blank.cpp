/*
 * Builds new job records. commonBlank fills the fields every trade shares, then branches on the
 * trade. Exterior adds its listing, house details and seven sides, bath an empty answers object,
 * simple one blank line item, and every other trade the fields returned by Trades::blankRoomJob.
 * The ...Of forms make a Moment from env; commonBlankOf turns a missing or empty trade into
 * exterior.
 */
#include "records/job_blank.h"

#include "foundation/ids.h"
#include "records/trades/catalogue.h"

namespace qv::Records {
namespace {

Json emptyTexts(std::initializer_list<const char*> keys) {
  Json o = Json::object();
  for (const char* k : keys) o[k] = "";
  return o;
}

// The exterior painting fields: the listing, the house shape, the seven
// measured sides.
void addExterior(Json& job) {
  job["listing"] = emptyTexts({"text", "living", "stories", "year", "siding", "address"});
  job["details"] = {{"garage", "Attached"}, {"stalls", 2},   {"paintDetached", "Y"},
                    {"roof", "Gable"},      {"pitch", 6},    {"shape", "Simple rectangle"},
                    {"storyHeight", 9},     {"daylight", 0}, {"overhang", 1.5},
                    {"calibration", 1}};
  job["answers"] = Json::object();
  Json sides = Json::array();
  for (const char* name :
       {"Front", "Rear", "Left side", "Right side", "Garage / addition", "Other 1", "Other 2"}) {
    Json side = {{"name", name}};
    // Every measurement starts as empty text rather than zero.
    for (const char* k : {"len", "h", "gb", "gr", "win", "door"}) side[k] = "";
    sides.push_back(std::move(side));
  }
  job["sides"] = std::move(sides);
  job["wallOverride"] = "";
  job["neighborhood"] = "";
}

// A room trade's blank: answers, one new room, overrides and discount, and
// for interior painting the paint schedule; the trade's configuration
// knows its rooms.
void addRoomJob(Json& job, const std::string& trade) {
  Json blank = Trades::blankRoomJob(trade, nullptr);
  // Each key of the trade's blank overwrites a common field of the same name, such as overrides or
  // discount when the blank carries them.
  for (auto& [key, value] : blank.items()) job[key] = std::move(value);
}

}  // namespace

Json blankItem() {
  return {{"desc", ""}, {"qty", 1}, {"unit", ""}, {"price", ""}};
}

Json commonBlank(const std::string& trade, Moment& m) {
  // One timestamp serves both created and updated, so a new job's two times are equal.
  const std::string now = m.iso();
  Json job = Json::object();
  job["id"] = Ids::job(m);
  job["created"] = now;
  job["updated"] = now;
  job["status"] = "Estimate";
  job["trade"] = trade;
  for (const char* k : {"customer", "phone", "email", "address", "date", "source"}) job[k] = "";
  job["discount"] = 0;
  job["notes"] = emptyTexts({"timeline", "colors", "budget", "decision", "other"});
  // Simple jobs are sold on their single "Price" option; all others start on "Better".
  job["sold"] = {{"option", trade == "simple" ? "Price" : "Better"}, {"start", ""}};
  job["bought"] = Json::object();
  job["done"] = Json::object();
  job["overrides"] = Json::object();
  if (trade == "exterior") {
    addExterior(job);
  } else if (trade == "bath") {
    job["answers"] = Json::object();
  } else if (trade == "simple") {
    job["answers"] = Json::object();
    job["items"] = Json::array({blankItem()});
  } else {
    addRoomJob(job, trade);
  }
  return job;
}

Json blankJob(Moment& m) {
  return commonBlank("exterior", m);
}

Json commonBlankOf(const Json& trade, const Json& env) {
  Moment m = Moment::from(env);
  // A trade that is not text, or is empty text, falls back to exterior.
  return commonBlank(trade.is_string() && !trade.get_ref<const std::string&>().empty()
                         ? trade.get<std::string>()
                         : "exterior",
                     m);
}

Json blankJobOf(const Json& env) {
  Moment m = Moment::from(env);
  return blankJob(m);
}

}  // namespace qv::Records
