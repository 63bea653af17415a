#pragma once

#include <string>

#include "customer/billing_test_jobs.h"
#include "foundation/function_table.h"
#include "foundation/json_text.h"

// The jobs, settings and clock the send-to-customer tests run with.
namespace qv::Share::testing {

using Billing::testing::kEnv;
using Billing::testing::lineItemJob;
using Billing::testing::taxedSettings;

// The sample exterior job, made as the browser makes it.
inline Json sampleJob() {
  const CallResult r = coreTable().call("Shell.sampleJob", "[" + writeJson(kEnv) + "]");
  return readJson(r.text).value.value();
}

// Taxed settings with a payment account that takes charges.
inline Json readySettings() {
  Json s = taxedSettings();
  s["send"]["state"] = {{"connected", true}, {"chargesEnabled", true}, {"name", "Acme"}, {"checked", 0}};
  s["company"]["name"] = "Acme Painting";
  s["company"]["phone"] = "555-0100";
  return s;
}

// A $1,000 line-item job, half of it up front: a $540 deposit with tax.
inline Json thousandJob() {
  return lineItemJob(Json::array({{{"desc", "Fence"}, {"qty", 1}, {"price", 1000}}}), {{"depPct", 0.5}});
}

// A share record of a job's document as it stands after sending.
inline Json sentRecord(const std::string& id, const std::string& doc, const std::string& kind) {
  return {{"id", id},
          {"owner", "o-" + id},
          {"k", "key"},
          {"kind", kind},
          {"doc", doc},
          {"url", "u#key"},
          {"sentAt", "2026-11-10T15:00:00.000Z"},
          {"expires", 1789000000 + 86400 * 30},
          {"hash", "h1"},
          {"sign", true},
          {"pay", nullptr}};
}

}  // namespace qv::Share::testing
