/*
 * Registers each public SettingsForm call in the function table under a "Settings." name.
 */
#include "foundation/function_table.h"
#include "shell/settings/settings_form.h"

namespace qv {

void addSettingsFunctions(FunctionTable& t) {
  t.add("Settings.tabs", SettingsForm::tabs);
  t.add("Settings.describe", SettingsForm::describe);
  t.add("Settings.check", SettingsForm::check);
  t.add("Settings.set", SettingsForm::set);
  t.add("Settings.addCrew", SettingsForm::addCrew);
  t.add("Settings.removeCrew", SettingsForm::removeCrew);
  t.add("Settings.reset", SettingsForm::reset);
  t.add("Settings.resetGroup", SettingsForm::resetGroup);
  t.add("Settings.search", SettingsForm::search);
}

}  // namespace qv
