/*
 * Adds and removes named crew rates under labor.crewRates. Each call reads the given record
 * through Records::settingsFrom and returns a changed copy. Anything it refuses is thrown as a
 * Refusal carrying a Sentence.
 */
#include "foundation/record_field.h"
#include "records/settings.h"
#include "shell/settings/form_parts.h"
#include "shell/settings/settings_form.h"

// The exterior sub crews: a crew added by name starts at the first starting
// crew's rate; a starting crew stays, since jobs name it.
namespace qv::SettingsForm {
namespace {

// Tests membership among the starting record's crew rates. removeCrew uses it to protect those
// crews.
bool shippedCrew(const std::string& name) {
  return findField(field(field(shippedSettings(), "labor"), "crewRates"), name) != nullptr;
}

std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// The name is trimmed before any test, so " Weekend crew " is stored as "Weekend crew". A period
// is refused because setting paths are split at periods, so a key holding one could not be reached
// by a path.
Json addCrew(const Json& settings, const std::string& typed) {
  Json s = Records::settingsFrom(settings);
  const std::string name = trimmed(typed);
  if (name.empty()) throw Refusal(Sentence::crewNameEmpty);
  if (name.find('.') != std::string::npos) throw Refusal(Sentence::crewNameDot);
  Json& rates = s["labor"]["crewRates"];
  if (!rates.is_object()) rates = Json::object();
  if (findField(rates, name)) throw Refusal(Sentence::crewNameTaken);
  const Json& shipped = field(field(shippedSettings(), "labor"), "crewRates");
  // A new crew copies the value of the first starting crew, which is 40 in the rules test.
  rates[name] = shipped.begin().value();
  return s;
}

Json removeCrew(const Json& settings, const std::string& name) {
  Json s = Records::settingsFrom(settings);
  Json& rates = s["labor"]["crewRates"];
  // The starting-crew test comes before the existence test. Removing a starting crew therefore
  // gives crewShipped even when the saved record lacks that crew.
  if (shippedCrew(name)) throw Refusal(Sentence::crewShipped);
  if (!rates.is_object() || !findField(rates, name)) throw Refusal(Sentence::crewMissing);
  rates.erase(name);
  return s;
}

}  // namespace qv::SettingsForm
