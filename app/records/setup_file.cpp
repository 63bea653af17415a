#include "records/setup_file.h"

#include <string>
#include <string_view>

#include "foundation/json_text.h"
#include "foundation/moment.h"
#include "foundation/product.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/utf8.h"
#include "records/device_local.h"
#include "records/invoice_counter.h"
#include "records/service/service_address.h"
#include "records/settings.h"

namespace qv::Setup {
namespace {

// The `settings` object of setup file text, or null.
Json settingsIn(const Json& text) {
  if (!text.is_string()) return nullptr;
  JsonRead read = readJson(text.get_ref<const std::string&>());
  if (!read.value) return nullptr;
  const Json& s = field(*read.value, "settings");
  return s.is_object() ? s : Json();
}

// The value of an account field as this device would store it, or "" when
// the file's value can't be used (an address the key must not travel to).
std::string accountValue(std::string_view key, const Json& value) {
  const std::string& text = textOf(value);
  if (key != "base") return std::string(trimJs(text));
  return Service::addressRefusal(text).empty() ? Service::addressStored(text) : "";
}

// Fills each account field this device has none of from the file's; whether
// any was filled.
bool fillAccount(Json& s, const Json& fileSettings) {
  const Json& fileAccount = field(fileSettings, "account");
  bool changed = false;
  for (const char* key : {"base", "company", "key"}) {
    const std::string value = accountValue(key, field(fileAccount, key));
    if (value.empty() || !fieldText(field(s, "account"), key).empty()) continue;
    if (!s["account"].is_object()) s["account"] = Json::object();
    s["account"][key] = value;
    changed = true;
  }
  return changed;
}

}  // namespace

Json file(const Json& settings, const Json& env) {
  const Moment m = Moment::from(env);
  Json s = settings.is_object() ? settings : Json::object();
  s["setupDone"] = true;
  s["termsAccepted"] = nullptr;
  Json out = Json::object();
  out["app"] = Product::kName;
  out["kind"] = "setup";
  out["exported"] = m.iso();
  out["settings"] = std::move(s);
  return {{"name", "setup.json"}, {"file", std::move(out)}};
}

Json load(const Json& text, const Json& current) {
  const Json fileSettings = settingsIn(text);
  if (!field(fileSettings, "company").is_object()) {
    return {
        {"ok", false},
        {"error",
         "That isn't a setup file. Use the setup.json saved from Quorvane (Settings → Save setup file)."}};
  }
  Json s = Records::withInvoiceCounter(Records::withDeviceLocal(Records::settingsFrom(fileSettings), current),
                                       current);
  // A setup file is a finished set-up: this device needs no wizard.
  s["setupDone"] = true;

  const std::string& name = fieldText(field(s, "company"), "name");
  std::string message = "Setup loaded";
  if (!name.empty()) message += " for " + name;
  message += ".";
  return {{"ok", true}, {"settings", std::move(s)}, {"message", std::move(message)}};
}

Json atStart(const Json& text, const Json& current, const Json& hadSaved) {
  const Json fileSettings = settingsIn(text);
  if (!fileSettings.is_object()) return nullptr;
  // A file with only an account (a developer's own service) is no set-up:
  // the wizard still runs.
  const bool onlyAccount =
      !field(fileSettings, "company").is_object() && field(fileSettings, "account").is_object();
  if (hadSaved != true && !onlyAccount) {
    Json fresh = Records::settingsFrom(fileSettings);
    fresh["setupDone"] = true;
    fresh["termsAccepted"] = nullptr;
    fresh["installId"] = field(current, "installId");
    fresh["account"] = field(Records::settingsFrom(current), "account");
    fillAccount(fresh, fileSettings);
    return fresh;
  }
  Json s = current.is_object() ? current : Records::settingsFrom(Json::object());
  bool changed = fillAccount(s, fileSettings);
  if (onlyAccount) return changed ? s : Json();
  const Json& fileCompany = field(fileSettings, "company");
  if (blank(field(field(s, "company"), "logo")) && !blank(field(fileCompany, "logo"))) {
    if (!s["company"].is_object()) s["company"] = Json::object();
    s["company"]["logo"] = field(fileCompany, "logo");
    s["company"]["logoJpeg"] = field(fileCompany, "logoJpeg");
    changed = true;
  }
  const Json& fileLocation = field(fileSettings, "location");
  if (fileLocation.is_object()) {
    for (auto it = fileLocation.begin(); it != fileLocation.end(); ++it) {
      if (it.key() == "seasons" || blank(it.value())) continue;
      if (!blank(field(field(s, "location"), it.key().c_str()))) continue;
      if (!s["location"].is_object()) s["location"] = Json::object();
      s["location"][it.key()] = it.value();
      changed = true;
    }
  }
  return changed ? s : Json();
}

}  // namespace qv::Setup
