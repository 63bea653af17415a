/*
 * Builds the "Where jobs come from" report. Each job not flagged as a sample is tallied under its
 * source, or "Not set" when it has none. Every job adds to the row's count, and jobs in Sold or
 * Done also add to the sold count and to the price of the option they were sold at. Rows are then
 * ordered and turned into JSON with a rounded close-rate percentage and money text.
 */
#include <algorithm>

#include "customer/leads/leads.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

// "Where jobs come from": how each lead source turns into sold work.
namespace qv::Leads {
namespace {

struct Row {
  std::string source;
  int jobs = 0, sold = 0;
  double dollars = 0;
};

// Prices the job and reads the price of its sold option. Any exception from pricing gives 0, so
// the job still counts as sold.
double soldDollars(const Json& job, const Json& settings, const Json& env) {
  try {
    const Json est = Price::estimate(job, settings, env);
    return N(field(Price::soldOption(job, est), "price"));
  } catch (const std::exception&) {
    // A job the engine can't price is left out of the dollars, not the counts.
    return 0;
  }
}

}  // namespace

Json sourceReport(const Json& jobs, const Json& settings, const Json& env) {
  std::vector<Row> rows;
  for (const Json& job : listOf(jobs)) {
    if (truthy(field(job, "sample"))) continue;
    const std::string& given = fieldText(job, "source");
    const std::string source = given.empty() ? "Not set" : given;
    // A linear search keeps rows in first-seen order, and the stable sort below keeps that order
    // among full ties.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.source == source; });
    if (row == rows.end()) row = rows.insert(rows.end(), Row{source});
    ++row->jobs;
    const std::string& status = fieldText(job, "status");
    if (status == "Sold" || status == "Done") {
      ++row->sold;
      row->dollars += soldDollars(job, settings, env);
    }
  }
  // Rows with the most dollars come first. Equal dollars fall back to more jobs, and full ties
  // keep their first-seen order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.dollars != b.dollars ? a.dollars > b.dollars : a.jobs > b.jobs;
  });
  Json out = Json::array();
  for (const Row& r : rows) {
    // A row only exists once a job has been counted in it, so r.jobs is at least 1. For example, 3
    // sold of 8 gives 0.375, shown as "38%".
    const double rate = static_cast<double>(r.sold) / r.jobs;
    out.push_back({{"source", r.source},
                   {"jobs", r.jobs},
                   {"sold", r.sold},
                   {"rate", Format::number(std::round(rate * 100), 0) + "%"},
                   {"dollars", r.dollars},
                   {"dollarsText", Format::money(r.dollars)}});
  }
  return out;
}

}  // namespace qv::Leads
