// The one description every Settings tab is drawn from, and the changes made
// through it, from the core. Every call is given the settings as the core
// keeps them, so a keystroke doesn't carry the whole record.
import { Core } from "../foundation/core.js";
import { Price } from "../pricing/price.js";

const withSettings =
  (call) =>
  (...args) =>
    call(Price.keptSettings(), ...args);

export const SettingsForm = {
  // () → [{ key, label }]: General, Your company, then each trade switched on
  tabs: withSettings(Core.fn("Settings.tabs")),
  // (tab) → { key, label, intro, groups }; an unknown tab gives General
  describe: withSettings(Core.fn("Settings.describe")),
  // (path, value) → "" or the sentence saying why it can't be stored
  check: withSettings(Core.fn("Settings.check")),
  // (path, value) → the new settings record; a refusal throws CoreError
  set: withSettings(Core.fn("Settings.set")),
  addCrew: withSettings(Core.fn("Settings.addCrew")),
  removeCrew: withSettings(Core.fn("Settings.removeCrew")),
  // (path) → the record with that field at its starting value
  reset: withSettings(Core.fn("Settings.reset")),
  // (tab, group) → the record with every field of the group at its starting value
  resetGroup: withSettings(Core.fn("Settings.resetGroup")),
  // (query) → [{ tab, tabLabel, group, groupTitle, path, label, snippet }]
  search: withSettings(Core.fn("Settings.search")),
};
