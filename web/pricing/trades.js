// The room-trade engines, priced in the core. So far: what overtime adds to
// an hour of the contractor's own crew.
import { Core } from "../foundation/core.js";

export const Trades = {
  // (rule, hours a day, days a week) → { factor, reg, ot, dbl }
  overtimeFactor: Core.fn("Trades.overtimeFactor"),
};
