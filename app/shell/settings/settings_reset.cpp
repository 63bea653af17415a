/*
 * Returns settings to their starting values, either one field by path or every field of a named
 * group on a tab. Both work on a copy from Records::settingsFrom and call Overtime::normalise
 * after restoring. Both refuse with a Sentence when the path or group is not found.
 */
#include "foundation/record_field.h"
#include "records/overtime.h"
#include "records/settings.h"
#include "shell/settings/form_parts.h"
#include "shell/settings/setting_paths.h"
#include "shell/settings/settings_form.h"

// Back to the starting values. A per-day figure has none of its own: its
// line's hours go back with the hours field.
namespace qv::SettingsForm {
namespace {

// Returns false, restoring nothing, for a perDay field and for a path the starting record lacks.
// resetGroup ignores that result, so such fields are skipped quietly.
bool restore(Json& s, const Field& f) {
  if (f.kind == "perDay") return false;
  const Json* shipped = valueAt(shippedSettings(), f.path);
  if (!shipped) return false;
  putAt(s, f.path, *shipped, shippedSettings());
  return true;
}

}  // namespace

Json reset(const Json& settings, const std::string& path) {
  Json s = Records::settingsFrom(settings);
  const std::optional<Field> f = fieldAt(s, path);
  if (!f) throw Refusal(Sentence::settingNotHere);
  // Resets the line's hours instead: trades.paint.items.0.perDay becomes trades.paint.items.0.h.
  if (f->kind == "perDay") return reset(s, path.substr(0, path.size() - 6) + "h");
  // An added crew rate is a field with no starting value, so it is refused here.
  if (!restore(s, *f)) throw Refusal(Sentence::settingNoStart);
  Overtime::normalise(s);
  return s;
}

Json resetGroup(const Json& settings, const std::string& tab, const std::string& group) {
  Json s = Records::settingsFrom(settings);
  const Tab t = tabOf(s, tab);
  for (const Group& g : t.groups) {
    if (g.key != group) continue;
    eachField(g, [&](const Field& f, const Row*) { restore(s, f); });
    Overtime::normalise(s);
    return s;
  }
  // Reached when no group on the tab has that key. tabOf returns the general tab for an unknown
  // tab key, so the search happens there.
  throw Refusal(Sentence::settingNoGroup);
}

}  // namespace qv::SettingsForm
