// The room-trade engines, priced in the core: the configuration each
// room-trade screen is drawn from, the state those screens redraw while the
// user types, new rooms and sample rooms, and the trade settings tab.
import { Core } from "../foundation/core.js";

const describe = Core.fn("Trades.describe");
// A configuration is fixed for the life of the page: read once per trade.
const described = new Map();

export const Trades = {
  // (rule, hours a day, days a week) → { factor, reg, ot, dbl }
  overtimeFactor: Core.fn("Trades.overtimeFactor"),
  describe(key) {
    if (!described.has(key)) described.set(key, describe(key));
    return described.get(key);
  },
  // (job, settings, env) → { est, bar, rooms, sampleOffered, paints, placeholders }
  screenState: Core.fn("Trades.screenState"),
  // The same without the estimate, for the live parts, which don't draw it.
  screenLive: Core.fn("Trades.screenState", { leave: ["est"] }),
  // job → { choices, colors }: the rooms' paint picks and the Color name boxes
  paintNames: Core.fn("Trades.paintNames"),
  sampleRoomJob: Core.fn("Trades.sampleRoomJob"),
  roomDefaults: Core.fn("Trades.roomDefaults"),
  // (key, settings) → the settings tab's computed texts
  settingsView: Core.fn("Trades.settingsView"),
  // (key, settings, line index, units a day) → the settings, or { error }
  setPerDay: Core.fn("Trades.setPerDay"),
  // (job, settings, the estimate's areas) → what quantity mode shows
  takeoffView: Core.fn("Trades.takeoffView"),
  // (job, settings, edit) → the job fields to write, or { error }
  editTakeoff: Core.fn("Trades.editTakeoff"),
};
