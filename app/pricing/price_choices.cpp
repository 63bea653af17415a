/*
 * Resolves the per-job labor-only, one-price and general-contractor choices. The job's own answer
 * comes first and the settings' pricing group second, and line-item jobs are never labor-only or
 * one price.
 */
#include "foundation/record_field.h"
#include "pricing/price.h"

namespace qv::Price {
namespace {

// Only true or a non-zero number counts; text such as "Y" in the settings reads as false.
bool isTrue(const Json& v) {
  return v.is_boolean() ? v.get<bool>() : v.is_number() && v.get<double>() != 0;
}

bool lineItem(const Json& job) {
  return field(job, "trade") == "simple";
}

}  // namespace

bool laborOnly(const Json& job, const Json& settings) {
  if (lineItem(job)) return false;
  const Json& answer = field(job, "laborOnly");
  // Blank, null or any other answer falls through to the setting.
  if (answer == "Y" || answer == true) return true;
  if (answer == "N" || answer == false) return false;
  return isTrue(field(field(settings, "pricing"), "laborOnly"));
}

bool forGc(const Json& job, const Json& project) {
  return field(job, "propStyle") == "gc" || field(project, "propStyle") == "gc";
}

bool onePrice(const Json& job, const Json& settings, const Json& project) {
  if (lineItem(job)) return false;
  const Json& answer = field(job, "oneprice");
  // A general-contractor job or project forces one price, even over an "N" answer.
  if (answer == "Y" || forGc(job, project)) return true;
  if (answer == "N") return false;
  return isTrue(field(field(settings, "pricing"), "onePrice"));
}

}  // namespace qv::Price
