#include "records/setup_file.h"

#include <string>

#include "foundation/json_text.h"
#include "foundation/moment.h"
#include "foundation/product.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/device_local.h"
#include "records/invoice_counter.h"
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
  if (hadSaved != true) {
    Json s = Records::settingsFrom(fileSettings);
    s["setupDone"] = true;
    s["termsAccepted"] = nullptr;
    s["installId"] = field(current, "installId");
    return s;
  }
  Json s = current.is_object() ? current : Records::settingsFrom(Json::object());
  bool changed = false;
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
