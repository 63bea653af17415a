#include "records/job_blank.h"
#include "shell/shell.h"

namespace qv::Shell {

// A house a new user can price straight away: listing facts, a few prep and
// extras answers and two notes, so every step of the exterior job has
// something to show. It is marked as the sample so it never syncs.
Json sampleJob(const Json& env) {
  Moment m = Moment::from(env);
  Json job = Records::blankJob(m);
  const char* address = "418 Alder Crest Lane, Fairview";
  job["sample"] = true;
  job["customer"] = "Sample: Jordan & Casey Pruitt";
  job["phone"] = "(907) 555-0148";
  job["address"] = address;
  job["date"] = m.today();
  Json& listing = job["listing"];
  listing["living"] = 2150;
  listing["stories"] = 2;
  listing["year"] = 1994;
  listing["siding"] = "Wood lap siding";
  listing["address"] = address;
  job["answers"] = {
      {"color", "Moderate change"}, {"lscr", 0.15}, {"sprime", 0.1}, {"deck", 200}, {"rail", 40}};
  job["notes"]["timeline"] = "Wants it done before the family reunion in late July.";
  job["notes"]["colors"] = "Thinking a deeper sage body with white trim and a black front door.";
  return job;
}

}  // namespace qv::Shell
