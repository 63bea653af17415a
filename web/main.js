// Entry module: loads the core, offers the named modules as globals, then
// loads the store last; the store starts the shell once the saved data is in
// memory.
import { startCore } from "./foundation/core.js";
import { Measure } from "./foundation/measure.js";
import { Format } from "./foundation/format.js";
import { Engine } from "./pricing/engine.js";
import { Trades } from "./pricing/trades.js";
import { Pdf } from "./documents/pdf.js";

const main = document.getElementById("main");

function failed(e) {
  main.textContent = "Quorvane couldn't start on this browser. Reload the page to try again.";
  document.documentElement.dataset.core = "failed";
  console.error(e);
}

try {
  await startCore();
  Object.assign(globalThis, { Measure, Format, Engine, Trades, Pdf });
  // The shell's modules read the store, so they load once the store has
  // started it; QVStore stays the last module the page itself loads.
  globalThis.App = {
    async start() {
      try {
        const { App } = await import("./shell/app.js");
        const { installSelectMode } = await import("./shell/select_mode.js");
        installSelectMode(App);
        globalThis.App = App;
        await App.start();
      } catch (e) {
        failed(e);
      }
    },
  };
  await import("./foundation/qv_store.js");
} catch (e) {
  failed(e);
}
