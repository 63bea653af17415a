#pragma once

#include "foundation/json.h"
#include "records/settings.h"

// The day, the clock and the settings the billing tests run with.
namespace qv::Billing::testing {

inline const Json kEnv = {{"today", "2026-11-13"},
                          {"now", 1789000000000},
                          {"random", {0.11, 0.52, 0.93, 0.34, 0.75, 0.16, 0.57, 0.98}},
                          {"project", nullptr}};

inline Json envOn(const std::string& today) {
  Json env = kEnv;
  env["today"] = today;
  return env;
}

// The starting settings with sales tax on the whole job at 8%.
inline Json taxedSettings(const char* mode = "all") {
  Json s = Records::defaultSettings();
  s["tax"] = {{"mode", mode}, {"rate", 0.08}, {"label", "Sales tax"}};
  return s;
}

// A line-item job: its price is simply the sum of its lines.
inline Json lineItemJob(Json items, Json extra = Json::object()) {
  Json job = {{"id", "job-9"},
              {"trade", "simple"},
              {"status", "Estimate"},
              {"customer", "Ann Lee"},
              {"items", std::move(items)}};
  for (const auto& [k, v] : extra.items()) job[k] = v;
  return job;
}

}  // namespace qv::Billing::testing
