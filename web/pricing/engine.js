// The exterior paint engine, priced in the core: screens ask it for the
// estimate, the property lookup and the listing facts.
import { Core } from "../foundation/core.js";

export const Engine = {
  estimate: Core.fn("Engine.estimate"),
  lookup: Core.fn("Engine.lookup"),
  crewRates: Core.fn("Engine.crewRates"),
  inHouseOT: Core.fn("Engine.inHouseOT"),
  parseListing: Core.fn("Engine.parseListing"),
  substrateFromText: Core.fn("Engine.substrateFromText"),
  storiesLabel: Core.fn("Engine.storiesLabel"),
  screenTexts: Core.fn("Engine.screenTexts"),
  screenState: Core.fn("Engine.screenState"),
  // The same without the estimate, for the live parts, which don't draw it.
  screenLive: Core.fn("Engine.screenState", { leave: ["est"] }),
  screenChoices: Core.fn("Engine.screenChoices"),
  readListing: Core.fn("Engine.readListing"),
  ROUND: Core.fn("Engine.ROUND"),
  ROUNDUP: Core.fn("Engine.ROUNDUP"),
};
